#pragma once

#include "database/statement.h"

#include <algorithm>

namespace talmira {

/// What a driver may still read of a free statement's rows: no more than its `rowLimit` rows, whose values
/// take no more than its `byteLimit` (`heldBytes`). The driver asks before each row and hands over each row
/// it read; where a bound is reached the result says which, and the driver reads no further.
class RowBudget {
public:
    explicit RowBudget(const Statement& statement)
        : m_rowLimit(statement.rowLimit), m_byteLimit(statement.byteLimit)
    {
    }

    bool boundsBytes() const { return m_byteLimit > 0; }

    /// Whether the result already holds every row it may; if so, it says it was cut there.
    bool isFull(Result& result) const
    {
        if (m_rowLimit == 0 || result.rows.size() != m_rowLimit)
            return false;
        result.cut = Cut::Rows;
        return true;
    }

    /// The memory left for values once the rows taken and `pending` bytes more are held; none past the bound.
    size_t roomAfter(size_t pending) const { return m_byteLimit - std::min(m_byteLimit, m_held + pending); }

    /// Says that the result was cut at its byte bound, the row being read dropped.
    static void cutAtBytes(Result& result) { result.cut = Cut::Bytes; }

    /// Adds a row read to the result; one that would pass the byte bound is dropped, and false says the
    /// result was cut there.
    bool take(Result& result, std::vector<Value>&& row)
    {
        if (boundsBytes() && (m_held += heldBytes(row)) > m_byteLimit) {
            cutAtBytes(result);
            return false;
        }
        result.rows.push_back(std::move(row));
        return true;
    }

private:
    size_t m_rowLimit;
    size_t m_byteLimit;
    size_t m_held = 0;
};

} // namespace talmira
