/*
 * Shows the lines of the panel's order as rows of text, quantity and unit, and writes an edited
 * quantity straight back to its line. The text and the unit are worked out when a row is built, so
 * a line changed elsewhere needs a reload from its position on.
 */
#include "mapconsole/line_grid.h"

#include "forms/messages.h"
#include "products/programs.h"

namespace talmira {

namespace {

constexpr int quantityColumn = 1;

QString textOf(const PanelLine& line)
{
    QString origin, destination;
    pgetobjdesx(line.work.destination, destination);
    if (line.kind == PanelLine::Kind::Correction)
        return line.operation + " a " + destination;

    // The short name of a winery that both share is shown once.
    pgetobjdesx(line.work.origin, origin);
    // A space as the fourth character marks a three-letter name: "ABC 12" and "ABC 15" become "ABC
    // 12 a 15".
    if (origin.mid(3, 1) == " " && destination.startsWith(origin.left(4)))
        destination.remove(0, 4);
    const bool isPlain = line.kind == PanelLine::Kind::Transfer || line.operation == plainRacking;
    return (isPlain ? QString() : line.operation + " de ") + origin + " a " + destination;
}

} // namespace

LineGrid::LineGrid(PanelLines& lines) : m_lines(lines)
{
    field({}, m_text).readOnly().width(20);
    field(" Mover/dosis ", m_quantity)
        .mask(panelQuantityMask())
        // A transfer line is always of one vessel.
        .skippedWhen([this] { return currentLine() && currentLine()->kind == PanelLine::Kind::Transfer; })
        .onChange([this] { currentLine()->work.quantity.amount = (*this)[m_quantity]; });
    field({}, m_symbol).readOnly().width(5);
}

Row LineGrid::rowOf(const PanelLine& line) const
{
    QString symbol = "vasijas";
    if (line.kind != PanelLine::Kind::Transfer)
        pgetsimbolo(line.work.quantity.unit, symbol);
    return Row()
        .set(m_text, textOf(line) + (line.work.needsAttention ? " (*)" : ""))
        .set(m_quantity, line.work.quantity.amount)
        .set(m_symbol, symbol);
}

// Keeps the first rows as they are and builds the rest again, so unchanged must not exceed the
// number of lines left.
void LineGrid::reload(size_t unchanged, int row)
{
    std::vector<Row> shown = rows();
    shown.resize(std::min(unchanged, shown.size()));
    // Builds up to one row more than the limit, which lets fill find that the lines do not fit.
    while (shown.size() < m_lines.size() && shown.size() <= limit)
        shown.push_back(rowOf(m_lines[shown.size()]));
    const bool fits = fill(std::move(shown));
    goTo(*this, row, quantityColumn);
    if (!fits)
        warn("Numero de lineas excedio el limite de 10000");
}

// Ignores the column asked for, since the quantity is the only one that can be edited.
void LineGrid::goTo(Form&, int row, int)
{
    Listing::goTo(row, quantityColumn);
}

void LineGrid::move(Move where)
{
    // Indexed by the value of Move, so the order must match it: first, previous, next, last. The
    // row may fall outside the grid, as -1 does when going back from the first.
    const int rows[] = {0, currentRow() - 1, currentRow() + 1, rowCount() - 1};
    goTo(*this, rows[int(where)], quantityColumn);
}

} // namespace talmira
