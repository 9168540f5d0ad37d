#include "database/tables/templates.h"
#include "forms/list.h"
#include "templates/programs.h"

namespace talmira {

void wplantil(QString& /*code*/)
{
    List list({.name = "WPlantil",
               .title = "Trabajar con Plantillas",
               .helpTopic = 262383,
               .dialogWord = "Diálogo"},
              PLANTILL);
    list.filter("Plantilla >=", atLeast(PLANTILL.TempCod));
    list.filter("Descripción ::", startsWith(PLANTILL.TempDes));
    list.reloadOnLeavingFilter();

    const auto edit = [](const Row& row) {
        QString code = row[PLANTILL.TempCod];
        tplantilla(code);
    };
    list.letterColumn(" Op ", {{u'1', edit}});
    list.column(" Plantilla ", PLANTILL.TempCod).helpTopic(327970);
    list.column(" Descripción ", PLANTILL.TempDes);

    list.withoutRow("Debe seleccionar una plantilla");
    list.addAction([] {
        QString none;
        tplantilla(none);
    });
    list.rowAction("modificar", edit).button("Modifica.bmp", "Modifica el Item Seleccionado");
    list.action("visualizar").button("Ver.bmp", "Ver Información").disabled();
    list.action("eliminar").button("Eliminar.bmp", "Eliminar Información").disabled();
    list.action("imprimir").button("reporte.bmp", "Emite Reportes").disabled();
    list.run();
}

} // namespace talmira
