/*
 * Gives cells their kind, order, addition and search rule. The kind is derived from what the
 * variant holds, and the comparisons build on it, with dates and moments counted as one kind.
 * Ordering accepts any two cells, whereas addition and matches throw when the kinds do not suit.
 */
#include "runtime/collections/cell.h"

#include <stdexcept>
#include <tuple>

namespace talmira {

namespace {

using Type = Cell::Type;

/// Dates compare with moments.
Type kindOf(const Cell& cell)
{
    return cell.type() == Type::DateTime ? Type::Date : cell.type();
}

[[noreturn]] void kindsDiffer()
{
    throw std::invalid_argument("Los tipos de los valores no coinciden.");
}

} // namespace

Cell::Type Cell::type() const
{
    // An empty object pointer is what makes a cell null. A cell never written falls through to
    // Logical, like a stored false.
    if (const auto* held = std::get_if<Object>(&m_data))
        return *held ? Type::Object : Type::Null;
    const auto* held = std::get_if<Value>(&m_data);
    if (!held)
        return Type::Logical;
    if (held->isNumber())
        return Type::Number;
    return held->is<QString>() ? Type::Text : held->is<QDate>() ? Type::Date : Type::DateTime;
}

Value Cell::value() const
{
    const auto* held = std::get_if<Value>(&m_data);
    return held ? *held : Value();
}

QString Cell::display() const
{
    switch (type()) {
    case Type::Logical:
        return isTrue() ? "true" : "false";
    case Type::Object:
        return "object";
    case Type::Null:
        return "null";
    default:
        return value().display();
    }
}

bool operator==(const Cell& left, const Cell& right)
{
    // The order cannot tell two objects apart, so the pointers decide whether they are equal.
    return !(left < right) && !(right < left) && left.object() == right.object();
}

bool operator<(const Cell& left, const Cell& right)
{
    // Kinds sort by their letters: text C, date D, logical L, number N, object O, null X. Cells
    // without a value all yield the same empty Value, so for logicals isTrue decides, false first.
    return std::tuple(kindOf(left), left.isTrue(), left.value())
           < std::tuple(kindOf(right), right.isTrue(), right.value());
}

Cell operator+(const Cell& left, const Cell& right)
{
    const Value augend = left.value();
    const Value addend = right.value();
    if (left.type() == Type::Text && right.type() == Type::Text)
        return QString(augend.toText() + addend.toText());
    // From here on the right side must be a number, so a date plus 5 works but 5 plus a date
    // throws.
    if (right.type() != Type::Number)
        kindsDiffer();
    switch (left.type()) {
    case Type::Number:
        return augend.toDecimal() + addend.toDecimal();
    case Type::Date:
        return augend.toDate().addDays(addend.toInteger());
    case Type::DateTime:
        return augend.toDateTime().addSeconds(addend.toInteger());
    default:
        kindsDiffer();
    }
}

bool matches(const Cell& stored, const Cell& sought, TextMatch textMatch)
{
    // Null is settled before the kinds are compared, so looking for null among texts gives false
    // instead of throwing.
    if (xisNull(stored) || xisNull(sought))
        return stored == sought;
    if (kindOf(stored) != kindOf(sought))
        kindsDiffer();
    // "AB" finds "ABC". Equality is tried as well because a sought text with trailing blanks can
    // equal a stored one that does not begin with it.
    if (textMatch == TextMatch::Prefix && sought.type() == Type::Text)
        return stored == sought || stored.value().toText().startsWith(sought.value().toText());
    return stored == sought;
}

} // namespace talmira
