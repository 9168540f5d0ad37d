#include "runtime/sql/rows_as_seen.h"

namespace talmira {

RowsAsSeen::RowsAsSeen(std::vector<ActedOn> rows)
{
    m_seen.reserve(rows.size());
    for (ActedOn& acted : rows)
        m_seen.push_back({&acted.table, acted.where, read(acted.table, acted.where)});
}

std::optional<QString> RowsAsSeen::lockUnchanged(const std::function<void()>& lock) const
{
    lock();
    for (const Seen& seen : m_seen) {
        if (read(*seen.table, seen.where) != seen.rows)
            return changedElsewhere(*seen.table);
    }
    return std::nullopt;
}

std::vector<std::vector<Value>> RowsAsSeen::read(const Table& table, const Condition& where)
{
    std::vector<std::vector<Value>> rows;
    for (const Row& row : from(table).where(where).orderBy({table.keys().begin(), table.keys().end()}).all())
        rows.push_back(row.valuesOf(table.columns()));
    return rows;
}

QString changedElsewhere(const Table& table)
{
    return table.name() + " fue modificada.";
}

} // namespace talmira
