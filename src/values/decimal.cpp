/*
 * Decimal arithmetic on a 128-bit integer that counts units of 10^-10, so 1.5 is held as
 * 15,000,000,000. Multiplication, addition and rounding go through checked helpers that throw
 * instead of wrapping. Text is the bridge for doubles that have no short exact route.
 */
#include "values/decimal.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace talmira {

namespace {

using Wide = __int128;

[[noreturn]] void overflow()
{
    throw std::overflow_error("Desbordamiento numérico.");
}

// The builtin reports overflow before it can do harm; plain signed overflow would be undefined
// behaviour.
Wide multiplied(Wide left, Wide right)
{
    Wide result;
    if (__builtin_mul_overflow(left, right, &result))
        overflow();
    return result;
}

Wide added(Wide left, Wide right)
{
    Wide result;
    if (__builtin_add_overflow(left, right, &result))
        overflow();
    return result;
}

Wide magnitude(Wide number)
{
    return number < 0 ? -number : number;
}

// Integer division cuts toward zero, so one is added away from zero when the rest is at least half
// the divisor: -25 / 10 gives -2, rest 5, and so -3. Comparing with `divisor - rest` avoids
// doubling the rest, which could overflow.
Wide roundedQuotient(Wide dividend, Wide divisor)
{
    const Wide rest = magnitude(dividend % divisor);
    const Wide away = (dividend < 0) == (divisor < 0) ? 1 : -1;
    return dividend / divisor + (rest >= magnitude(divisor) - rest ? away : 0);
}

/// The units that the last of so many decimals is worth.
Wide step(int decimals)
{
    // Two decimals give 10^8 units and ten give 1. More than ten also give 1, so rounding to them
    // changes nothing.
    Wide result = 1;
    for (int place = decimals; place < Decimal::maxDecimals; ++place)
        result *= 10;
    return result;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);

    // `units` gathers the magnitude and the sign is applied at the end, so rounding up here means
    // away from zero.
    Units units = 0;
    Units place = one;
    bool inFraction = false;
    bool anyDigit = false;
    for (const QChar character : text) {
        if (character == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (character < u'0' || character > u'9')
            return {};
        const int digit = character.unicode() - u'0';
        anyDigit = true;
        if (!inFraction) {
            // From 10^37 units on, 28 whole digits have been read; one more could pass the range
            // of 128 bits.
            if (units >= one * one * one * 10'000'000)
                return {};
            units = units * 10 + digit * one;
        } else if (place > 1) {
            place /= 10;
            units += digit * place;
        } else if (place == 1) {
            // The eleventh decimal rounds the tenth. With `place` at 0, later digits are still
            // checked but no longer count.
            units += digit >= 5;
            place = 0;
        }
    }
    // Refuses a lone sign or point; "5." and ".5" are accepted.
    if (!anyDigit)
        return {};
    return fromUnits(negative ? -units : units);
}

Decimal Decimal::fromDouble(double number)
{
    // Written as a negated comparison so that NaN is caught as well.
    if (!(std::fabs(number) < 1e27))
        overflow();
    // Whole numbers need no rounding, and 0 must not reach the logarithm below.
    if (std::fabs(number) < 1e15 && number == std::trunc(number))
        return qint64(number);
    const int whole = int(std::floor(std::log10(std::fabs(number)))) + 1;
    // The digits before the point are taken from the 15, and `parse` rounds what goes past ten
    // decimals. 0.1 + 0.2 prints as 0.300000000000 and becomes exactly 0.3.
    return *parse(QString::number(number, 'f', std::clamp(15 - whole, 0, maxDecimals + 2)));
}

Decimal Decimal::rounded(int decimals) const
{
    // 2.345 to two decimals: 23,450,000,000 / 10^8 is 234.5, rounded to 235, which times 10^8 is
    // 2.35.
    return fromUnits(multiplied(roundedQuotient(m_units, step(decimals)), step(decimals)));
}

Decimal Decimal::truncated(int decimals) const
{
    // The remainder has the number's sign, so this cuts toward zero: -2.79 to one decimal is -2.7.
    return fromUnits(m_units - m_units % step(decimals));
}

int Decimal::wholeDigits() const
{
    int count = 0;
    for (Units whole = m_units / one; whole != 0; whole /= 10)
        ++count;
    return count;
}

qint64 Decimal::toInteger() const
{
    if (magnitude(m_units / one) > std::numeric_limits<qint64>::max())
        overflow();
    return qint64(m_units / one);
}

double Decimal::toDouble() const
{
    // A quotient of two exact doubles is the nearest one, so trailing zeros go until the units are exact.
    constexpr Units largestExact = Units(1) << 53;
    Units units = m_units;
    double scale = one;
    // 1234567.5 has 12,345,675,000,000,000 units, above 2^53; dropping one zero from units and
    // scale makes both exact. If no zero is left to drop, the conversion goes through text.
    for (; magnitude(units) > largestExact && scale > 1 && units % 10 == 0; units /= 10)
        scale /= 10;
    return magnitude(units) <= largestExact ? double(units) / scale : toString().toDouble();
}

QString Decimal::toString(std::optional<int> decimals) const
{
    const Units units = decimals ? rounded(*decimals).m_units : m_units;
    QString text;
    // Goes on to at least eleven digits, so that a 0 stands before the point: 0.5 gives
    // "05000000000".
    for (Units rest = magnitude(units); rest != 0 || text.size() <= maxDecimals; rest /= 10)
        text.prepend(QChar(u'0' + int(rest % 10)));

    int kept = maxDecimals;
    // The digits beyond the requested decimals are zeros after rounding, so only zeros are cut:
    // 1.5 to two decimals is "1.50".
    while (kept > std::max(0, decimals.value_or(0)) && text.endsWith(u'0')) {
        text.chop(1);
        --kept;
    }
    if (kept > 0)
        text.insert(text.size() - kept, u'.');
    // The sign is that of the rounded units, so -0.001 to two decimals is "0.00".
    return units < 0 ? u'-' + text : text;
}

Decimal operator+(Decimal left, Decimal right)
{
    return Decimal::fromUnits(added(left.m_units, right.m_units));
}

Decimal operator*(Decimal left, Decimal right)
{
    // In two halves, because the product of the units would overflow long before the result does.
    const Wide whole = multiplied(left.m_units / Decimal::one, right.m_units);
    // Only this half needs rounding. For 2.5 * 1.5 the whole half gives 3 and this one 0.75.
    const Wide fraction = multiplied(left.m_units % Decimal::one, right.m_units);
    return Decimal::fromUnits(added(whole, roundedQuotient(fraction, Decimal::one)));
}

Decimal operator/(Decimal left, Decimal right)
{
    if (right.isZero())
        throw std::domain_error("División por cero.");
    // The dividend is scaled up first to keep ten decimals: 1 / 3 gives 0.3333333333. The scaled
    // dividend must itself fit in 128 bits.
    return Decimal::fromUnits(roundedQuotient(multiplied(left.m_units, Decimal::one), right.m_units));
}

Decimal operator""_d(const char* digits)
{
    // The literal arrives as its source characters, digit separators included. A form that `parse`
    // does not read, such as an exponent, throws from `value()`.
    return Decimal::parse(QString::fromLatin1(digits).remove(u'\'')).value();
}

} // namespace talmira
