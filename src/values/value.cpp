/*
 * Converts a value to the kind asked for and orders values of any kinds. Each reader checks the
 * kind held before `std::get`, which would throw on another, and falls back to an empty result.
 * `isEmpty`, `display` and the ordering rest on these readers.
 */
#include "values/value.h"

#include "values/mask.h"
#include "values/text.h"

namespace talmira {

namespace {

// The order here is the sort order between kinds: numbers, then dates, then texts.
enum class Family { Number, Date, Text };

Family familyOf(const Value& value)
{
    return value.isNumber() ? Family::Number : value.is<QString>() ? Family::Text : Family::Date;
}

} // namespace

bool Value::isEmpty() const
{
    // Kinds not held read as empty, so only the held one can make this false.
    return toDecimal().isZero() && isBlank(toText()) && !toDate().isValid();
}

qint64 Value::toInteger() const
{
    return is<qint64>() ? std::get<qint64>(m_data) : toDecimal().toInteger();
}

Decimal Value::toDecimal() const
{
    if (is<qint64>())
        return std::get<qint64>(m_data);
    return is<Decimal>() ? std::get<Decimal>(m_data) : Decimal();
}

QString Value::toText() const
{
    return is<QString>() ? std::get<QString>(m_data) : QString();
}

QDate Value::toDate() const
{
    return toDateTime().date();
}

DateTime Value::toDateTime() const
{
    if (is<QDate>())
        return DateTime(std::get<QDate>(m_data));
    return is<DateTime>() ? std::get<DateTime>(m_data) : DateTime();
}

QString Value::display() const
{
    if (isNumber())
        return toDecimal().toString().replace(u'.', u',');
    if (is<QString>())
        return toText();
    return (is<QDate>() ? date() : dateTime()).format(*this);
}

std::strong_ordering operator<=>(const Value& left, const Value& right)
{
    if (familyOf(left) != familyOf(right))
        return familyOf(left) <=> familyOf(right);
    if (left.isNumber())
        return left.toDecimal() <=> right.toDecimal();
    // `compare` gives an int, whose sign against 0 becomes the ordering.
    if (left.is<QString>())
        return trimmedRight(left.toText()).compare(trimmedRight(right.toText())) <=> 0;
    return left.toDateTime() <=> right.toDateTime();
}

} // namespace talmira
