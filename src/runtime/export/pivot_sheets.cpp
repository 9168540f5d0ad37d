/*
 * Builds one sheet for each pivot definition and returns the layouts in the same order. For each
 * one, `TableBuilder` resolves names to indexes in the cache, `headerBlock` makes the texts, and a
 * `PivotLayout` computes the cells that `writeTable` puts below them. Fields to hide are collected
 * while building, but their columns are hidden last, because only the layout knows where they are.
 */
#include "runtime/export/pivot_sheets.h"

#include "forms/messages.h"
#include "platform/files/cells.h"
#include "runtime/export/header_block.h"

namespace talmira {

namespace {

using Kind = PivotFieldRow::Kind;

/// Unless told otherwise, a summary shows as its column does.
QString summaryFormat(Mask mask, Summary summary)
{
    // An average of whole numbers needs decimals: 0 becomes 2, while 3 stays 3. The mask is a
    // copy, so the column keeps its own.
    if (summary == Summary::Average && mask.isNumber())
        mask.decimals = std::max(mask.decimals, 2);
    // A count is a plain number even over dates or amounts, so it does not take the column's
    // format.
    return summary == Summary::Count ? QString() : numberFormatOf(mask);
}

/// Turns a definition, which names fields and items, into a table over the cache.
class TableBuilder {
public:
    TableBuilder(const PivotCache& cache, const PivotDefinition& definition, const QString& name)
        : m_cache(cache)
    {
        const auto& options = definition.options;
        table.name = name;
        // Values outside 0 to 20, such as `noAutoFormat`, leave the table's own default.
        if (options.autoFormat >= 0 && options.autoFormat < PivotOptions::noAutoFormat)
            table.autoFormat = options.autoFormat;
        const bool both = options.grandTotals == GrandTotals::Both;
        table.columnGrandTotals = both || options.grandTotals == GrandTotals::Columns;
        table.rowGrandTotals = both || options.grandTotals == GrandTotals::Rows;
        // Has one entry for each cache field, so one index serves both lists. It must come before
        // the rows, which write into it.
        table.fields.resize(cache.fields.size());
        for (const PivotFieldRow& row : definition.fields) {
            // Relies on the order of `Kind`: the four kinds that place a field come first, up to
            // `DataField`, and all after them change a field.
            if (row.kind <= Kind::DataField)
                place(row);
            else
                apply(row);
        }
    }

    PivotTable table;
    std::vector<int> hiddenFields;

private:
    /// By its column's name or by the caption that it has been given.
    std::optional<int> findField(const QString& name) const
    {
        // Captions go before column names, so a renamed field is found by its new name. An empty
        // name is kept out, as it would match a field without a caption.
        for (int field = 0; field < std::ssize(table.fields); ++field) {
            if (!name.isEmpty() && table.fields[field].caption == name)
                return field;
        }
        return m_cache.findField(name);
    }

    /// Excel refuses a workbook in which two fields of a table have one name; a blank tells them apart.
    QString freeCaption(QString caption) const
    {
        QStringList taken;
        for (size_t field = 0; field < table.fields.size(); ++field)
            taken << m_cache.fields[field].name << table.fields[field].caption;
        for (const PivotTable::DataField& data : table.dataFields)
            taken << data.caption;
        // Two sums of LITROS become "Suma de LITROS" and "Suma de LITROS " with a blank at the
        // end. Column names count as taken too, so a data field cannot bear one unchanged.
        while (taken.contains(caption, Qt::CaseInsensitive))
            caption += u' ';
        return caption;
    }

    void place(const PivotFieldRow& row)
    {
        const auto field = findField(row.field);
        // An unknown field costs only its own row; the rest of the table is still built.
        if (!field) {
            warn(QString("La tabla dinámica %1 usa el campo %2, que no es una columna de la exportación.")
                     .arg(table.name, row.field));
            return;
        }
        if (row.kind == Kind::DataField) {
            // Indexed by the value of `Summary`, so the words must stay in the order of its
            // enumerators.
            constexpr const char* words[] = {"Suma", "Promedio", "Cuenta", "Máx.", "Mín."};
            const QString caption =
                QString("%1 de %2").arg(words[int(row.summary)], m_cache.fields[*field].name);
            table.dataFields.push_back({*field, row.summary, freeCaption(caption),
                                        summaryFormat(m_cache.fields[*field].mask, row.summary)});
            // Leaves before the axes are touched, so one field can be summarised and also stand on
            // an axis.
            return;
        }
        // The order must match the first three values of `Kind`, which serve as the index below.
        const std::array axes = {&table.rowFields, &table.columnFields, &table.pageFields};
        // A field stands on one axis at most, and the last call decides: `xRowField` followed by
        // `xColField` for the same field moves it to the columns.
        for (std::vector<int>* axis : axes)
            std::erase(*axis, *field);
        axes[int(row.kind)]->push_back(*field);
        PivotTable::Field& settings = table.fields[*field];
        // Placing a field again overwrites these three settings, while its caption, format and
        // hidden items stay.
        settings.subtotals = row.subtotals || row.kind == Kind::PageField;
        settings.pageBreaks = row.breaks && row.kind == Kind::RowField;
        settings.descending = row.descending && row.kind == Kind::ColumnField;
    }

    void apply(const PivotFieldRow& row)
    {
        // A row can name a data field by its caption or by its column. The column's name means the
        // data fields only while the column is on no axis; otherwise it means the axis field, and
        // the data field needs its caption. Captions are trimmed for comparing because
        // `freeCaption` may have added blanks. With A both summed and averaged and on no axis, the
        // caption "B" for A gives "B" and "B ".
        const auto field = findField(row.field);
        const bool wholeArea = row.kind == Kind::NumberFormat && row.field.toLower() == u"data";
        for (PivotTable::DataField& data : table.dataFields) {
            if (wholeArea || data.caption.trimmed().compare(row.field, Qt::CaseInsensitive) == 0
                || (data.field == field && !isOnAxis(*field)))
                applyToData(row, data);
        }
        // A format for "data" stays off the axes, even if a column has that name.
        if (field && isOnAxis(*field) && !wholeArea)
            applyToAxis(row, *field);
    }

    bool isOnAxis(int field) const
    {
        return std::ranges::count(table.rowFields, field) + std::ranges::count(table.columnFields, field)
                   + std::ranges::count(table.pageFields, field)
               > 0;
    }

    // Subtitles of items, hidden items, blank lines and alignment have no meaning for a data field
    // and are passed over.
    void applyToData(const PivotFieldRow& row, PivotTable::DataField& data)
    {
        if (row.kind == Kind::NumberFormat)
            data.numberFormat = row.text;
        else if (row.kind == Kind::FieldCaption)
            data.caption = freeCaption(row.text);
        else if (row.kind == Kind::HiddenField)
            hiddenFields.push_back(data.field);
    }

    void applyToAxis(const PivotFieldRow& row, int field)
    {
        PivotTable::Field& settings = table.fields[field];
        const auto item = m_cache.findItem(field, row.item);
        // Keeps at least one item visible: of 3 items, two can be hidden, and a third request is
        // ignored because 2 + 1 < 3 fails.
        const bool leavesAnItem = settings.hiddenItems.size() + 1 < m_cache.fields[field].items.size();
        // In the caption case below, a field may take its own column's name as it is;
        // `freeCaption` would find that name taken and add a blank.
        if (row.kind == Kind::NumberFormat)
            settings.numberFormat = row.text;
        else if (row.kind == Kind::FieldCaption)
            settings.caption = m_cache.findField(row.text) == field ? row.text : freeCaption(row.text);
        else if (row.kind == Kind::ItemCaption && item)
            settings.itemCaptions[*item] = row.text;
        else if (row.kind == Kind::HiddenItem && item && leavesAnItem)
            settings.hiddenItems.insert(*item);
        else if (row.kind == Kind::HiddenField)
            hiddenFields.push_back(field);
        else if (row.kind == Kind::BlankLine)
            settings.blankLines = row.breaks;
    }

    const PivotCache& m_cache;
};

void writeTable(Sheet& sheet, const PivotLayout& layout, const PivotOptions& options)
{
    const CellRange range = layout.range();
    const CellPlace data = layout.firstDataCell();
    CellBlock cells = layout.cells();
    // With column fields, the first row keeps its text but is inked white, so it does not show on
    // a white background.
    if (!layout.table().columnFields.empty()) {
        for (int column = 0; column <= range.last.column; ++column)
            cells[{range.first.row, column}].style.ink = CellStyle::Ink::White;
    }
    // The texts above the table do not count for the widths. With data from row 8, a table from
    // row 5 and 2 autofit rows, the fit starts at row 6; with 10 autofit rows it starts at row 5.
    sheet.fitColumnsTo(std::max(range.first.row, data.row - options.autofitRows), range.last.row);
    sheet.write(cells);
    // Repeats the table's rows above the first data cell, which hold its headings.
    sheet.repeatOnEveryPage(range.first.row, data.row - 1);
    sheet.breakPagesAt(layout.pageBreaks());
    // An explicit choice wins; the limit of three row fields applies only when none was made.
    if (options.freeze.value_or(layout.table().rowFields.size() <= 3))
        sheet.freezeAt(data);
}

} // namespace

std::vector<PivotLayout> createPivotTables(Workbook& book, const PivotCache& cache,
                                           const ExportDefinitions& definitions, const QString& dataSheet)
{
    std::vector<PivotLayout> layouts;
    for (const PivotDefinition& definition : definitions.pivotTables) {
        showStatus(QString("Creando tabla dinámica %1/%2")
                       .arg(layouts.size() + 1)
                       .arg(definitions.pivotTables.size()));
        // The data sheet's name is passed as taken, so a pivot table of that name gets another one
        // for its sheet.
        Sheet& sheet =
            book.addSheet(unusedName(Workbook::allowedSheetName(definition.name), {dataSheet}, 31));
        // A table without a name takes its sheet's, but the header below still gets the empty name
        // and so shows no line for it.
        const TableBuilder builder(cache, definition,
                                   definition.name.isEmpty() ? sheet.name() : definition.name);
        const HeaderBlock header =
            headerBlock(definitions, definition.options.headerColumn - 1, definition.name);
        // The header's row count is the offset that puts the table under the texts. The reference
        // holds only until the next `emplace_back`, so it must not outlive this round.
        const PivotLayout& layout = layouts.emplace_back(cache, builder.table, header.rows);

        sheet.groupTopRows(header.rows - 1);
        sheet.write(header.cells);
        writeTable(sheet, layout, definition.options);
        for (const int field : builder.hiddenFields) {
            for (const int column : layout.columnsOf(field))
                sheet.hideColumn(column);
        }
    }
    return layouts;
}

} // namespace talmira
