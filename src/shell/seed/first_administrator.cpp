/*
 * Asks, in a modal dialog, for the name and password of the first administrator and hands them
 * back as typed. Nothing is stored here: prepareNewDatabase passes the result on to the seed,
 * which checks, upper-cases and hashes it.
 */
#include "database/tables/security.h"
#include "forms/dialog.h"
#include "runtime/session/passwords.h"
#include "shell/programs.h"

namespace talmira {

std::optional<Credentials> askForAdministrator(bool forSample)
{
    // Both fields share the mask whose width newAdministrator later holds the password to.
    const Variable<QString> password(passwordMask()), repeated(passwordMask());
    Dialog dialog({.name = "WAdministrador", .title = "Primer inicio", .picture = "llavero1.bmp"});
    dialog.heading(forSample ? "La bodega de ejemplo, en un archivo aparte de su base de datos, aún no tiene "
                               "usuarios. Cree su administrador."
                             : "La base de datos aún no tiene usuarios. Cree el administrador.");
    dialog.field("Usuario", USUARI.UsuaNom).required("Indique el nombre del administrador.");
    dialog.field("Contraseña", password).password().required("Indique una contraseña.");
    dialog.field("Repita la contraseña", repeated).password().rule([&] {
        refuseIf(dialog[password] != dialog[repeated], "Las dos contraseñas no coinciden.");
    });
    // The hint holds because the seed upper-cases the password before hashing it.
    dialog.onOpen(
        [&] { dialog.setStatus("Hasta 10 caracteres; no se distinguen mayúsculas y minúsculas."); });
    return dialog.run() ? std::optional(Credentials{dialog[USUARI.UsuaNom], dialog[password]}) : std::nullopt;
}

} // namespace talmira
