/*
 * Calculates a pivot table from the cache's records and places it on a sheet. The constructor
 * fixes the corner of the data and then summarises: each record is added to the totals of every
 * group it belongs to, and the paths that occur are sorted into lines of rows and columns. The
 * cells are made later by looking up the items of a row line and a column line in those totals.
 * Paths hold indexes of items, not values, and the cache is kept by reference, so it must outlive
 * the layout.
 */
#include "platform/files/pivot_layout.h"

namespace talmira {

namespace {

using Kind = PivotLine::Kind;

// The number of leading items that two paths share: {1, 4, 2} and {1, 4, 7} give 2.
int commonLength(const std::vector<int>& left, const std::vector<int>& right)
{
    return int(std::ranges::mismatch(left, right).in1 - left.begin());
}

// The length must not exceed the path's own.
std::vector<int> start(const std::vector<int>& path, int length)
{
    return {path.begin(), path.begin() + length};
}

bool has(const std::vector<int>& axis, int field)
{
    return std::ranges::count(axis, field) > 0;
}

const CellStyle labelStyle{.align = CellStyle::Align::Left};

} // namespace

PivotLayout::PivotLayout(const PivotCache& cache, PivotTable table, int topRow)
    : m_cache(cache), m_table(std::move(table)), m_topRow(topRow)
{
    const int pageFields = int(m_table.pageFields.size());
    const int columnLevels = int(m_table.columnFields.size()) + hasDataLevel();
    // Page fields take a row each and leave an empty one below: two of them from row 0 put the
    // label row at 3.
    m_labelRow = topRow + (pageFields > 0 ? pageFields + 1 : 0);
    // Without row fields, column fields still need column 0 free, since the label of a single data
    // field goes there.
    m_firstData = {m_labelRow + 1 + columnLevels,
                   std::max(int(m_table.rowFields.size()), m_table.columnFields.empty() ? 0 : 1)};
    summarise();
}

void PivotLayout::summarise()
{
    std::set<Path> rowPaths;
    std::set<Path> columnPaths;
    for (const std::vector<int>& record : m_cache.records) {
        bool hidden = false;
        // Besides building the path, this marks the record as hidden if one of its items is.
        const auto pathOf = [&](const std::vector<int>& axis) {
            Path path;
            for (const int field : axis) {
                path.push_back(record[field]);
                hidden |= m_table.fields[field].hiddenItems.contains(record[field]);
            }
            return path;
        };
        const Path row = pathOf(m_table.rowFields);
        const Path column = pathOf(m_table.columnFields);
        // Called only for its effect on hidden; page fields have no lines of their own.
        pathOf(m_table.pageFields);
        if (hidden)
            continue;
        rowPaths.insert(row);
        columnPaths.insert(column);
        // Adds the record to each pair of path beginnings, where the empty one is the grand total.
        // Two row fields and one column field make 3 x 2 = 6 places. Totals thus come from the
        // records themselves and not from other results, which matters for an average.
        for (int rowDepth = 0; rowDepth <= std::ssize(row); ++rowDepth) {
            for (int columnDepth = 0; columnDepth <= std::ssize(column); ++columnDepth) {
                auto& summaries = m_summaries[{start(row, rowDepth), start(column, columnDepth)}];
                summaries.resize(m_table.dataFields.size());
                for (size_t data = 0; data < summaries.size(); ++data) {
                    const int field = m_table.dataFields[data].field;
                    summaries[data].add(m_cache.fields[field].items[record[field]]);
                }
            }
        }
    }

    // The flags cross over: the totals of the columns form the last row, and those of the rows the
    // last column.
    m_rows = linesOf(m_table.rowFields, rowPaths, m_table.columnGrandTotals);
    for (PivotLine line : linesOf(m_table.columnFields, columnPaths, m_table.rowGrandTotals)) {
        // Repeats each column line for every data field, and runs once even if there is none.
        // After the first copy the items count as already shown, so their labels are not written
        // again; totals keep theirs on each copy.
        do {
            m_columns.push_back(line);
            if (line.kind == Kind::Items)
                line.repeated = int(line.items.size());
        } while (++line.dataField < std::ssize(m_table.dataFields));
    }
}

std::vector<PivotLine> PivotLayout::linesOf(const std::vector<int>& axis, const std::set<Path>& paths,
                                            bool grandTotal) const
{
    // One line without items, which finds the totals of the empty path. Thus a table with no
    // fields on this axis still has a row or column for its data.
    if (axis.empty())
        return {PivotLine()};
    std::vector<Path> ordered(paths.begin(), paths.end());
    std::ranges::sort(ordered, [&](const Path& left, const Path& right) {
        const int level = commonLength(left, right);
        // Equal paths must compare as false for the sort to be valid. At this level the items
        // differ, so the inequality simply reverses the order for a descending field.
        return level < std::ssize(axis)
               && (left[level] < right[level]) != m_table.fields[axis[level]].descending;
    });

    std::vector<PivotLine> lines;
    int repeated = 0;
    for (auto path = ordered.begin(); path != ordered.end(); ++path) {
        lines.push_back({Kind::Items, *path, repeated});
        // After the last path nothing is shared, so every group closes. With {0, 0}, {0, 1}, {1,
        // 0} the second path shares 1 item with the first and the third shares none, so group {0}
        // ends after the second.
        repeated = path + 1 == ordered.end() ? 0 : commonLength(*path, path[1]);
        // The groups that end here, from the inside out. The innermost field has none.
        for (int level = int(axis.size()) - 2; level >= repeated; --level) {
            const PivotTable::Field& field = m_table.fields[axis[level]];
            // The level also serves as the count of repeated items, so that only the label of the
            // group's own level is written.
            if (field.subtotals)
                lines.push_back({Kind::Subtotal, start(*path, level + 1), level});
            // Blank lines separate rows only; a column field gets none.
            if (field.blankLines && has(m_table.rowFields, axis[level]))
                lines.push_back({Kind::Blank, start(*path, level + 1), level});
        }
    }
    if (grandTotal)
        lines.push_back({Kind::GrandTotal});
    return lines;
}

CellRange PivotLayout::range() const
{
    // Both ends are included, hence the subtractions.
    return {{m_labelRow, 0},
            {m_firstData.row + int(m_rows.size()) - 1, m_firstData.column + int(m_columns.size()) - 1}};
}

QString PivotLayout::captionOf(int field) const
{
    const QString& caption = m_table.fields[field].caption;
    return caption.isEmpty() ? m_cache.fields[field].name : caption;
}

SheetCell PivotLayout::labelOf(int field, int item) const
{
    const PivotTable::Field& settings = m_table.fields[field];
    SheetCell label{m_cache.fields[field].items[item], labelStyle};
    label.style.numberFormat = settings.numberFormat;
    if (settings.itemCaptions.contains(item))
        label.value = settings.itemCaptions.at(item);
    else if (isBlankItem(label.value))
        label.value = "(en blanco)";
    return label;
}

void PivotLayout::addLabels(CellBlock& cells, const std::vector<int>& axis, const PivotLine& line,
                            const std::function<CellPlace(int)>& placeOf) const
{
    CellStyle totalStyle = labelStyle;
    totalStyle.bold = true;
    if (line.kind == Kind::GrandTotal)
        cells[placeOf(0)] = {grandTotalCaption, totalStyle};
    // Items the line before has shown are skipped. A grand total has no items, and a blank line
    // passes through without writing a label.
    for (int level = line.repeated; level < std::ssize(line.items); ++level) {
        const SheetCell label = labelOf(axis[level], line.items[level]);
        if (line.kind == Kind::Items)
            cells[placeOf(level)] = label;
        else if (line.kind == Kind::Subtotal)
            cells[placeOf(level)] = {"Total " + label.value.display(), totalStyle};
    }
}

void PivotLayout::addHeadings(CellBlock& cells) const
{
    const auto& columnFields = m_table.columnFields;
    // The last heading row, just above the data, holds the row fields' captions and the innermost
    // labels of the columns.
    const int lastRow = m_firstData.row - 1;
    const auto head = [&](int row, int column, const QString& text) {
        cells[{row, column}] = {text, labelStyle};
    };

    for (int level = 0; level < std::ssize(m_table.rowFields); ++level)
        head(lastRow, level, captionOf(m_table.rowFields[level]));
    for (int level = 0; level < std::ssize(columnFields); ++level)
        head(m_labelRow, m_firstData.column + level, captionOf(columnFields[level]));
    if (hasDataLevel())
        head(m_labelRow, m_firstData.column + int(columnFields.size()), dataLevelCaption);
    else if (!m_table.dataFields.empty())
        head(m_labelRow, columnFields.empty() ? m_firstData.column : 0, m_table.dataFields.front().caption);

    int column = m_firstData.column;
    for (const PivotLine& line : m_columns) {
        addLabels(cells, columnFields, line, [&](int level) {
            return CellPlace{m_labelRow + 1 + level, column};
        });
        if (hasDataLevel())
            head(lastRow, column, m_table.dataFields[line.dataField].caption);
        ++column;
    }
    // Comes after the labels, since writing a label replaces the whole cell and would lose this
    // style. It also creates the cells still missing, so that the line under the headings is
    // unbroken.
    for (column = 0; column <= range().last.column; ++column) {
        CellStyle& style = cells[{lastRow, column}].style;
        style.bold = true;
        style.bottom = CellStyle::Line::Thin;
    }
}

void PivotLayout::addRow(CellBlock& cells, const PivotLine& line, int row) const
{
    addLabels(cells, m_table.rowFields, line, [&](int level) { return CellPlace{row, level}; });
    // A blank line carries the same items as its group's subtotal, so without this return it would
    // show those totals again.
    if (line.kind == Kind::Blank || m_table.dataFields.empty())
        return;
    for (int index = 0; index < std::ssize(m_columns); ++index) {
        const PivotLine& column = m_columns[index];
        const auto summaries = m_summaries.find({line.items, column.items});
        // No visible record has this combination, so the cell is left out and not filled with a
        // zero.
        if (summaries == m_summaries.end())
            continue;
        const PivotTable::DataField& data = m_table.dataFields[column.dataField];
        cells[{row, m_firstData.column + index}] = {
            summaries->second[column.dataField].result(data.summary),
            {.bold = line.kind != Kind::Items || column.kind != Kind::Items,
             .numberFormat = data.numberFormat}};
    }
}

CellBlock PivotLayout::cells() const
{
    CellBlock cells;
    int row = m_topRow;
    for (const int field : m_table.pageFields) {
        cells[{row, 0}] = {captionOf(field), labelStyle};
        cells[{row++, 1}] = {m_table.fields[field].hiddenItems.empty() ? "(Todas)" : "(Varios elementos)"};
    }
    addHeadings(cells);
    row = m_firstData.row;
    for (const PivotLine& line : m_rows)
        addRow(cells, line, row++);
    return cells;
}

std::vector<int> PivotLayout::pageBreaks() const
{
    const auto& axis = m_table.rowFields;
    std::vector<int> breaks;
    // The first row never asks for a break.
    for (int index = 1; index < std::ssize(m_rows); ++index) {
        const PivotLine& line = m_rows[index];
        // Only the fields whose item changes on this row count: with one repeated item, the
        // outermost field is not asked.
        if (line.kind == Kind::Items && std::any_of(axis.begin() + line.repeated, axis.end(), [&](int field) {
                return m_table.fields[field].pageBreaks;
            }))
            breaks.push_back(m_firstData.row + index);
    }
    return breaks;
}

std::vector<int> PivotLayout::columnsOf(int field) const
{
    std::vector<int> columns;
    // A place among the rows or pages settles the answer, even if the field also serves as data.
    if (has(m_table.rowFields, field))
        return {int(std::ranges::find(m_table.rowFields, field) - m_table.rowFields.begin())};
    if (has(m_table.pageFields, field))
        return {1};
    for (int index = 0; index < std::ssize(m_columns); ++index) {
        const PivotLine& line = m_columns[index];
        const bool ofItems = has(m_table.columnFields, field) && line.kind != Kind::GrandTotal;
        // A field of the columns has its items over all but the grand totals; a data field has its
        // values in each column made for it, totals included.
        if (ofItems || (!m_table.dataFields.empty() && m_table.dataFields[line.dataField].field == field))
            columns.push_back(m_firstData.column + index);
    }
    return columns;
}

} // namespace talmira
