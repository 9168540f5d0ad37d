/*
 * Keeps rows in two parts: those on show, and a queue of rows read but not yet completed. A load
 * replaces both, scrolling or jumping moves rows from the queue to the list, and sorting empties
 * the queue first. Each shown row keeps its load position through sorts, so load order can be
 * rebuilt.
 */
#include "forms/rules/listing.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace talmira {

bool Listing::fill(std::vector<Row> rows)
{
    return fillByPages(std::move(rows), {});
}

bool Listing::fillByPages(std::vector<Row> rows, std::function<void(Row&)> complete)
{
    const bool fits = rows.size() <= limit;
    if (!fits)
        rows.resize(limit);
    m_complete = std::move(complete);
    m_pending.clear();
    // Rows wait only when there is a completion to put off: of 100 rows, 40 are completed now and
    // 60 queued.
    if (m_complete && rows.size() > page) {
        std::move(rows.begin() + page, rows.end(), std::back_inserter(m_pending));
        rows.resize(page);
    }
    if (m_complete)
        std::ranges::for_each(rows, m_complete);
    m_rows = std::move(rows);
    m_loadPlace.resize(m_rows.size());
    std::iota(m_loadPlace.begin(), m_loadPlace.end(), 0);
    m_sorting.reset();
    m_cut = !fits;
    m_endInSight = false;
    setCurrentRow(0);
    rewind();
    return fits;
}

bool Listing::takeLimitNotice()
{
    const bool atEnd = !hasMore() && (m_endInSight || (rowCount() > 0 && currentRow() == rowCount() - 1));
    // The flag is cleared only at the end, so an earlier call does not use up the notice.
    return atEnd && std::exchange(m_cut, false);
}

void Listing::loadMore(int rows)
{
    for (; rows > 0 && !m_pending.empty(); --rows) {
        m_complete(m_pending.front());
        // Sorting leaves no queue, so the list is still in load order here and its size is the new
        // row's place.
        m_loadPlace.push_back(int(m_rows.size()));
        m_rows.push_back(std::move(m_pending.front()));
        m_pending.pop_front();
    }
}

void Listing::goTo(int row, int field)
{
    // With 40 rows shown, going to row 59 loads 20 more.
    if (row >= rowCount() && hasMore())
        loadMore(int(std::min<qint64>(qint64(row) - rowCount() + 1, qint64(m_pending.size()))));
    setCurrentRow(row);
    if (field >= 0 && isEnterable(field))
        placeCursor(field);
}

void Listing::sortBy(int field)
{
    loadAll();
    const bool descending = m_sorting == std::pair(field, Qt::AscendingOrder);
    m_sorting = {field, descending ? Qt::DescendingOrder : Qt::AscendingOrder};

    const Field& column = fields()[field];
    const bool byText = column.traits().mask.isText() || column.traits().choices;
    std::vector<Value> keys;
    for (int row = 0; row < rowCount(); ++row) {
        const bool isSet = m_rows[row].has(column.term());
        keys.push_back(byText  ? nameSortKey(text(row, field))
                       : isSet ? m_rows[row].value(column.term())
                               : Value(0));
    }
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Swapping the operands, not reversing the result, keeps equal rows in their present order in
    // both directions.
    std::ranges::stable_sort(
        order, [&](int a, int b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });

    std::vector<Row> rows;
    std::vector<int> places;
    for (const int row : order) {
        rows.push_back(std::move(m_rows[row]));
        places.push_back(m_loadPlace[row]);
    }
    m_rows = std::move(rows);
    m_loadPlace = std::move(places);
    setCurrentRow(0);
}

std::vector<Row> Listing::rowsInLoadOrder() const
{
    std::vector<Row> rows(m_rows.size());
    for (size_t row = 0; row < m_rows.size(); ++row)
        rows[m_loadPlace[row]] = m_rows[row];
    // Each row is completed as a copy, so the queue stays as it was.
    for (Row row : m_pending) {
        m_complete(row);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace talmira
