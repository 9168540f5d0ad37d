/*
 * Opens the file dialog with filters made from a list of types, and passes a popup's trimmed name
 * to the caller's function.
 */
#include "runtime/system/prompts.h"

#include "ui/small_dialogs.h"

namespace talmira {

namespace {

const QString exportTypes = "Microsoft Excel worksheet:XLS;Lotus 1-2-3 revision 2.x spreadsheet:WK1;"
                            "Lotus 1-2-3 spreadsheet:WKS;Texto delimitado por tabulaciones:TXT;"
                            "DBF (dBASE):DBF";

} // namespace

QString xgetFile(const QString& types)
{
    return chooseFile(fileFilters(types));
}

QStringList fileFilters(const QString& types)
{
    QStringList filters;
    for (const QString& type : (types.isEmpty() ? exportTypes : types).split(u';', Qt::SkipEmptyParts)) {
        // Both spellings, since some desktops' dialogs tell them apart.
        const QString extension = type.section(u':', -1).trimmed();
        // The extension follows the last colon, so a description may hold colons itself. "DBF
        // (dBASE):DBF" gives "DBF (dBASE) (*.dbf *.DBF)".
        filters << QString("%1 (*.%2 *.%3)")
                       .arg(type.section(u':', 0, -2).trimmed(), extension.toLower(), extension.toUpper());
    }
    return filters;
}

void xPopUp(const QString& name, const std::function<void(const QString&)>& runProgram)
{
    runProgram(name.trimmed());
}

} // namespace talmira
