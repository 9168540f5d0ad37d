/*
 * Records the description of pivot tables as a list of rows for each table, without checking any
 * name against the export's columns. `xBeginTable` opens a table, and the other routines each
 * build one row and pass it to `xNewField`, which adds it to the newest table. Names are resolved
 * only when the sheets are built, so a caption given by one row can name the field in later rows.
 */
#include "runtime/export/pivot_definitions.h"

#include "runtime/export/definitions.h"

namespace talmira {

using Kind = PivotFieldRow::Kind;

void xBeginTable(const QString& name, PivotOptions options)
{
    // Zero stands for the default of 2 rows.
    if (options.autofitRows == 0)
        options.autofitRows = PivotOptions().autofitRows;
    // The column counts from 1 and is later lowered by 1, so nothing smaller may be stored.
    options.headerColumn = std::max(options.headerColumn, 1);
    exportDefinitions().pivotTables.push_back({name.trimmed(), options});
}

void xNewField(const PivotFieldRow& row)
{
    auto& tables = exportDefinitions().pivotTables;
    // Without a table `back()` would be undefined, so a wrong order of calls throws.
    if (tables.empty())
        throw std::logic_error("Se definió un campo antes de su tabla dinámica.");
    tables.back().fields.push_back(row);
}

void xRowField(const QString& field, bool subtotals, bool pageBreak)
{
    xNewField({.field = field, .kind = Kind::RowField, .subtotals = subtotals, .breaks = pageBreak});
}

void xColField(const QString& field, bool subtotals, Qt::SortOrder sort)
{
    xNewField({.field = field,
               .kind = Kind::ColumnField,
               .subtotals = subtotals,
               .descending = sort == Qt::DescendingOrder});
}

void xPageField(const QString& field)
{
    xNewField({field, Kind::PageField});
}

void xDataField(const QString& field, Summary function)
{
    // Calling this twice for one field, say with a sum and an average, gives two data fields.
    xNewField({.field = field, .kind = Kind::DataField, .summary = function});
}

void xNumberFormat(const QString& field, const QString& format)
{
    xNewField({field, Kind::NumberFormat, format});
}

void xFieldText(const QString& field, const QString& caption)
{
    xNewField({field, Kind::FieldCaption, caption});
}

void xItemText(const QString& field, const Value& item, const QString& caption)
{
    xNewField({.field = field, .kind = Kind::ItemCaption, .text = caption, .item = item});
}

void xItemHidden(const QString& field, const Value& item)
{
    xNewField({.field = field, .kind = Kind::HiddenItem, .item = item});
}

void xFieldHidden(const QString& field)
{
    xNewField({field, Kind::HiddenField});
}

void xFieldBlankLine(const QString& field, bool flag)
{
    // `breaks` holds the blank line here and the page break in `xRowField`; the kind tells which
    // is meant.
    xNewField({.field = field, .kind = Kind::BlankLine, .breaks = flag});
}

void xFieldAlign(const QString& field, const QString& alignment)
{
    xNewField({field, Kind::Alignment, alignment.toUpper()});
}

} // namespace talmira
