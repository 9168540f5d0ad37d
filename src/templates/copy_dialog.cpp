/*
 * Asks for a new template code, has pcopiaplantilla copy the model under it and, if the box is
 * ticked, opens the copy with tplantilla.
 */
#include "companies/programs.h"
#include "database/tables/templates.h"
#include "forms/dialog.h"
#include "runtime/errors/errors.h"
#include "templates/programs.h"

namespace talmira {

void wcopiaplantilla(QString& code)
{
    Dialog dialog({.name = "WCopiaPlantilla",
                   .title = "Copiar Plantilla",
                   .helpTopic = 262657,
                   .dialogWord = "Diálogo"});
    const Variable<QString> copy(chars(6).upperCase(), "NuevaPlantilla");
    const Variable<QString> thenEdit(chars(1), "Modificar");
    // A model that is missing only leaves its description blank: the copy procedure says why it refuses.
    dialog.field("Modelo", PLANTILL.TempCod).byDefault(code).readOnly().lookUp(PLANTILL);
    dialog.echo(PLANTILL.TempDes);
    dialog.field("Nueva plantilla", copy);
    dialog.field("Modificar plantilla al finalizar", thenEdit).checkBox().byDefault("S");
    dialog.action(Actions::confirm).tip("Confirmar");
    // F10 dispatches the same confirm action, so both ways go through the checks in onConfirm.
    dialog.action("confirmar", [&] { dialog.dispatch(Actions::confirm); }).key("F10");
    dialog.staysOpen();
    dialog.onConfirm([&] {
        dialog.pointAt(copy);
        refuseIf(isBlank(dialog[copy]), "No puede dejar el código de la nueva plantilla vacío");
        // Stays 0 when the copy succeeds; any other code ends in a refusal, so tplantilla is not
        // reached for a template that was not copied.
        int error = 0;
        pcopiaplantilla(code, dialog[copy], error);
        if (error != 0) {
            perror("WCopiaPlantilla", "Copiar Plantilla");
            refuse();
        }
        QString made = dialog[copy];
        // Runs before the close below, so this dialog stays open until tplantilla returns.
        if (dialog[thenEdit] == u"S")
            tplantilla(made);
        dialog.close();
    });
    dialog.run();
}

} // namespace talmira
