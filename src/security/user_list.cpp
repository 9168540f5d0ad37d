#include "admin/programs.h"
#include "database/query.h"
#include "database/tables/companies.h"
#include "database/tables/security.h"
#include "forms/list.h"
#include "runtime/session/session.h"
#include "runtime/system/prompts.h"
#include "security/programs.h"
#include "security/user_rights.h"

namespace talmira {

namespace {

QString companyName()
{
    const auto company = find(EMPRESA, {currentCompany()});
    return company ? QString((*company)[EMPRESA.EmprNom]) : QString();
}

void removeRightsAsked(const Row& row, const QString& word)
{
    const QString question =
        "Está seguro que desea quitar todos los " + word + " al usuario " + QString(row[USUARI.UsuaNom]);
    if (askOrCancel(question, companyName(), Answer::No) == Answer::Yes) {
        int code = row[USUARI.UsuaCod];
        pdelusua(code);
    }
}

/// One right on a user's row, which the list offers twice: as a letter of its Op column and as a button.
struct RowRight {
    QChar letter;
    QString caption;
    QString picture;
    QString tip;
    std::function<bool(int)> allowed;
    QString refusal;
    std::function<void(const Row&)> action;
    bool needsRow = false; ///< The button does nothing on the row of code 0 of an empty list.
    /// Where the letter says and does otherwise than the button.
    QString letterRefusal = {};
    std::function<void(const Row&)> letterAction = {};
};

std::vector<RowRight> rowRights(const UserRights& permissions)
{
    const auto anyone = [](int) { return true; };
    const auto administratorOr = [permissions](int row) { return permissions.isAdministratorOr(row); };
    const auto administratorOnly = [permissions](int) { return permissions.isAdministrator(); };
    const auto byCode = [](void (*program)(int&)) {
        return [program](const Row& row) {
            int code = row[USUARI.UsuaCod];
            program(code);
        };
    };
    return {
        {u'1', "modificar", "modifica.bmp", "Modificar", administratorOr, user_refusals::modify,
         byCode(tusuapa), true},
        {u'P', "permisos", "permisos.bmp", "Modificar permisos del usuario", anyone, {}, byCode(wpermisos)},
        {u'C', "copiar permisos", "copiar.bmp", "Copiar permisos al usuario seleccionado", administratorOnly,
         user_refusals::copyRights, byCode(wcopiapermisos), true},
        {u'A', "auditoría", "audito.bmp", "Ver auditoría del usuario", administratorOr, user_refusals::audit,
         byCode(waudito)},
        {u'W', "contraseña", "password.bmp", "Cambiar contraseña del usuario", administratorOr,
         user_refusals::password, byCode(pchgpwd)},
        {u'E', "eliminar", "Eliminar.bmp", "Quitar todos los permisos del usuario",
         [permissions](int row) { return permissions.mayRemoveRightsOf(row); }, user_refusals::remove,
         [](const Row& row) { removeRightsAsked(row, "derechos"); }, false,
         "No está autorizado a quitar permisos a usuarios",
         [](const Row& row) { removeRightsAsked(row, "permisos"); }},
    };
}

/// A letter refuses whatever row it is typed on, as a button does not.
List::RowHook asLetter(const RowRight& right)
{
    return [right](const Row& row) {
        refuseIf(!right.allowed(row[USUARI.UsuaCod]),
                 right.letterRefusal.isEmpty() ? right.refusal : right.letterRefusal);
        (right.letterAction ? right.letterAction : right.action)(row);
    };
}

List::RowHook asButton(const RowRight& right)
{
    return [right](const Row& row) {
        const int code = row[USUARI.UsuaCod];
        if (right.needsRow && code <= 0)
            return;
        if (!right.allowed(code))
            refuse(right.refusal);
        right.action(row);
    };
}

} // namespace

void wusuarios()
{
    const UserRights permissions;
    Query users = from(USUARI).select({USUARI.UsuaCod, USUARI.UsuaNom}).fastFirstRows();
    List list(
        {.name = "WUsuarios", .title = "Trabajar con Usuarios", .helpTopic = 262264, .folder = Folder::Shown},
        users);
    list.filter("Código >=", atLeast(USUARI.UsuaCod));
    list.filter("Nombre ::", startsWith(USUARI.UsuaNom)).upperCase();
    list.reloadOnLeavingFilter();
    list.fillsAPageAtATime(); // each row looks up its station
    list.takeTheEmptyRow();   // the user of code 0: each right says what it does with him

    const std::vector<RowRight> rights = rowRights(permissions);
    list.lettersStopAtARefusal();
    std::map<QChar, List::RowHook> letters;
    for (const RowRight& right : rights)
        letters[right.letter] = asLetter(right);
    list.letterColumn("Op", std::move(letters), Reload::FromTop);
    list.column("Código", USUARI.UsuaCod);
    list.column("Nombre", USUARI.UsuaNom);
    // One keyed read per user rather than a join, so that a user logged on at two stations makes one row.
    list.column("Puesto", chars(30), [](const Row& row) -> Value {
        const int user = row[USUARI.UsuaCod];
        const auto station = from(LOGIN).where(LOGIN.WkstUsua == user).first();
        return station ? (*station)[LOGIN.WkStDesc] : QString();
    });

    list.addAction(
        [permissions] {
            if (!permissions.isAdministrator()) {
                warn(user_refusals::add);
                return;
            }
            wnewusua(0);
        },
        "Ingresar usuario", Reload::FromTop);
    for (const RowRight& right : rights)
        list.rowAction(right.caption, asButton(right), Reload::No).button(right.picture, right.tip);

    // The output chosen is offered again at the next print, for as long as the list is open.
    auto output = std::make_shared<Destination>();
    list.listAction(
            "imprimir",
            [output] {
                wsalidareporte("Reporte de Usuarios Definidos", *output);
                if (!output->output.isEmpty())
                    rusuarios(output->file, output->format, output->output);
            },
            Reload::No)
        .button("Imprimir.bmp", "Emite reporte de usuarios");
    list.run();
}

} // namespace talmira
