/*
 * Asks for a vintage, proposing the current year; the caller's year is zeroed before the dialog
 * runs and changes again only in accept.
 */
#include "forms/dialog.h"
#include "runtime/system/prompts.h"

namespace talmira {

void waskanio(const QString& question, int& year)
{
    const Variable<int> vintage(digits(4));
    Dialog dialog(
        {.name = "WAskAnio", .title = "Pregunta añada", .helpTopic = 262797, .dialogWord = "Diálogo"});
    dialog.question(question);
    dialog.field("Añada", vintage).byDefault(today().year());

    // Neither Enter nor "Confirmar" confirms here: only the button, F10 and "confirmar".
    year = 0;
    dialog.staysOpen();
    dialog.action(Actions::confirm).withoutButton();
    // Serves the button and F10; it has to close the dialog itself.
    const auto accept = [&] {
        year = dialog[vintage];
        dialog.close();
    };
    dialog.action("confirmar", accept).button("confirma.bmp", "Confirmar").key("F10");
    dialog.run();
}

} // namespace talmira
