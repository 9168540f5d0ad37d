/*
 * Turns typed text into values that a field can hold, and values back into text in the Spanish
 * manner. Numbers go through `readNumber`, which yields either a value or the reason for refusing;
 * `parse` hands out the one and `refusalFor` the other, so the two agree. Dates go through
 * `parseMoment` and then `fits`. `conform` gives a value the mask's kind, width and decimals.
 */
#include "values/mask.h"

#include "values/text.h"

#include <QRegularExpression>

namespace talmira {

namespace {

QString formatNumber(Decimal number, const Mask& mask)
{
    QString text = number.toString(mask.decimals).replace(u'.', u',');
    if (mask.grouping) {
        // Grouping starts after a minus sign, so "-123456" becomes "-123.456" and not "-.123.456".
        const qsizetype first = text.startsWith(u'-') ? 1 : 0;
        const qsizetype end = mask.decimals > 0 ? text.indexOf(u',') : text.size();
        // Works from right to left, so an inserted point does not shift the places still to come:
        // "1234567,50" gets points at 4 and then at 1.
        for (qsizetype place = end - 3; place > first; place -= 3)
            text.insert(place, u'.');
    }
    return text;
}

std::optional<Value> parseMoment(const QString& text)
{
    // `(?|` restarts the group numbers in each alternative, so day, month and year are groups 1 to
    // 3 and the time 4 to 6 in either layout. "1/2/24 9:05" and "010224 0905" read alike.
    static const QRegularExpression form(
        R"(^(?|(\d\d?)[/.-](\d\d?)[/.-](\d{4}|\d\d?)|(\d\d)(\d\d)(\d{4}|\d\d)))"
        R"((?: +(?|(\d\d?):(\d\d)(?::(\d\d))?|(\d\d)(\d\d)|(\d\d?)))?$)");
    const auto match = form.match(text);
    const auto part = [&](int index) { return match.captured(index).toInt(); };
    // Four typed digits are taken literally, so "0024" is the year 24, while "24" becomes 2024.
    // Groups that did not take part read as 0, which makes a missing time midnight.
    const QDate day(match.capturedLength(3) == 4 ? part(3) : fullYear(part(3)), part(2), part(1));
    const QTime time(part(4), part(5), part(6));
    // The patterns only count digits; an impossible day such as 31/02 or an hour such as 25 is
    // refused here.
    if (!match.hasMatch() || !day.isValid() || !time.isValid())
        return {};
    return DateTime(day, time);
}

/// A number as a Spanish clerk types it: a comma before the decimals and points between the thousands, or a
/// keypad's point as the decimal key. Either the one number that the keys make under the mask, or why they
/// make none.
struct NumberReading {
    std::optional<Value> value;
    QString refusal;
};

NumberReading readNumber(const QString& typed, const Mask& mask)
{
    const QString text = typed.trimmed();
    const QString quoted = "«" + text + "»";
    const auto refused = [](const QString& why) { return NumberReading{{}, why}; };
    // Lets points through anywhere before the comma; what they mean is settled below, where the
    // mask is taken into account.
    static const QRegularExpression form(R"(^([-+]?)([\d.]*)(,(\d*))?$)");
    const auto match = form.match(text);
    if (!match.hasMatch())
        return refused(quoted + " no es un número: se escriben cifras, con una coma antes de los decimales.");
    if (match.captured(1) == u"-" && !mask.sign)
        return refused(quoted + ": el campo no admite números negativos.");
    QString whole = match.captured(2);
    QString fraction = match.captured(4);
    const bool hasComma = match.capturedLength(3) > 0;
    if (whole.isEmpty() && fraction.isEmpty())
        return {mask.emptyValue(), {}}; // a minus or a comma alone, the start of a number
    if (whole.contains(u'.')) {
        static const QRegularExpression grouped(R"(^\d{1,3}(\.\d{3})+$)");
        const bool groups = grouped.match(whole).hasMatch();
        const qsizetype points = whole.count(u'.');
        const qsizetype point = whole.indexOf(u'.');
        // One point between a group of three: the reading that the field can hold is the one meant, and
        // only a field that holds both cannot tell them apart.
        const auto fitsAsDecimals = [&] {
            // Zeros at either end are left out because they take no room: "1.500" needs one
            // decimal and one whole digit.
            QString before = whole.first(point), after = whole.sliced(point + 1);
            while (after.endsWith(u'0'))
                after.chop(1);
            while (before.startsWith(u'0'))
                before.remove(0, 1);
            return after.size() <= mask.decimals && before.size() <= mask.width;
        };
        const auto fitsAsThousands = [&] {
            QString digits = QString(whole).remove(u'.');
            while (digits.size() > 1 && digits.startsWith(u'0'))
                digits.remove(0, 1);
            return digits.size() <= mask.width;
        };
        const bool oneGroup = groups && points == 1 && !hasComma && mask.decimals > 0;
        // With two decimals and a width of 6, "1.234" can only be 1234, since three decimals do
        // not fit. "1.500" fits both ways and is refused further down as ambiguous. With a width
        // of 2, "1.500" cannot be 1500 and is read as 1,50.
        const bool asThousands = oneGroup && fitsAsThousands() && !fitsAsDecimals();
        // Points separate thousands for certain after a comma was typed, when several stand
        // between proper groups, or when the field has no decimals.
        if (hasComma || (groups && (points > 1 || mask.decimals == 0)) || asThousands) {
            if (!groups)
                return refused(quoted
                               + ": los puntos que separan los miles no están entre grupos de tres cifras.");
            // Must come after the group check, which needs the points.
            whole.remove(u'.');
        } else if (points == 1 && (!groups || !fitsAsThousands())) { // the keypad's decimal key
            // There is no typed fraction to lose here, since input with a comma took the branch
            // above.
            fraction = whole.sliced(point + 1);
            whole.truncate(point);
        } else if (points == 1) {
            const QString digits = QString(whole).remove(u'.');
            return refused(
                QString("%1: no se sabe si el punto separa los miles o los decimales. Escriba %2 o %3.")
                    .arg(quoted, digits, QString(whole).replace(u'.', u',')));
        } else {
            return refused(quoted
                           + " no es un número: se escriben cifras, con una coma antes de los decimales.");
        }
    }
    // Zeros beyond the places change nothing; leading zeros neither.
    while (fraction.size() > mask.decimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // One digit is left, so "000" stays "0".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Excess decimals are refused rather than rounded: with two places "2,500" has become "2,50"
    // by now, but "2,505" stops here.
    if (fraction.size() > mask.decimals) {
        return refused(mask.decimals == 0 ? quoted + ": el campo no admite decimales."
                                          : QString("%1 tiene más decimales de los %2 que admite el campo.")
                                                .arg(quoted)
                                                .arg(mask.decimals));
    }
    if (whole.size() > mask.width) {
        return refused(QString("%1 no cabe en el campo, que admite %2 %3 antes de la coma.")
                           .arg(quoted)
                           .arg(mask.width)
                           .arg(mask.width == 1 ? "cifra" : "cifras"));
    }
    // The number is rebuilt in the form `Decimal::parse` reads, with a point and a digit on both
    // sides: ",5" is parsed as "0.50".
    const auto number =
        Decimal::parse(match.captured(1) + (whole.isEmpty() ? "0" : whole) + u'.' + fraction + u'0');
    if (!number)
        return refused(quoted + " no es un número que el campo pueda guardar.");
    // Without decimals `conform` makes this a `qint64`, with decimals a `Decimal`.
    return {mask.conform(*number), {}};
}

} // namespace

Value Mask::conform(const Value& value) const
{
    switch (kind) {
    case Kind::Text:
        return fitted(value.toText(), width);
    case Kind::Number:
        if (decimals > 0)
            return value.toDecimal().rounded(decimals);
        // A value that is already a `qint64` is returned untouched; others are rounded to a whole
        // number, half away from zero.
        return value.is<qint64>() ? value : Value(value.toDecimal().rounded(0).toInteger());
    case Kind::Date:
        return value.toDate() == storedEmptyDate ? QDate() : value.toDate();
    case Kind::DateTime:
        // Only the day is compared, so 1 January 1753 counts as empty at whatever hour.
        return value.toDate() == storedEmptyDate ? DateTime() : value.toDateTime();
    }
    return value;
}

bool Mask::fits(const Value& value) const
{
    // Rounds before counting, because rounding can add a digit: with two decimals 99.996 becomes
    // 100.00, too long for a width of 2.
    if (isNumber())
        return value.toDecimal().rounded(decimals).wholeDigits() <= width;
    const QDate day = value.toDate();
    // The empty date fits. Others must lie between the stored empty date and the end of the year
    // 9999.
    return !day.isValid() || (day >= storedEmptyDate && day.year() <= 9999);
}

QString Mask::format(const Value& value) const
{
    switch (kind) {
    case Kind::Text:
        return value.toText();
    case Kind::Number:
        return blankZero && value.isEmpty() ? QString() : formatNumber(value.toDecimal(), *this);
    case Kind::Date:
        return value.toDate().toString(shortYear ? u"dd/MM/yy" : u"dd/MM/yyyy");
    case Kind::DateTime:
        // Needed because an empty moment still has a time, which would print as 00:00; an empty
        // date alone already prints as nothing.
        if (value.isEmpty())
            return {};
        return value.toDate().toString(shortYear ? u"dd/MM/yy" : u"dd/MM/yyyy")
               + value.toDateTime().time().toString(seconds ? u" HH:mm:ss" : u" HH:mm");
    }
    return {};
}

std::optional<Value> Mask::parse(const QString& text) const
{
    // Capitals come before the cut in `conform`, since they can lengthen a text: "ß" becomes "SS".
    if (isText())
        return conform(upper ? text.toUpper() : text);

    if (isNumber())
        return readNumber(text, *this).value;
    const QString plain = text.trimmed();
    if (plain.isEmpty())
        return emptyValue();
    const std::optional<Value> value = parseMoment(plain);
    // Turns down days that can be read but not held, such as 31/12/1752.
    if (!value || !fits(*value))
        return {};
    return conform(*value);
}

QString Mask::refusalFor(const QString& text) const
{
    if (isNumber())
        return readNumber(text, *this).refusal;
    // Text is not refused; a date has one message, whether it is unreadable or out of range.
    return isDate() && !parse(text) ? "Fecha no válida." : QString();
}

std::optional<QString> Mask::whileTyping(const QString& text) const
{
    // No value tells the caller that the text cannot be kept, unlike an empty string, which is a
    // text like others.
    if (!isKeepable(text))
        return {};
    if (!isText()) // kept as typed: what cannot be read is told as the cursor leaves the field
        return text;
    const QString typed = upper ? text.toUpper() : text;
    // A long paste is cut as the column would cut it, but the blanks at the cut stay: they fill places, and a
    // letter typed after them does not fit either.
    return width > 0 ? cut(typed, width) : typed;
}

int Mask::displayWidth() const
{
    switch (kind) {
    case Kind::Text:
        return width > 0 ? width : 60;
    case Kind::Number:
        // The longest number, signs and separators included: width 7, a sign, grouping and two
        // decimals take 7 + 1 + 2 + 3 = 13 places, as in "-1.234.567,89".
        return width + sign + (grouping ? (width - 1) / 3 : 0) + (decimals > 0 ? decimals + 1 : 0);
    case Kind::Date:
        return shortYear ? 8 : 10;
    case Kind::DateTime:
        // "dd/MM/yyyy HH:mm:ss" has 19 characters, three fewer without seconds and two fewer with
        // a short year.
        return (seconds ? 19 : 16) - (shortYear ? 2 : 0);
    }
    return 0;
}

} // namespace talmira
