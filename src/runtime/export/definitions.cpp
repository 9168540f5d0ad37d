/*
 * Gathers the texts, columns and pivot tables of the next export, and opens or closes the cursor
 * that holds its rows. The routines write straight into the shared set: a later text replaces an
 * earlier one, while columns add up in call order. `xend` builds the cursor from the columns
 * defined so far, so it belongs after the last `xnewatt`.
 */
#include "runtime/export/definitions.h"

#include "runtime/export/cursor.h"

#include <QRegularExpression>

namespace talmira {

ExportDefinitions& exportDefinitions()
{
    static ExportDefinitions definitions;
    return definitions;
}

void xbegin(ValueColumns magia, Totals totals)
{
    ExportDefinitions& definitions = exportDefinitions();
    // The new set is complete before it is assigned, so the pivot tables survive the move while
    // texts and columns fall back to their defaults.
    definitions = {
        .totals = totals, .valueColumns = magia, .pivotTables = std::move(definitions.pivotTables)};
}

void xheader(const QString& text)
{
    exportDefinitions().header = text;
}

void xtitle(const QString& text)
{
    exportDefinitions().title = text;
}

void xcomment(const QString& text)
{
    exportDefinitions().comment = text;
}

void xcommentOnCell(const QString& text, int row, int column)
{
    exportDefinitions().cellComment = text;
    // Places count from 0 inside, and anything below 1 is taken as 1: row 0, column 3 becomes {0,
    // 2}.
    exportDefinitions().cellCommentPlace = {std::max(row, 1) - 1, std::max(column, 1) - 1};
}

void xfoot(const QString& text)
{
    exportDefinitions().footer = text;
}

void xnewatt(const QString& name, Mask mask, ColumnOptions options)
{
    exportDefinitions().columns.push_back({{name.trimmed(), mask}, options});
}

void xaddatt(const QString& name, Mask mask, ColumnOptions options)
{
    micursor().addColumn({name.trimmed(), mask});
    xnewatt(name, mask, options);
}

void xend()
{
    DataTable table;
    for (const ColumnDefinition& definition : exportDefinitions().columns)
        table.columns.push_back(definition.column);
    if (!table.columns.empty())
        openExportCursor(std::move(table));
}

void xuse()
{
    closeExportCursor();
    exportDefinitions() = {};
}

void xuse(const QString& tableFile)
{
    // Runs first, so the old cursor and definitions are gone even when reading the file throws.
    xuse();
    openExportCursor(readLocalTable(tableFile));
}

QString xvalatt(const QString& caption)
{
    // Replacing comes first, because some letters have capitals in A to Z ("ß" becomes "SS").
    static const QRegularExpression others("[^A-Za-z0-9_]");
    const QString name = caption.trimmed().replace(others, "_").toUpper();
    // An empty caption gives "X", and "_a" gives "X_A".
    return !name.isEmpty() && name.front().isLetter() ? name : u'X' + name;
}

} // namespace talmira
