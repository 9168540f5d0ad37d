/*
 * Two pick lists hand a stage code back through the caller's stage. One searches the stage master
 * within a type; the other lists what is already attached to one specification, in whatever type.
 */
#include "database/tables/specifications.h"
#include "forms/list.h"
#include "specifications/programs.h"

namespace talmira {

void wseletapa(QString& type, QString& stage)
{
    Picker picker({.name = "WSelEtapa", .title = "Seleccionar Etapa"},
                  from(ETAPAS).where(ETAPAS.EtapClas == type));
    picker.filter("Etapa >=", atLeast(ETAPAS.EtapCod));
    picker.filter("Nombre ::", startsWith(ETAPAS.EtapNom));
    picker.reloadOnLeavingFilter();
    picker.column(" Etapa ", ETAPAS.EtapCod);
    picker.column(" Nombre ", ETAPAS.EtapNom);
    picker.choose(ETAPAS.EtapCod, stage);
}

void wseleset(int& specification, QString& stage)
{
    Picker picker({.name = "WSelEsEt", .title = "Seleccionar Etapa de la Especificación"},
                  from(ESPETAP).where(ESPETAP.SpecNro == specification));
    picker.column(" Etapa ", ESPETAP.EtapCod);
    // The name comes from the stage master by the row's stage code, with one lookup for each row.
    picker.column(" Nombre ", chars(30), [](const Row& row) {
        return from(ETAPAS).where(ETAPAS.EtapCod == row[ESPETAP.EtapCod]).value(ETAPAS.EtapNom);
    });
    picker.column(" Secuencia ", ESPETAP.EtapOrden);
    picker.choose(ESPETAP.EtapCod, stage);
}

} // namespace talmira
