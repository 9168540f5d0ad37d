/*
 * Shows the login dialog and decides who gets in. The station's LOGIN row settles which company is
 * proposed and whether it can be changed; the confirm handler then looks the name up, checks the
 * password and has plogin record the login. The outcome goes back through the three reference
 * parameters.
 */
#include "database/tables/companies.h"
#include "database/tables/security.h"
#include "forms/dialog.h"
#include "runtime/session/passwords.h"
#include "runtime/system/files.h"
#include "shell/login/station_key.h"
#include "shell/programs.h"

namespace talmira {

namespace {

// The choice's value is the company number, which is what the field yields, while the list shows
// and sorts by name.
std::vector<Choice> companyChoices()
{
    std::vector<Choice> choices;
    for (const Row& company : from(EMPRESA).orderBy({EMPRESA.EmprNom}).all())
        choices.push_back({company[EMPRESA.EmprNro], company[EMPRESA.EmprNom]});
    return choices;
}

void borvenda(Dialog& dialog)
{
    dialog.action(Actions::programName).entry({}).key({});
    dialog.action("ID_ABOUT").entry("Acerca de Orvenda Talmira", Action::Menu::Help).does([] {
        inform("Orvenda Talmira " + xGetVersion() + '\n' + banner, "Acerca de Orvenda Talmira");
    });
}

} // namespace

void wloginx(int& user, int& company, LoginResult& result)
{
    // A station without a LOGIN row goes on with an empty one, so a first login from a new machine
    // needs no preparation.
    const Row station = find(LOGIN, {stationKey()}).value_or(Row(LOGIN));
    // The company is open to choice at a station marked "S" or one that has none yet; elsewhere
    // the field is read-only and keeps the station's own.
    const bool asksCompany = station[LOGIN.WkstMovil] == "S" || station[LOGIN.EmprNro] == 0;
    const Variable<QString> password(passwordMask());

    Dialog dialog({.name = "WLoginX",
                   .title = "Entrada de usuario",
                   .helpTopic = 262827,
                   .band = Band::Station,
                   .picture = "copa6.bmp",
                   .banner = banner,
                   .placement = Placement::WholeScreen});
    dialog.heading("Entrada de usuario");
    dialog.field("Usuario", USUARI.UsuaNom).width(24).byDefault(networkUserName().toUpper());
    dialog.field("Contraseña", password).password().width(24);
    // A station without a company proposes number 1: a stored 0 becomes 1, a stored 3 stays 3.
    dialog.field("Núcleo", EMPRESA.EmprNro)
        .choices(companyChoices())
        .byDefault(std::max(station[LOGIN.EmprNro], 1))
        .readOnly(!asksCompany)
        .width(24);
    dialog.confirmOnLeaving(password);
    dialog.onOpen([&] { dialog.setStatus("Reconocimiento de usuario"); });
    borvenda(dialog);

    // Set before the dialog runs, so leaving without a password check reports Left; user and
    // company then keep the caller's values.
    result = LoginResult::Left;
    dialog.onConfirm([&] {
        // Where the company can be chosen, confirming from the name field is refused with an empty
        // text, so the user has to move on to another field first.
        refuseIf(asksCompany && dialog.isAt(USUARI.UsuaNom), {});
        const QString name = dialog[USUARI.UsuaNom];
        // Several users may share a name, and the password tells them apart. With codes 4 and 9
        // under one name, the password of 9 logs in 9; a password that fits neither reports user
        // 4, the lowest code, with WrongPassword.
        auto named = from(USUARI).where(USUARI.UsuaNom == name).orderBy({USUARI.UsuaCod}).all();
        std::erase_if(
            named, [&](const Row& row) { return row[USUARI.UsuaNom] != name; }); // a server may ignore case
        // The code below takes named.front(), so it must not be reached with an empty list.
        if (named.empty()) {
            dialog.pointAt(USUARI.UsuaNom);
            refuse("Usuario Desconocido");
        }

        const auto match = std::ranges::find_if(
            named, [&](const Row& row) { return verificaClave(dialog[password], row[USUARI.UsuaPwd]); });
        user = (match != named.end() ? *match : named.front())[USUARI.UsuaCod];
        company = dialog[EMPRESA.EmprNro];
        if (match == named.end()) {
            result = LoginResult::WrongPassword;
            warn("Contraseña Incorrecta");
            return;
        }
        // Recorded while the dialog is still on screen: a station that must wait for the file, which another
        // station's open work holds, says so here and can give up, and then try again.
        plogin(user, company);
        // Only once plogin has returned: if it throws, result keeps its earlier value, although
        // user and company are already set.
        result = LoginResult::Accepted;
    });
    dialog.run();
}

} // namespace talmira
