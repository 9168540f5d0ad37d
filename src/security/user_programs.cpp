#include "admin/programs.h"
#include "database/connection.h"
#include "database/query.h"
#include "database/tables/companies.h"
#include "database/tables/security.h"
#include "forms/dialog.h"
#include "forms/list.h"
#include "forms/transaction.h"
#include "runtime/session/passwords.h"
#include "runtime/session/session.h"
#include "runtime/sql/rows_as_seen.h"
#include "runtime/system/prompts.h"
#include "security/programs.h"
#include "security/user_rights.h"

namespace talmira {

namespace {

int firstFreeUserCode()
{
    const auto users =
        from(USUARI).where(USUARI.UsuaCod > administrator).orderBy({USUARI.UsuaCod}).values(USUARI.UsuaCod);
    int code = administrator + 1;
    for (const int taken : users) {
        if (taken != code)
            break;
        ++code;
    }
    return code;
}

} // namespace

void wnewusua(int /*unused*/)
{
    if (!UserRights().isAdministrator()) {
        warn(user_refusals::add);
        return;
    }
    const Variable<int> code(USUARI.UsuaCod.mask());
    const Variable<QString> name(USUARI.UsuaNom.mask());
    const Variable<QString> password(passwordMask());
    Dialog dialog({.name = "WNewUsua", .title = "Nuevo Usuario", .helpTopic = 262264});
    const QString codeTaken = "Ya existe un usuario con ese código";
    const auto refuseTakenName = [&] {
        refuseIf(from(USUARI).where(USUARI.UsuaNom == dialog[name]).exists(),
                 "Ya existe un usuario con ese nombre");
    };
    dialog.field("Código", code).byDefaultFrom(firstFreeUserCode).rule([&] {
        refuseIf(dialog[code] < 2, "El código del usuario debe estar entre 2 y 999");
        refuseIf(find(USUARI, {dialog[code]}).has_value(), codeTaken);
    });
    dialog.field("Nombre", name).upperCase().rule([&] {
        refuseIf(QString(dialog[name]).isEmpty(), "Debe indicar el nombre del usuario");
        refuseTakenName();
    });
    // A user without a password could log in with none.
    dialog.field("Contraseña", password).password().required("Indique una contraseña.");
    // Another station may have added a user with the code or the name since their fields were left: both are
    // checked again as the user confirms, and what was typed stays to be changed.
    dialog.onConfirm([&] {
        refuseTakenName();
        refuseIf(!insertIfNew(USUARI, {{USUARI.UsuaCod, dialog[code]},
                                       {USUARI.UsuaNom, dialog[name]},
                                       {USUARI.UsuaPwd, hashClave(dialog[password])}}),
                 codeTaken);
        commit();
    });
    dialog.run();
}

void tusuapa(int& user)
{
    if (!UserRights().isAdministratorOr(user)) {
        warn(user_refusals::modify);
        return;
    }
    Transaction form({.name = "TUsuaPa", .title = "Datos del Usuario", .helpTopic = 262264}, USUARI);
    form.key("Código", USUARI.UsuaCod);
    // The login finds a user by name, so no two users may share one.
    form.field("Nombre", USUARI.UsuaNom).required("Debe indicar el nombre del usuario").rule([&form] {
        refuseIf(from(USUARI)
                     .where(USUARI.UsuaNom == form[USUARI.UsuaNom] && USUARI.UsuaCod != form[USUARI.UsuaCod])
                     .exists(),
                 "Ya existe un usuario con ese nombre");
    });
    form.field("Correo", USUARI.UsuaMail);
    form.field("Bodega", USUARI.UsuaBode);
    // The password is the business of `pchgpwd` alone, and is never read into this screen.
    form.leaveAlone({USUARI.UsuaPwd});
    form.forOneRecord();
    form.fixMode(Mode::Update);
    form.offerNoDelete();
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(user);
}

void pchgpwd(int& user)
{
    if (!UserRights().isAdministratorOr(user)) {
        warn(user_refusals::password);
        return;
    }
    if (user <= 0)
        return;
    const Variable<QString> password(passwordMask());
    Dialog dialog({.name = "PChgPwd", .title = "Cambiar Contraseña", .helpTopic = 262264});
    dialog.field("Contraseña nueva", password).password().required("Indique una contraseña.");
    dialog.onConfirm([&] {
        update(USUARI, {{USUARI.UsuaPwd, hashClave(dialog[password])}}, USUARI.UsuaCod == user);
        commit();
    });
    dialog.run();
}

void pdelusua(int& user)
{
    if (!UserRights().mayRemoveRightsOf(user)) {
        warn(user_refusals::remove);
        return;
    }
    // The rights go as the user saw them: another station's grant or revoke that this waited for stops it.
    const RowsAsSeen asSeen({{RIGHTS, RIGHTS.UsuaCod == user}});
    if (const auto changed = asSeen.lockUnchanged([&] {
            from(RIGHTS)
                .where(RIGHTS.UsuaCod == user)
                .orderBy({RIGHTS.MenuCod, RIGHTS.MenuOpt})
                .forUpdate()
                .all();
        })) {
        rollback();
        warn(*changed);
        return;
    }
    removeWhere(RIGHTS, RIGHTS.UsuaCod == user);
    commit();
}

void wcopiapermisos(int& user)
{
    if (!UserRights().isAdministrator()) {
        warn(user_refusals::copyRights);
        return;
    }
    int source = 0;
    wselusua(source);
    if (source <= 0 || source == user)
        return;
    for (const Row& right : from(RIGHTS).where(RIGHTS.UsuaCod == source).all())
        insertIfNew(RIGHTS, {{RIGHTS.MenuCod, right[RIGHTS.MenuCod]},
                             {RIGHTS.MenuOpt, right[RIGHTS.MenuOpt]},
                             {RIGHTS.UsuaCod, user}});
    commit();
}

void wselusua(int& user)
{
    Picker picker({.name = "WSelUsua", .title = "Seleccionar Usuario", .helpTopic = 262264},
                  from(USUARI).select({USUARI.UsuaCod, USUARI.UsuaNom}));
    picker.filter("Nombre ::", startsWith(USUARI.UsuaNom)).upperCase();
    picker.column("Código", USUARI.UsuaCod);
    picker.column("Nombre", USUARI.UsuaNom);
    picker.choose(USUARI.UsuaCod, user);
}

void rusuarios(QString& file, QString& format, QString& output)
{
    sendRows("Reporte de Usuarios Definidos", from(USUARI),
             {{"Código", USUARI.UsuaCod}, {"Nombre", USUARI.UsuaNom}, {"Correo", USUARI.UsuaMail}},
             {file, format, output});
}

namespace {

/// The audit lines that a condition picks, newest last.
void showAudit(const QString& name, const QString& title, const Condition& lines)
{
    List list({.name = name, .title = title, .helpTopic = 262264}, from(AUDITO).where(lines));
    list.filter("Fecha >=", atLeast(AUDITO.AudiFecha));
    list.column("Fecha", AUDITO.AudiFecha);
    list.column("Hora", AUDITO.AudiHora);
    list.column("Usuario", AUDITO.UsuaCod);
    list.column("Puesto", AUDITO.LogiWkSt);
    list.column("Texto", AUDITO.AudiTexto);
    list.run();
}

} // namespace

void waudito(int& user)
{
    if (!UserRights().isAdministratorOr(user)) {
        warn(user_refusals::audit);
        return;
    }
    // 0 is no user here, not all of them.
    showAudit("WAudito", "Auditoría del Usuario", AUDITO.UsuaCod == user);
}

// A user other than the administrator sees only his own lines at the station, as from the users' list.
void waudpue(QString& station)
{
    const UserRights rights;
    const Condition atStation = AUDITO.LogiWkSt == station;
    showAudit("WAudPue", "Auditoría del Puesto",
              rights.isAdministrator() ? atStation : atStation && AUDITO.UsuaCod == rights.user);
}

void tlogin(QString& station)
{
    Transaction form({.name = "TLogin", .title = "Puestos de Trabajo", .helpTopic = 262213}, LOGIN);
    form.key("Puesto", LOGIN.LogiWkSt).upperCase().required("Debe indicar el nombre del puesto");
    form.field("Descripción", LOGIN.WkStDesc);
    // 0 leaves the company to be asked for at the station's next login.
    form.field("Núcleo", LOGIN.EmprNro).rule([&form] {
        refuseIf(form[LOGIN.EmprNro] != 0 && !find(EMPRESA, {form[LOGIN.EmprNro]}), "No existe el núcleo");
    });
    // A mobile station is asked for its company at every login; any other keeps that of its first one.
    form.field("Móvil", LOGIN.WkstMovil).checkBox();
    form.leaveAlone({LOGIN.WkstUsua});
    form.offerNoDelete();
    if (!station.isEmpty())
        form.forOneRecord();
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(station);
}

void rpuestos()
{
    Destination destination;
    wsalidareporte("Reporte de Puestos", destination);
    if (destination.output.isEmpty())
        return;
    sendRows("Reporte de Puestos",
             from(LOGIN).leftJoin(USUARI, USUARI.UsuaCod == LOGIN.WkstUsua).orderBy({LOGIN.LogiWkSt}),
             {{"Puesto", LOGIN.LogiWkSt}, {"Descripción", LOGIN.WkStDesc}, {"Usuario", USUARI.UsuaNom}},
             destination);
}

} // namespace talmira
