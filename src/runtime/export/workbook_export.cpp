/*
 * Makes workbooks in two ways: from a table with its definitions, or from cells that a program
 * sets one by one. Both end in `showWorkbook`, which has a temporary file written and then opened.
 * The cell-by-cell way keeps its state in `directCells`, shared by the whole process, so `xcreate`
 * must come first, then `xceldas` and `xshow`, and `xquit` last.
 */
#include "runtime/export/workbook_export.h"

#include "forms/messages.h"
#include "platform/desktop.h"
#include "platform/files/pivot_parts.h"
#include "platform/files/whole_file.h"
#include "runtime/export/data_sheet.h"
#include "runtime/export/pivot_sheets.h"
#include "runtime/system/files.h"

#include <QScopeGuard>

namespace talmira {

namespace {

std::optional<CellBlock> directCells;

CellBlock& directSheet()
{
    // Reached when a cell is set, or the sheet shown, before `xcreate` or after `xquit`.
    if (!directCells)
        throw std::logic_error("No hay una planilla abierta.");
    return *directCells;
}

/// Has `write` make a temporary workbook, and hands it to the desktop.
bool showWorkbook(const std::function<void(const QString& path)>& write)
{
    // Clears the status on a throw too, as when no temporary file can be made or `write` fails.
    const auto clearing = qScopeGuard([] { showStatus({}); });
    showStatus("Guardando archivo temporal...");
    const QString path = getTempFile("xlsx");
    if (path.isEmpty())
        throw FileError("No se pudo crear un archivo temporal para la planilla.");
    write(path);

    showStatus("Intentando abrir Microsoft Excel...");
    if (openDocument(path))
        return true;
    inform("Imposible abrir aplicación Microsoft Excel", "Dax");
    // Cleared by hand here, since the guard acts only on return, after the warning.
    showStatus({});
    warn("No se ha podido establecer una conexión con Microsoft Excel", "Error en exportación");
    return false;
}

} // namespace

void writeWorkbook(const QString& path, const DataTable& table, const ExportDefinitions& definitions,
                   const QString& sheetName)
{
    const auto clearing = qScopeGuard([] { showStatus({}); });
    // Excel takes at most 31 characters in a sheet name; the cut to 30 stays below that.
    QString name = Workbook::allowedSheetName(sheetName.left(30));
    if (name.isEmpty())
        name = "exportación";

    Workbook book;
    std::optional<PivotCache> cache;
    std::vector<PivotLayout> pivots;
    // Without rows or pivot definitions the cache stays unset, and the save below adds no pivot
    // parts.
    if (!table.rows.empty() && !definitions.pivotTables.empty()) {
        showStatus("Creando tablas dinámicas...");
        cache.emplace(namedRangeContent(table, definitions));
        // The data sheet does not exist yet, so its name is passed for the pivot sheets to avoid.
        pivots = createPivotTables(book, *cache, definitions, name);
    }

    showStatus("Dando formato a exportación...");
    Sheet& sheet = book.addSheet(name);
    writeDataSheet(book, sheet, table, definitions);
    book.save(path, [&](ZipArchive& package) {
        if (cache)
            addPivotParts(package, *cache, {sheet.name(), tableRangeName}, pivots);
    });
}

bool toExcel(const DataTable& table, const ExportDefinitions& definitions, const QString& sheetName)
{
    return showWorkbook([&](const QString& path) { writeWorkbook(path, table, definitions, sheetName); });
}

void xcreate()
{
    // Calling it again drops the cells of an earlier sheet.
    directCells.emplace();
}

void xceldas(int row, int column, const Value& value)
{
    // Numbers and texts, the empty text included, are written whatever `isEmpty` says; other kinds
    // only when not empty. Row 1, column 1 becomes {0, 0}.
    if (value.isNumber() || value.is<QString>() || !value.isEmpty())
        directSheet()[{row - 1, column - 1}] = {value};
}

bool xshow()
{
    return showWorkbook([](const QString& path) {
        Workbook book;
        Sheet& sheet = book.addSheet();
        sheet.fitColumnsTo(0, Sheet::maxRows);
        sheet.write(directSheet());
        book.save(path);
    });
}

void xquit()
{
    directCells.reset();
}

} // namespace talmira
