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
    // Only what is committed was there to be seen: a dirty read would take another station's work under way
    // for what the user saw, and refuse the action should that station undo it.
    std::vector<std::vector<Value>> rows;
    const Query query =
        from(table).where(where).orderBy({table.keys().begin(), table.keys().end()}).committedOnly();
    for (const Row& row : query.all())
        rows.push_back(row.valuesOf(table.columns()));
    return rows;
}

std::optional<QString> changedSinceListed(const Table& table, const Key& key, const Row& shown)
{
    const auto stored = from(table).where(hasKey(table, key)).committedOnly().first();
    const auto differs = [&](const Term& column) { return stored->value(column) != shown.value(column); };
    if (!stored || std::ranges::any_of(shown.terms(), differs))
        return changedElsewhere(table);
    return std::nullopt;
}

QString changedElsewhere(const Table& table)
{
    return table.name() + " fue modificada.";
}

} // namespace talmira
