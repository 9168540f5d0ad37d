/*
 * Records columns as a table's members are initialised, so declaration order is column order.
 */
#include "database/table.h"

namespace talmira {

Table::Table(const char* name) : m_name(name), m_alias(name) {}

Term Table::key(const char* name, Mask mask)
{
    // A key is kept twice, among the keys and the columns.
    m_keys.push_back(Term({.name = name, .mask = mask, .table = this, .isKey = true}));
    return m_columns->emplace_back(m_keys.back());
}

Term Table::column(const char* name, Mask mask)
{
    return m_columns->emplace_back(Term({.name = name, .mask = mask, .table = this}));
}

} // namespace talmira
