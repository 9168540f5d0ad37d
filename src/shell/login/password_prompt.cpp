/*
 * Asks for the password of a user whose code the caller already knows, and checks it against the
 * stored one.
 */
#include "database/tables/security.h"
#include "forms/dialog.h"
#include "runtime/session/passwords.h"
#include "shell/programs.h"

namespace talmira {

void wpidepwd(int user, int& result)
{
    const Variable<QString> password(passwordMask());
    Dialog dialog(
        {.name = "WPidePwd", .title = "Contraseña", .helpTopic = 262210, .picture = "llavero1.bmp"});
    dialog.field("Contraseña", password).password();
    dialog.action(Actions::confirm).tip("Confirmar");
    dialog.action(Actions::leave).tip("Cerrar");
    dialog.action(Actions::help).withoutButton();
    dialog.action(Actions::programName).entry({}).key({});
    if (dialog.run()) {
        // Read only after the prompt is confirmed; a user without a row gives 0, just as a wrong
        // password does.
        const auto row = find(USUARI, {user});
        result = row && verificaClave(dialog[password], (*row)[USUARI.UsuaPwd]) ? 1 : 0;
    }
}

} // namespace talmira
