/*
 * Lays a table out on a sheet: header block, headings, data rows, footer and, if wanted, totals
 * above or below. DataSheet::write first works out the row numbers, which the other methods then
 * share through m_firstRow and m_lastRow. When values are merged, the last two columns are taken
 * as two forms of one value, and a formula column shows the form in use. namedRangeContent gives
 * the same headings and merged values as a plain table, without formulas or layout.
 */
#include "runtime/export/data_sheet.h"

#include "platform/files/cells.h"
#include "platform/files/summary.h"
#include "platform/files/whole_file.h"
#include "runtime/export/header_block.h"
#include "values/text.h"

namespace talmira {

namespace {

using Line = CellStyle::Line;
using Align = CellStyle::Align;

const QString valueHeading = "valor";

// Merging reads the last two values of each row, so a table with a single column is left as it is.
bool mergesValues(const DataTable& table, const ExportDefinitions& definitions)
{
    return definitions.valueColumns == ValueColumns::Merged && table.columnCount() >= 2;
}

/// The second form of a row's value. An unused zero is left out, or it would hide the first form.
Value secondForm(const DataRow& row)
{
    // A text followed by 0 gives nothing, so the text shows; with both forms empty the 0 stays.
    return row.back().isEmpty() && !row.end()[-2].isEmpty() ? Value() : row.back();
}

// Gives in advance what the sheet's formula shows: the second form if it is a number, or else the
// first. A text followed by 0 gives the text; an empty first form followed by 12.5 gives 12.5.
Value mergedValue(const DataRow& row)
{
    const Value second = secondForm(row);
    return cellNumber(second) ? second : row.end()[-2];
}

// The look shared by headings and totals. Alignment and number format stay as the caller set them.
CellStyle banded(CellStyle style)
{
    style.bold = true;
    style.ink = CellStyle::Ink::WhiteOnBlack;
    style.top = Line::Thick;
    style.bottom = Line::Thin;
    return style;
}

class DataSheet {
public:
    DataSheet(Workbook& book, Sheet& sheet, const DataTable& table, const ExportDefinitions& definitions)
        : m_book(book),
          m_sheet(sheet),
          m_table(table),
          m_definitions(definitions),
          m_merged(mergesValues(table, definitions)),
          m_plainColumns(table.columnCount() - (m_merged ? 2 : 0)),
          m_totals(m_merged ? Totals::None : definitions.totals)
    {
    }

    void write()
    {
        // Rows count from 0. With 3 header rows, 10 data rows and totals above, the totals are in
        // row 3, the headings in 5 and the data in 6 to 15. With totals below, the headings are in
        // 3, the data in 4 to 13, the totals in 15 and the footer in 17.
        const HeaderBlock header = headerBlock(m_definitions);
        const int headingRow = header.rows + (m_totals == Totals::Above ? 2 : 0);
        m_firstRow = headingRow + 1;
        // An empty table still takes one blank row, so the range of the totals has a cell and the
        // bottom border a place.
        m_lastRow = headingRow + std::max(m_table.rowCount(), 1);
        const int endRow = m_lastRow + (m_totals == Totals::Below ? 2 : 0);
        // Checked before any cell is written. The 4 rows leave space for totals and footer, each
        // two rows down, and the one column for the merged value, which is added to the table's
        // own.
        requireRoom(m_table, "XLSX", Sheet::maxRows - m_firstRow - 4, Sheet::maxColumns - 1);

        m_sheet.fitColumnsTo(header.rows, endRow);
        m_sheet.freezeAt({m_firstRow, frozenColumns()});
        // The name covers the headings and the visible columns, without the two hidden forms.
        // m_merged counts as 1 here: five columns give 0 to 4, or 0 to 3 when merged. An empty
        // table gets no name.
        if (!m_table.rows.empty())
            m_sheet.nameTable(tableRangeName, {{headingRow, 0}, {m_lastRow, m_plainColumns + m_merged - 1}});

        m_sheet.write(header.cells);
        if (m_totals == Totals::Above)
            writeTotals(header.rows);
        writeHeadings(headingRow);
        writeRows();
        if (m_totals == Totals::Below)
            writeTotals(endRow);
        if (!isBlank(m_definitions.footer))
            m_sheet.write({endRow + 2, 0}, m_definitions.footer, m_book.style({}));
    }

private:
    // Matches by name, ignoring case, and gives null for a column that has no definition;
    // optionsOf then falls back on the default options.
    const ColumnDefinition* definitionOf(int column) const
    {
        for (const ColumnDefinition& definition : m_definitions.columns) {
            if (definition.column.name.compare(m_table.columns[column].name, Qt::CaseInsensitive) == 0)
                return &definition;
        }
        return nullptr;
    }

    ColumnOptions optionsOf(int column) const
    {
        const ColumnDefinition* definition = definitionOf(column);
        return definition ? definition->options : ColumnOptions();
    }

    int frozenColumns() const
    {
        // The first column marked to freeze takes those on its left with it: a mark on column 2
        // freezes three columns.
        for (int column = 0; column < m_table.columnCount(); ++column) {
            if (optionsOf(column).freeze)
                return column + 1;
        }
        return 0;
    }

    CellStyle styleOf(int column) const
    {
        // The merged value may be a text or a number, so it gets no alignment or format of its
        // own.
        if (column >= m_plainColumns)
            return {};
        const Mask& mask = m_table.columns[column].mask;
        if (!mask.isNumber())
            return {.align = Align::Left, .numberFormat = numberFormatOf(mask)};
        const ColumnDefinition* definition = definitionOf(column);
        // A number takes its format from the definition's mask and not from the table's; without a
        // definition it has none.
        return {.align = Align::Right,
                .numberFormat = definition ? numberFormatOf(definition->column.mask) : ""};
    }

    void writeHeadings(int row)
    {
        QStringList headings = m_table.columnNames();
        for (QString& heading : headings)
            heading = heading.toUpper();
        if (m_merged) {
            // Inserted after the change to capitals, so this heading stays in lower case. Of five
            // columns, three are plain: the merged value goes in column 3, and its two forms move
            // to 4 and 5, which are hidden.
            headings.insert(m_plainColumns, valueHeading);
            m_sheet.hideColumn(m_plainColumns + 1);
            m_sheet.hideColumn(m_plainColumns + 2);
        }
        for (int column = 0; column < headings.size(); ++column)
            m_sheet.write({row, column}, headings[column], m_book.style(banded({.align = Align::Left})));
    }

    // Made once for all rows instead of for each cell. The pointers need the book to keep every
    // style at its address while more are added.
    std::vector<const SheetStyle*> rowStyles(Line bottom) const
    {
        std::vector<const SheetStyle*> styles;
        for (int column = 0; column < m_plainColumns + m_merged; ++column) {
            CellStyle style = styleOf(column);
            style.bottom = bottom;
            styles.push_back(&m_book.style(style));
        }
        return styles;
    }

    void writeRows()
    {
        const auto inner = rowStyles(Line::None);
        // The last row differs only by the thick line that closes the table.
        const auto last = rowStyles(Line::Thick);
        const DataRow noValues(m_table.columns.size());
        for (int row = m_firstRow; row <= m_lastRow; ++row) {
            stopIfCancelled(row);
            // The blank row of an empty table has no values to read, so it takes a row of empty
            // ones.
            const DataRow& values = m_table.rows.empty() ? noValues : m_table.rows[row - m_firstRow];
            const auto& styles = row == m_lastRow ? last : inner;
            for (int column = 0; column < m_plainColumns; ++column) {
                if (values[column].is<QString>())
                    requireTextRoom(values[column].toText().size(), "XLSX", Sheet::longestText,
                                    row - m_firstRow + 1, m_table.columns[column]);
                m_sheet.write({row, column}, values[column], *styles[column]);
            }
            // rowStyles adds the merged column's style after those of the plain columns, so it is
            // the last one.
            if (m_merged)
                writeMergedValue(row, values, *styles.back());
        }
    }

    void writeMergedValue(int row, const DataRow& values, const SheetStyle& style)
    {
        const int column = m_plainColumns;
        const Value value = mergedValue(values);
        // The formula would show 0 for two empty cells.
        if (isBlankItem(value)) {
            m_sheet.write({row, column}, value, style);
        } else {
            const QString formula = "=IF(ISNUMBER(%2),%2,%1)";
            // The value goes along with the formula as its result. For row 6 and column 3 the
            // formula is =IF(ISNUMBER(F7),F7,E7), with the first form in E and the second in F.
            m_sheet.writeFormula({row, column},
                                 formula.arg(cellName(row, column + 1), cellName(row, column + 2)), value,
                                 style);
        }
        // Both forms are written even when the visible cell is blank; the formula reads them from
        // these hidden columns.
        m_sheet.write({row, column + 1}, values[column], style);
        m_sheet.write({row, column + 2}, secondForm(values), style);
    }

    void writeTotals(int row)
    {
        for (int column = 0; column < m_plainColumns; ++column) {
            const SheetStyle& style = m_book.style(banded(styleOf(column)));
            const TotalOperation operation = optionsOf(column).operation;
            if (operation == TotalOperation::None) {
                // Written although empty, so that the band runs across the whole row.
                m_sheet.write({row, column}, {}, style);
                continue;
            }
            Summariser total;
            for (const DataRow& values : m_table.rows)
                total.add(values[column]);
            const bool average = operation == TotalOperation::Average;
            // In SUBTOTAL, 9 adds and 1 averages, and rows hidden by a filter do not count, so the
            // total follows the user's filter. A sum of column 2 over rows 6 to 15 is
            // =SUBTOTAL(9,C7:C16).
            const QString formula =
                QString("=SUBTOTAL(%1,%2:%3)")
                    .arg(average ? "1" : "9", cellName(m_firstRow, column), cellName(m_lastRow, column));
            m_sheet.writeFormula({row, column}, formula,
                                 total.result(average ? Summary::Average : Summary::Sum), style);
        }
    }

    Workbook& m_book;
    Sheet& m_sheet;
    const DataTable& m_table;
    const ExportDefinitions& m_definitions;
    // Must stay declared before the next two members: they are initialised in this order and both
    // read it. Merging also turns the totals off.
    const bool m_merged;
    const int m_plainColumns; ///< Those before the merged value.
    const Totals m_totals;
    int m_firstRow = 0;
    int m_lastRow = 0;
};

} // namespace

void writeDataSheet(Workbook& book, Sheet& sheet, const DataTable& table,
                    const ExportDefinitions& definitions)
{
    DataSheet(book, sheet, table, definitions).write();
}

DataTable namedRangeContent(DataTable table, const ExportDefinitions& definitions)
{
    for (DataColumn& column : table.columns)
        column.name = column.name.toUpper();
    if (mergesValues(table, definitions)) {
        table.columns.pop_back();
        // Replaces the whole column and not just its name, so the old mask goes too; the merged
        // value may be of either type.
        table.columns.back() = {valueHeading};
        for (DataRow& row : table.rows) {
            // Before the pop, since mergedValue needs both forms.
            row.end()[-2] = mergedValue(row);
            row.pop_back();
        }
    }
    return table;
}

} // namespace talmira
