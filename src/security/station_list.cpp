/*
 * Runs the list of stations and keeps the record of which user is at which station. The list hands
 * a row's station name to tlogin or waudpue, whether a letter or a button asks for it. markStation
 * and leaveStation write the user code that the list's last column turns into a name; neither
 * commits, so their changes stay in the caller's transaction.
 */
#include "database/query.h"
#include "database/tables/security.h"
#include "forms/list.h"
#include "security/programs.h"
#include "values/text.h"

namespace talmira {

void wpuestos(QString& /*unused*/)
{
    List list(
        {.name = "WPuestos", .title = "Trabajar con Puestos", .helpTopic = 262213, .folder = Folder::Shown},
        from(LOGIN).select({LOGIN.LogiWkSt, LOGIN.WkStDesc, LOGIN.WkstUsua}).fastFirstRows());
    list.filter("Nombre ::", startsWith(LOGIN.WkStDesc));
    list.reloadOnLeavingFilter();
    list.fillsAPageAtATime();
    list.takeTheEmptyRow(); // the programs are given an empty station's name

    const auto byName = [](void (*program)(QString&)) {
        return [program](const Row& row) {
            // A local copy, because the programs take a QString& and the row is const.
            QString station = row[LOGIN.LogiWkSt];
            program(station);
        };
    };
    // Every letter but 1 and 2 says so, row by row.
    std::map<QChar, List::RowHook> letters;
    // The refusal is stored under all 36 characters first; the assignments below replace it for 1
    // and 2, so they must stay after the loop.
    for (const QChar other : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        letters[other] = [](const Row&) { refuse("Opción Desconocida"); };
    letters[u'1'] = byName(tlogin);
    letters[u'2'] = byName(waudpue);
    list.letterColumn("Op.", letters, Reload::FromTop);
    list.column("Puesto", LOGIN.LogiWkSt);
    list.column("Descripción", LOGIN.WkStDesc);
    // One keyed read per station: a user code that names nobody leaves the cell empty.
    list.column("Usuario", USUARI.UsuaNom.mask(), [](const Row& row) -> Value {
        const int user = row[LOGIN.WkstUsua];
        const auto found = find(USUARI, {user});
        return found ? (*found)[USUARI.UsuaNom] : QString();
    });
    // The Usuario cell reads this code from the row, though no column shows it.
    list.carry({LOGIN.WkstUsua});

    list.addAction(
        [] {
            QString none;
            tlogin(none);
        },
        "Ingresar puesto ( F6)", Reload::FromTop);
    list.rowAction("modificar", byName(tlogin), Reload::No)
        .button("Modifica.bmp", "1 = Modificar el puesto seleccionado");
    list.rowAction("visualizar", byName(waudpue), Reload::No).button("Ver.bmp", "2 = Ver auditoría");
    list.idleAction("eliminar", "Eliminar.bmp", "Eliminar información");
    list.listAction("imprimir", rpuestos, Reload::No).button("reporte.bmp", "Emite Reportes");
    // F2 shows or hides the program's name and then prints; the menu's "panel id on/off" only does the first.
    list.action(Actions::programName).key({});
    list.action("ID_NAME_AND_PRINT").key("F2").does([&list] {
        list.dispatch(Actions::programName);
        list.dispatch("imprimir");
    });
    list.run();
}

void markStation(const QString& station, int user, int company, const QString& description)
{
    // A known station keeps its description and takes whatever user is given, 0 included. An
    // unknown one is added only for a positive user and a name that is not blank.
    if (findForUpdate(LOGIN, {station})) {
        update(LOGIN, {{LOGIN.WkstUsua, user}, {LOGIN.EmprNro, company}}, LOGIN.LogiWkSt == station);
    } else if (user > 0 && !isBlank(station)) {
        insertIfNew(LOGIN, {{LOGIN.LogiWkSt, station},
                            {LOGIN.WkStDesc, description},
                            {LOGIN.WkstUsua, user},
                            {LOGIN.EmprNro, company}});
    }
}

int leaveStation(const QString& station)
{
    const auto row = findForUpdate(LOGIN, {station});
    if (!row)
        return 0;
    update(LOGIN, {{LOGIN.WkstUsua, 0}}, LOGIN.LogiWkSt == station);
    // The row was read before the update, so this is the user who was there, not the 0 just
    // written.
    return (*row)[LOGIN.WkstUsua];
}

} // namespace talmira
