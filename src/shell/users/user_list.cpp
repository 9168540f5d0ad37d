/*
 * Lists the users with the station each is logged on at, and starts the programs that act on one
 * of them. The same programs hang from the typed letters and from the buttons, and both routes go
 * through a wrapper that checks Permissions against the code of the row before the action runs.
 * Permissions is read once, as the list opens, and copied into the checks, so one answer to who is
 * asking holds until the list closes. Removing rights also asks for confirmation first.
 */
#include "admin/programs.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "forms/list.h"
#include "runtime/session/session.h"
#include "security/programs.h"
#include "shell/programs.h"

namespace talmira {

namespace {

/// Who may start what on a user's row: the administrator everything, anyone else his own data only.
struct Permissions {
    int user = currentUser();

    bool isAdministrator() const { return user == administrator; }
    // User 5, when not the administrator, passes on row 5 and is turned away on row 7.
    bool isAdministratorOr(int row) const { return isAdministrator() || user == row; }
    /// User 1 keeps his rights whoever asks.
    bool mayRemoveRightsOf(int row) const { return isAdministrator() && row > administrator; }
};

// Only the name is kept; the other four variables are there because puspusu hands back all its
// results through its arguments.
QString companyName()
{
    int user = 0;
    int company = 0;
    QString userName;
    QString station;
    QString name;
    puspusu(user, userName, station, name, company);
    return name;
}

// The word changes only the question: "permisos" from the letter and "derechos" from the button
// both end in the same pdelusua call.
void removeRightsAsked(const Row& row, const QString& word)
{
    const QString question =
        "Está seguro que desea quitar todos los " + word + " al usuario " + QString(row[USUARI.UsuaNom]);
    // Only a Yes goes on to the deletion; any other way out of the question leaves the rights
    // untouched.
    if (askOrCancel(question, companyName(), Answer::No) == Answer::Yes) {
        int code = row[USUARI.UsuaCod];
        pdelusua(code);
    }
}

} // namespace

void wusuarios()
{
    const Permissions permissions;
    Query users = from(USUARI).select({USUARI.UsuaCod, USUARI.UsuaNom}).fastFirstRows();
    List list(
        {.name = "WUsuarios", .title = "Trabajar con Usuarios", .helpTopic = 262264, .folder = Folder::Shown},
        users);
    list.filter("Código >=", atLeast(USUARI.UsuaCod));
    list.filter("Nombre ::", startsWith(USUARI.UsuaNom)).upperCase();
    list.reloadOnLeavingFilter();
    list.fillsAPageAtATime(); // each row looks up its station

    list.lettersStopAtARefusal();
    // Pairs an action with its check, so that no letter can be declared without saying who may use
    // it. The check gets the code of the row the letter was typed on, not that of the person
    // typing.
    const auto letter = [](std::function<bool(int)> allowed, QString refusal,
                           std::function<void(const Row&)> action) {
        return [=](const Row& row) {
            // The action on the next line is unconditional, so this relies on a refusal leaving
            // the function.
            refuseIf(!allowed(row[USUARI.UsuaCod]), refusal);
            action(row);
        };
    };
    const auto anyone = [](int) { return true; };
    const auto administratorOr = [permissions](int row) { return permissions.isAdministratorOr(row); };
    const auto administratorOnly = [permissions](int) { return permissions.isAdministrator(); };
    // With the administrator as user 1, he passes from row 2 up; anyone else fails on every row,
    // his own included.
    const auto removal = [permissions](int row) { return permissions.mayRemoveRightsOf(row); };
    // Turns a program that takes a code by reference into a row action. The program gets a local
    // copy, so whatever it writes there does not reach the row.
    const auto byCode = [](void (*program)(int&)) {
        return [program](const Row& row) {
            int code = row[USUARI.UsuaCod];
            program(code);
        };
    };

    const QString dataRefusal = "Solo el supervisor y el propio usuario pueden modificar los datos del mismo";
    const QString rightsRefusal = "No está autorizado para modificar permisos de los usuarios";
    const QString auditRefusal = "No está autorizado a ver la auditoría de otros usuarios";
    const QString passwordRefusal = "Solo el supervisor y el propio usuario pueden modificar la contraseña";
    list.letterColumn("Op", {{u'1', letter(administratorOr, dataRefusal, byCode(tusuapa))},
                             {u'P', letter(anyone, {}, byCode(wpermisos))},
                             {u'C', letter(administratorOnly, rightsRefusal, byCode(wcopiapermisos))},
                             {u'A', letter(administratorOr, auditRefusal, byCode(waudito))},
                             {u'W', letter(administratorOr, passwordRefusal, byCode(pchgpwd))},
                             {u'E', letter(removal, "No está autorizado a quitar permisos a usuarios",
                                           [](const Row& row) { removeRightsAsked(row, "permisos"); })}});
    list.column("Código", USUARI.UsuaCod);
    list.column("Nombre", USUARI.UsuaNom);
    // One keyed read per user rather than a join, so that a user logged on at two stations makes one row.
    list.column("Puesto", chars(30), [](const Row& row) -> Value {
        const int user = row[USUARI.UsuaCod];
        // No order is set, so for a user at several stations any one of them may show; a user with
        // no LOGIN row gets an empty cell.
        const auto station = from(LOGIN).where(LOGIN.WkstUsua == user).first();
        return station ? (*station)[LOGIN.WkStDesc] : QString();
    });

    // A button acts once on the current row, which is of code 0 in an empty list.
    const auto button = [](std::function<bool(int)> allowed, QString refusal,
                           std::function<void(const Row&)> action, bool needsRow = false) {
        return [=](const Row& row) {
            const int code = row[USUARI.UsuaCod];
            // Modify and copy ask for a row and do nothing without one. The other buttons go on to
            // the check with code 0, which the removal check turns away even for the
            // administrator.
            if (needsRow && code <= 0)
                return;
            if (!allowed(code))
                refuse(refusal);
            action(row);
        };
    };
    // Adding has no row to check, so it skips the wrapper and tests for the administrator itself,
    // with a warning in place of a refusal.
    list.addAction(
        [permissions] {
            if (!permissions.isAdministrator()) {
                warn("No está autorizado a agregar usuarios");
                return;
            }
            wnewusua(0);
        },
        "Ingresar usuario");
    list.rowAction("modificar", button(administratorOr, dataRefusal, byCode(tusuapa), true))
        .button("modifica.bmp", "Modificar");
    list.rowAction("permisos", button(anyone, {}, byCode(wpermisos)))
        .button("permisos.bmp", "Modificar permisos del usuario");
    list.rowAction("copiar permisos", button(administratorOnly, rightsRefusal, byCode(wcopiapermisos), true))
        .button("copiar.bmp", "Copiar permisos al usuario seleccionado");
    list.rowAction("auditoría", button(administratorOr, auditRefusal, byCode(waudito)))
        .button("audito.bmp", "Ver auditoría del usuario");
    list.rowAction("contraseña", button(administratorOr, passwordRefusal, byCode(pchgpwd)))
        .button("password.bmp", "Cambiar contraseña del usuario");
    list.rowAction("eliminar", button(removal, "No está autorizado a eliminar usuarios",
                                      [](const Row& row) { removeRightsAsked(row, "derechos"); }))
        .button("Eliminar.bmp", "Quitar todos los permisos del usuario");

    // The output chosen is offered again at the next print, for as long as the list is open.
    auto output = std::make_shared<Destination>();
    // The action holds a shared pointer by value, so each print writes to and reads from the same
    // Destination.
    list.listAction(
            "imprimir",
            [output] {
                wsalidareporte("Reporte de Usuarios Definidos", *output);
                // An empty output after the dialog means that none was chosen, and no report is
                // made.
                if (!output->output.isEmpty())
                    rusuarios(output->file, output->format, output->output);
            },
            Reload::No)
        .button("Imprimir.bmp", "Emite reporte de usuarios");
    list.run();
}

} // namespace talmira
