/*
 * Sends a table to the workbook, printer, window or file writer that a format code selects.
 * `xexport` takes copies of the cursor and the shared definitions and hands them to `exportTable`,
 * which works from its arguments alone.
 */
#include "runtime/export/export.h"

#include "forms/messages.h"
#include "forms/widgets/owned_dialog.h"
#include "platform/files/table_files.h"
#include "runtime/export/listing.h"
#include "runtime/export/workbook_export.h"
#include "ui/browse_window.h"

namespace talmira {

namespace {

QString outputCode(const QString& format)
{
    const QString code = format.trimmed().toUpper();
    return code.isEmpty() ? "XL5" : code;
}

} // namespace

bool xexport(const QString& file, const QString& format, const QStringList& fields)
{
    // Copies, because other programs can run while a box or the cancel check does.
    return exportTable(micursor().snapshot(outputCode(format) == u"MSE" ? QStringList() : fields), file,
                       format, ExportDefinitions(exportDefinitions()));
}

bool exportTable(const DataTable& table, const QString& file, const QString& format,
                 const ExportDefinitions& definitions)
try {
    // Normalised here too, because a caller can come without passing through `xexport`; " mse "
    // and "MSE" select the same output.
    const QString code = outputCode(format);
    // Of the outputs, only this one receives the definitions; the others work from the table
    // alone.
    if (code == u"MSE")
        return toExcel(table, definitions, file);
    if (code == u"PRN")
        return printListing(table);
    if (code == u"SCR")
        OwnedDialog<BrowseWindow>("Reporte", table, frontWindow()).exec();
    else if (const auto kind = tableFormat(code))
        writeTableFile(file.trimmed(), *kind, table);
    else
        throw FileError(QString("El formato de exportación %1 no existe.").arg(code));
    // Reached after the window closes as well, whatever its result was.
    return true;
} catch (const WritingCancelled& cancelled) {
    showStatus(cancelled.what());
    return false;
}

} // namespace talmira
