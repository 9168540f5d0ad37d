#include "database/tables/fieldwork.h"
#include "fieldwork/programs.h"
#include "forms/list.h"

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
    list.letterColumn(" Op ", {{u'1', modify}}, Reload::KeepingPosition);
    list.column(" Código ", MAQUINAS.MqCod);
    list.column(" Descripción ", MAQUINAS.MqDsc);
    list.column(" Coste/Hora ", MAQUINAS.MqCostHora);

    list.action(Actions::confirm).tip("Modifica el Item Seleccionado");
    list.withoutRow("Debe seleccionar una máquina");
    list.addAction([] { tmaquinas(0, Mode::Insert); }, "Ingresar Datos ->F6", Reload::KeepingPosition);
    // A machine numbered 0 cannot be handed to the editor, which would take it for a new one.
    const auto withMachine = [](Mode mode) {
        return [mode](const Row& row) {
            if (row[MAQUINAS.MqCod] <= 0)
                refuse("Debe seleccionar una máquina");
            tmaquinas(row[MAQUINAS.MqCod], mode);
        };
    };
    list.rowAction("eliminar", withMachine(Mode::Delete), Reload::FromTop)
        .button("Eliminar.bmp", "Eliminar Información");
    list.rowAction("modificar", withMachine(Mode::Update), Reload::KeepingPosition)
        .button("modifica.bmp", "Modificar");
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");
    list.idleAction("imprimir", "Imprimir.bmp", "Emite Reportes ->F3");
    list.run();
}

} // namespace talmira
