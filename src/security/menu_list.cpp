/*
 * Lists the menus behind two filters and leads to their editors: tmenus3 for the row at hand,
 * tmenus2 for a new menu. The letter column and the modify button share one edit function, but
 * they differ in the reload that follows and in how they treat menu 0.
 */
#include "database/tables/security.h"
#include "forms/list.h"
#include "security/programs.h"

namespace talmira {

void wmenus(int& /*unused*/)
{
    List list({.name = "WMenus",
               .title = "Trabajar con Menus",
               .helpTopic = 262198,
               .dialogWord = "Diálogo",
               .folder = Folder::Shown},
              DAXMEN);
    list.filter("Código >=", atLeast(DAXMEN.MenuCod));
    list.filter("Nombre : :", startsWith(DAXMEN.MenuNom));
    list.reloadOnLeavingFilter();

    const auto edit = [](const Row& row) {
        // tmenus3 takes a non-const reference, so the code needs a variable of its own.
        int menu = row[DAXMEN.MenuCod];
        tmenus3(menu);
    };
    list.letterColumn(" Op. ", {{u'1', edit}}, Reload::FromTop);
    list.column(" Menú ", DAXMEN.MenuCod);
    list.column(" Nombre de Menú ", DAXMEN.MenuNom);

    list.withoutRow("Debe seleccionar un menú");
    list.addAction(
        [] {
            // Only there to bind to the reference parameter; tmenus2 opens its editor with 0
            // whatever this holds.
            int none = 0;
            tmenus2(none);
        },
        "Agregar Menú", Reload::FromTop);
    // Menu 0 is the root of the rights tree, which the letter still opens but this button does not.
    list.rowAction(
            "modificar",
            [edit](const Row& row) {
                refuseIf(row[DAXMEN.MenuCod] == 0, "Debe seleccionar un menú");
                edit(row);
            },
            Reload::No)
        .button("Modifica.bmp", "Modifica el Item Seleccionado");
    // This button and the next are declared disabled and have no function attached.
    list.action("visualizar").button("Ver.bmp", "Visualizar").disabled();
    list.action("eliminar").button("Eliminar.bmp", "Eliminar Información").disabled();
    list.listAction("imprimir", rmenus, Reload::No).button("reporte.bmp", "Emite Reportes");
    list.run();
}

} // namespace talmira
