/*
 * Lists growers with their groups and leads from a row to the editor or to the grower's plots.
 * Filters and columns are declared first, then the actions, and `run` comes last. Row actions take
 * the grower's number from the row handed to them.
 */
#include "vineyard/common.h"

namespace talmira {

void wviticu()
{
    const QString word = growerWord();
    List list(
        {.name = "WViticu",
         .title = word.startsWith("Viti") ? "Mantenimiento de Viticultores" : "Mantenimiento de Viñedos",
         .helpTopic = 262269,
         .dialogWord = "Diálogo",
         .userTip = "Nombre de Usuario para Orvenda"},
        growersWithGroups());
    list.filter(word + " >=", atLeast(VITICU.VitiNro));
    list.statusFilter("Ver", VITICU.VitiBaja);
    list.filter("Nombre ::", startsWith(VITICU.VitiNom));

    // Shared by the letter 1 in the Op column and the "modificar" button, which differ only in how
    // the list reloads afterwards.
    const auto modify = [](const Row& row) { tviticu(row[VITICU.VitiNro]); };
    list.letterColumn(" Op ", {{u'1', modify}}, Reload::KeepingPosition);
    // What is typed in the other cells stays in the row on the screen, and the actions take the row as it
    // then stands, until the next load.
    list.column(word, VITICU.VitiNro).readOnly(false);
    list.column(" Nombre ", VITICU.VitiNom).readOnly(false);
    list.column(groupWord(), VITICU.GrpVitiNro).readOnly(false);
    list.column(" Nombre Grupo ", GRPVITI.GrpVitiNom).readOnly(false);
    list.confirmOnEnterIn(GRPVITI.GrpVitiNom);

    list.action(Actions::confirm).tip("Procesar columna de acceso rápido (Op)");
    list.withoutRow("Debe seleccionar un " + word);
    list.addAction([] { tviticu(0); }, "Ingresar Datos ->F6", Reload::KeepingPosition);
    // No column here comes from the plots, so the list is not reloaded on return.
    list.rowAction(
            "parcelas", [](const Row& row) { wcuadros(row[VITICU.VitiNro]); }, Reload::No)
        .button("parcelas.bmp", "Mantenimiento de parcelas del " + word);
    list.rowAction("modificar", modify, Reload::FromTop)
        .button("modifica.bmp", "Modifica el item seleccionado (1)");
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    list.idleAction("eliminar", "Eliminar.bmp", "Eliminar Información");
    list.idleAction("imprimir", "Imprimir.bmp", "Emite Reportes ->F3");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");
    // The row is ignored, as this only reports the program as not installed, and there is nothing
    // to reload.
    list.rowAction(
            "precios", [](const Row&) { notInstalled("wcuadcost"); }, Reload::No)
        .button("precios.bmp", "Precios de compra por bancales del " + word);
    list.run();
}

} // namespace talmira
