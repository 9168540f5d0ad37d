/*
 * Shows growers with their groups, filtered by number, status, name or INV number, and hands the
 * chosen number to `grower`.
 */
#include "vineyard/common.h"

namespace talmira {

void wselviti(int& grower)
{
    const QString group = groupWord();
    Picker picker({.name = "WSelViti", .title = "Seleccionar " + group, .helpTopic = 262261},
                  growersWithGroups());
    picker.filter(group + " >=", atLeast(VITICU.VitiNro));
    picker.statusFilter("Ver", VITICU.VitiBaja);
    picker.filter("Nombre ::", startsWith(VITICU.VitiNom));
    picker.filter("INV ::", startsWith(VITICU.VitInv));
    picker.column(growerWord(), VITICU.VitiNro);
    picker.column(" Nombre ", VITICU.VitiNom);
    picker.column(" Numero INV ", VITICU.VitInv);
    picker.column(" Grupo ", VITICU.GrpVitiNro);
    picker.column(" Nombre Grupo ", GRPVITI.GrpVitiNom);
    picker.fillsAPageAtATime();
    // A grower can be added without leaving the picker; 0 opens the editor on no particular one,
    // and the reload then starts from the top.
    picker.addAction([] { tviticu(0); }, "Ingresar Datos", Reload::FromTop);
    picker.choose(VITICU.VitiNro, grower);
}

} // namespace talmira
