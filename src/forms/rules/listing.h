#pragma once

#include "forms/rules/form.h"

#include <deque>
#include <functional>

namespace talmira {

/// The rows of a list: loaded, sorted and walked, but never written.
class Listing : public Form {
public:
    static constexpr int limit = 10000;

    Listing() { m_rows.clear(); }

    bool isGrid() const override { return true; }
    bool isEnterable(int field) const override { return !m_rows.empty() && Form::isEnterable(field); }

    /// False when there were more rows than the limit.
    bool fill(std::vector<Row> rows);
    /// As `fill`, but each row is completed (its look-ups run) only when the list first shows it: a page now,
    /// the next ones as the grid scrolls down to them, and the rest whenever the whole list is needed.
    bool fillByPages(std::vector<Row> rows, std::function<void(Row&)> complete);
    bool hasMore() const { return !m_pending.empty(); }
    /// Shown and still to show.
    int readCount() const { return rowCount() + int(m_pending.size()); }
    /// Completes so many more rows, or all of them.
    void loadMore(int rows = page);
    void loadAll() { loadMore(int(m_pending.size())); }
    static constexpr int page = 40;
    void goTo(int row, int field = -1);
    /// Ascending, or descending when it was ascending by this column.
    void sortBy(int field);
    std::optional<std::pair<int, Qt::SortOrder>> sorting() const { return m_sorting; }
    /// Every row read, the ones not yet shown completed on the way.
    std::vector<Row> rowsInLoadOrder() const;

    /// The grid shows its last row, though the cursor may be elsewhere. True when that is to be told.
    bool noteEndInSight()
    {
        m_endInSight = !hasMore();
        return m_cut && m_endInSight;
    }
    /// True once for each load cut at the limit, as the cursor or the grid first reaches its last row: the
    /// moment when the user would have met the rows that are not there.
    bool takeLimitNotice();

private:
    std::vector<int> m_loadPlace; ///< Where each row stood when it was loaded.
    std::optional<std::pair<int, Qt::SortOrder>> m_sorting;
    std::deque<Row> m_pending; ///< Read and not yet shown, in load order.
    std::function<void(Row&)> m_complete;
    bool m_cut = false;
    bool m_endInSight = false;
};

} // namespace talmira
