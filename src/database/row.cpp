/*
 * Keeps a row's values in step, index by index, with a list of terms that other rows may share.
 * Changes go through setValue, which overwrites in place or appends to both lists.
 */
#include "database/row.h"

#include <stdexcept>

namespace talmira {

Row::Row(const Table& table, std::initializer_list<Assignment> values) : m_layout(table.sharedColumns())
{
    // Each column needs its empty value first, since setValue writes at the term's index in the
    // layout.
    for (const Term& column : table.columns())
        m_values.push_back(column.mask().emptyValue());
    for (const Assignment& assignment : values)
        setValue(assignment.term, assignment.value);
}

Value Row::value(const Term& term) const
{
    if (const qsizetype index = indexOf(term); index >= 0)
        return values()[index];
    if (!term.isVariable())
        throw std::logic_error("The row has no column " + term.name().toStdString());
    return term.mask().emptyValue();
}

Row& Row::setValue(const Term& term, const Value& value)
{
    Value kept = term.mask().conform(value);
    // Makes the delivered values now; made later, they would replace what is written here.
    values();
    if (const qsizetype index = indexOf(term); index >= 0) {
        m_values[index] = std::move(kept);
        return *this;
    }
    // A shared layout is copied before it grows, so other rows keep their terms; a row without one
    // has count 0 and starts from an empty list.
    if (m_layout.use_count() != 1)
        m_layout = std::make_shared<std::vector<Term>>(terms());
    m_layout->push_back(term);
    m_values.push_back(std::move(kept));
    return *this;
}

Row& Row::take(const Row& other)
{
    const std::vector<Value>& given = other.values();
    for (size_t index = 0; index < given.size(); ++index)
        setValue(other.terms()[index], given[index]);
    return *this;
}

const std::vector<Term>& Row::terms() const
{
    static const std::vector<Term> none;
    return m_layout ? *m_layout : none;
}

std::vector<Value> Row::valuesOf(const std::vector<Term>& terms) const
{
    std::vector<Value> values;
    for (const Term& term : terms)
        values.push_back(value(term));
    return values;
}

} // namespace talmira
