#include "forms/rules/item_grid.h"

#include "forms/rules/conversation.h"

#include <utility>

namespace talmira {

void ItemRows::reload(size_t unchanged, int row)
{
    // Working out a row may take statements: those that have not changed are kept.
    std::vector<Row> shown = rows();
    shown.resize(std::min(unchanged, shown.size()));
    while (shown.size() < itemCount() && shown.size() <= limit)
        shown.push_back(rowOf(shown.size()));
    if (fill(std::move(shown)))
        m_toldOfLimit = false;
    goTo(*this, row, m_cursorColumn);
}

void ItemRows::goTo(Form&, int row, int)
{
    Listing::goTo(row, m_cursorColumn);
    tellLimitIfDue();
}

void ItemRows::tellLimitIfDue()
{
    // Each edit shows the items again: the limit is told once while they overflow, not at every reload.
    if (takeLimitNotice() && !std::exchange(m_toldOfLimit, true))
        warn(QString("Numero de lineas excedio el limite de %1").arg(limit));
}

void ItemRows::move(Move where)
{
    const int rows[] = {0, currentRow() - 1, currentRow() + 1, rowCount() - 1};
    goTo(*this, rows[int(where)], m_cursorColumn);
}

} // namespace talmira
