/*
 * Lists the presentation templates and opens tpllapresent to add or modify one, reading the list
 * again from the top afterwards.
 */
#include "database/tables/products.h"
#include "forms/list.h"
#include "products/programs.h"

namespace talmira {

void wpllapresent()
{
    List list({.name = "WPllaPresent",
               .title = "Trabajar con Pllas Presentació",
               .helpTopic = 262799,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda"},
              PLLAPRES);
    list.column(" Código ", PLLAPRES.PresNro).width(5);
    list.column(" Descripción ", PLLAPRES.PresDes);
    // Passes 0, which the editor's key shows as blank, instead of the number of a row.
    list.addAction([] { tpllapresent(0); }, "Ingresar Datos ->F6", Reload::FromTop);
    list.listAction(
            "modificar", [&] { tpllapresent(list.current()[PLLAPRES.PresNro]); }, Reload::FromTop)
        .button("Modifica.bmp", "Modifica el Item Seleccionado");
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    list.idleAction("eliminar", "Eliminar.bmp", "Eliminar Información");
    list.idleAction("imprimir", "reporte.bmp", "Emite Reportes ->F3");
    list.run();
}

} // namespace talmira
