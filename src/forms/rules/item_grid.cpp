#include "forms/rules/item_grid.h"

#include "forms/rules/conversation.h"

namespace talmira {

void ItemRows::reload(size_t unchanged, int row)
{
    // Working out a row may take statements: those that have not changed are kept.
    std::vector<Row> shown = rows();
    shown.resize(std::min(unchanged, shown.size()));
    while (shown.size() < itemCount() && shown.size() <= limit)
        shown.push_back(rowOf(shown.size()));
    const bool fits = fill(std::move(shown));
    goTo(*this, row, m_cursorColumn);
    if (!fits)
        warn(QString("Numero de lineas excedio el limite de %1").arg(limit));
}

void ItemRows::move(Move where)
{
    const int rows[] = {0, currentRow() - 1, currentRow() + 1, rowCount() - 1};
    goTo(*this, rows[int(where)], m_cursorColumn);
}

} // namespace talmira
