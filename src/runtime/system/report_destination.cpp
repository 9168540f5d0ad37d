/*
 * Asks for screen, printer or RTF file, and for the last also a file name; leaving the dialog
 * empties the output.
 */
#include "forms/destination.h"
#include "forms/dialog.h"
#include "runtime/system/prompts.h"

namespace talmira {

void wsalidareporte(const QString& title, Destination& destination)
{
    const Variable<QString> output(chars(3));
    Dialog dialog({.name = "WSalidaReporte", .title = title, .picture = "imprimir"});
    dialog.field("Salida", output)
        .choices({{"SCR", "Pantalla"}, {"PRN", "Impresora"}, {"FIL", "Archivo RTF"}})
        .byDefault(isBlank(destination.output) ? "SCR" : destination.output);
    dialog.onConfirm([&] {
        if (dialog[output] != u"FIL")
            return;
        // The format is set before the call, so wexpxls receives RTF as a fixed format. An empty
        // file means that the user left that dialog.
        wexpxls(destination.file, destination.format = "RTF");
        refuseIf(destination.file.isEmpty(), {});
    });
    destination.output = dialog.run() ? dialog[output] : QString();
}

} // namespace talmira
