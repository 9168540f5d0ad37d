/*
 * Asks for the file and format of an export. Each public function sets up its own dialog and list
 * of formats and passes both to askForFile, which adds the shared fields, runs the dialog and
 * writes the answers back through the caller's references.
 */
#include "forms/dialog.h"
#include "runtime/system/files.h"
#include "runtime/system/prompts.h"

#include <QFile>

namespace talmira {

namespace {

const QString title = "Exportación a un archivo";

std::vector<Choice> commonFormats()
{
    return {{"XLS", "Microsoft Excel worksheet"},
            {"XL5", "Microsoft Excel version 5.0 worksheet "},
            {"WK1", "Lotus 1-2-3 revision 2.x spreadsheet "},
            {"WKS", "Lotus 1-2-3 spreadsheet"},
            {"TXT", "Texto delimitado por tabulaciones"}};
}

// The handlers hold references to this function's locals, so the dialog has to run before it
// returns.
void askForFile(Dialog& dialog, const std::vector<Choice>& formats, QString& file, QString& format)
{
    const Variable<QString> path(longText()), chosen(chars(3));
    // A format given by the caller is shown but cannot be changed; a blank one leaves the choice
    // open, starting at XLS.
    const bool isFixed = !isBlank(format);
    const QString types = format == u"RTF" ? "Riched Text Format:RTF" : "";
    dialog.field("Ingrese el nombre completo del archivo", path).width(40).prompt([&](QString& name) {
        name = xgetFile(types);
    });
    dialog.field("Formato de exportación", chosen)
        .choices(formats)
        .byDefault(isFixed ? format : "XLS")
        .readOnly(isFixed);
    dialog.action(Actions::confirm).tip("Confirmar");
    dialog.action(Actions::leave).tip("Cerrar");
    dialog.action(Actions::help).tip("Ayuda");
    dialog.action(Actions::prompt).entry("seleccionar").button("elegir.bmp", "Seleccionar");

    dialog.onConfirm([&] {
        dialog.pointAt(path);
        refuseIf(isBlank(dialog[path]), "Indique el nombre del archivo.");
        // The completed name goes back into the field before the check below, so the question
        // names the very file that is returned. XL5 is a format and not an extension: "ventas"
        // becomes "VENTAS.XLS".
        dialog.set(path, xgetFullName(dialog[path], dialog[chosen] == u"XL5" ? "XLS" : dialog[chosen]));
        if (QFile::exists(dialog[path]))
            refuseIf(!ask("El archivo " + dialog[path] + " ya existe, ¿ desea sobreescribirlo ?", "Dax",
                          Answer::Yes),
                     {});
    });
    // Emptied before the dialog runs, so that an empty file tells the caller that the user left.
    file.clear();
    if (dialog.run()) {
        file = dialog[path];
        format = dialog[chosen];
    }
}

} // namespace

void wexporta(QString& file, QString& format)
{
    Dialog dialog({.name = "WExporta", .title = title, .helpTopic = 262176, .picture = "exportar"});
    dialog.action("confirmar", [&] { dialog.dispatch(Actions::confirm); }).key("F10");
    dialog.orderMenu({"Confirmar", "Cerrar", "Refrescar", "confirmar"});
    askForFile(dialog, commonFormats(), file, format);
}

void wexpxls(QString& file, QString& format)
{
    auto formats = commonFormats();
    formats.insert(formats.end(), {{"DBF", "DBF (dBASE)"}, {"DAT", "Texto (DAT) sin delimitadores"}});
    // RTF joins the list only when it is the fixed format, so that the read-only field finds its
    // value among the choices.
    if (format == u"RTF")
        formats.push_back({"RTF", "Riched Text Format (RTF)"});
    Dialog dialog({.name = "WExpXLS", .title = title, .helpTopic = 262943, .picture = "exportar"});
    askForFile(dialog, formats, file, format);
}

} // namespace talmira
