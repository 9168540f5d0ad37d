/*
 * Turns grids and query rows into printed reports, workbooks or files. Rows from a query are first
 * gathered into a GridContents, so both sources end in the same two routines, one exporting and
 * one printing. The grid menu passes an output code to xSubfile, while programs with a Destination
 * come through sendRows or sendGrid. In every grid the values of a row must stand in the order of
 * its columns.
 */
#include "admin/programs.h"
#include "companies/programs.h"
#include "forms/messages.h"
#include "platform/report/table_report.h"
#include "runtime/export/export.h"
#include "runtime/system/prompts.h"

#include <QMenu>

namespace talmira {

namespace {

/// The grid under column names that files accept. A workbook groups the thousands of every number.
void exportGrid(const GridContents& grid, const QString& file, const QString& format,
                const QString& title = {})
{
    DataTable table{.rows = grid.rows};
    ExportDefinitions definitions{.title = title};
    for (const auto& [heading, name, mask] : grid.columns) {
        const QString wanted = xvalatt(heading.isEmpty() ? name : heading);
        // The names already in the table are passed along, so two columns with the same heading
        // still get different names.
        table.columns.push_back({unusedName(wanted, table.columnNames(), 128),
                                 mask.isNumber() ? mask.grouped() : mask, heading.trimmed()});
        definitions.columns.push_back({table.columns.back(), {}});
    }
    exportTable(table, file, format, definitions);
}

void printGrid(const GridContents& grid, const Destination& destination)
{
    ReportTable table{.title = grid.title};
    pgetnemp(table.subtitle);
    for (const auto& column : grid.columns)
        table.columns.push_back({column.heading, column.mask.isNumber()});
    for (const auto& values : grid.rows) {
        QStringList& texts = table.rows.emplace_back();
        // The count of texts so far is the index of the value's column: with none yet, the first
        // value takes the mask of column 0. A row must therefore not hold more values than there
        // are columns.
        for (const Value& value : values)
            texts << grid.columns[texts.size()].mask.format(value);
    }
    printTable(table, reportSettings(destination, grid.title));
}

} // namespace

void gridmenu(const GridContents& grid, QPoint place)
{
    QMenu menu(frontWindow());
    menu.setObjectName("shortcut");
    menu.addAction("Listar por impresora")->setData("PRN");
    // This entry carries no data, so its choice reaches xSubfile as an empty output, which makes
    // it ask for a file.
    menu.addAction("Exportar a un archivo");
    menu.addAction("Abrir en Microsoft Excel")->setData("MSE");
    if (const QAction* chosen = menu.exec(place))
        xSubfile(grid, chosen->data().toString());
}

void xSubfile(const GridContents& grid, const QString& output)
{
    if (output == u"PRN")
        return printGrid(grid, {.output = output});
    QString file;
    QString format = output;
    // wexpxls fills in both file and format; if the format is still empty afterwards, nothing is
    // exported. "MSE" skips the question and goes on with an empty file name.
    if (format.isEmpty())
        wexpxls(file, format);
    if (!format.isEmpty())
        exportGrid(grid, file, format);
}

void sendRows(const QString& title, Query query, const std::vector<OutputColumn>& columns,
              const Destination& destination)
{
    // Checked before the query is built into a grid, so that without an output the database is not
    // read.
    if (destination.output.isEmpty())
        return;
    GridContents grid{.title = title};
    std::vector<Term> terms;
    for (const auto& [heading, term] : columns) {
        grid.columns.push_back({heading, term.name(), term.mask()});
        terms.push_back(term);
    }
    for (const Row& row : query.select(terms).all())
        grid.rows.push_back(row.valuesOf(terms));
    sendGrid(grid, destination);
}

void sendGrid(const GridContents& grid, const Destination& destination)
{
    if (destination.output.isEmpty())
        return;
    // An RTF file is laid out as a report, so it takes the printing path with the screen and the
    // printer.
    if (destination.output == u"FIL" && destination.format != u"RTF")
        exportGrid(grid, destination.file, destination.format, grid.title);
    else
        printGrid(grid, destination);
}

} // namespace talmira
