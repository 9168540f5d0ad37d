#include "admin/programs.h"
#include "database/tables/security.h"
#include "forms/list.h"
#include "runtime/session/session.h"
#include "values/dates.h"

namespace talmira {

void waudgral()
{
    List list(
        {.name = "WAudGral", .title = "Auditoría General", .helpTopic = 262153, .folder = Folder::Shown},
        from(AUDITO)
            .leftJoin(USUARI, USUARI.UsuaCod == AUDITO.UsuaCod)
            .orderBy({AUDITO.AudiFecha, AUDITO.AudiHora})
            .fastFirstRows());
    // The hour is a bound on every day from the date on, compared as text as it is stored.
    list.filter("Fecha >=", atLeast(AUDITO.AudiFecha)).byDefault(today());
    list.filter("Hora >=", atLeast(AUDITO.AudiHora));
    list.filter("Puesto ::", startsWith(AUDITO.LogiWkSt));
    list.filter("Texto  ::", startsWith(AUDITO.AudiTexto));
    // The trail can be long: it is read when the user reaches the grid, not on every filter left.
    list.startEmpty();

    list.column(" Fecha ", AUDITO.AudiFecha);
    list.column(" Hora ", AUDITO.AudiHora);
    list.column(" Puesto ", AUDITO.LogiWkSt);
    list.column(" Evento ", AUDITO.AudiTexto);
    list.column(" Usuario ", USUARI.UsuaNom);
    list.carry({AUDITO.UsuaCod});

    list.idleAction("agregar", "Agregar.bmp", "Ingresar Datos");
    list.idleAction("modificar", "Modifica.bmp", "Modifica el Item Seleccionado");
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    // No audit line is ever removed; the administrator only sees where it would be.
    Action& erase = list.idleAction("eliminar", "Eliminar.bmp", "Eliminar Auditoría");
    if (currentUser() > 1)
        erase.withoutButton();
    list.listAction("imprimir", wrepaudi, Reload::No).button("reporte.bmp", "Emite Reportes").key("F3");
    list.run();
}

} // namespace talmira
