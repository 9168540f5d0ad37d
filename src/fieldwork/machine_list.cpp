/*
 * Lists the machines, filtered by code and description, and opens tmaquinas to insert, update or
 * delete one.
 */
#include "database/tables/fieldwork.h"
#include "fieldwork/editor_actions.h"
#include "fieldwork/programs.h"

namespace talmira {

void wmaquinas()
{
    List list({.name = "WMaquinas",
               .title = "Mantenimiento de máquinas",
               .helpTopic = 262734,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda"},
              MAQUINAS);
    list.filter("Código >=", atLeast(MAQUINAS.MqCod));
    list.filter("Descripción ::", startsWith(MAQUINAS.MqDsc));

    const auto modify = [](const Row& row) { tmaquinas(row[MAQUINAS.MqCod], Mode::Update); };
    // A 1 in a row's Op column makes the same call as the "modificar" action that offerEditor adds
    // below, and likewise keeps the position on reload.
    list.letterColumn(" Op ", {{u'1', modify}}, Reload::KeepingPosition);
    list.column(" Código ", MAQUINAS.MqCod);
    list.column(" Descripción ", MAQUINAS.MqDsc);
    list.column(" Coste/Hora ", MAQUINAS.MqCostHora);

    offerEditor(list, MAQUINAS.MqCod, tmaquinas, "Debe seleccionar una máquina");
    list.run();
}

} // namespace talmira
