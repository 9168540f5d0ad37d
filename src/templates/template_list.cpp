/*
 * Lists the stored templates and starts the work done on them: editing, taking, checking and
 * copying. Each of these is a small function of the selected row, defined once and then attached
 * to a letter, a button or both. Taking and checking return an error number, which goes through
 * report; editing and copying hand nothing back to the list.
 */
#include "database/tables/templates.h"
#include "forms/list.h"
#include "runtime/errors/errors.h"
#include "templates/programs.h"

namespace talmira {

// The argument is neither read nor changed.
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
        // A copy, because tplantilla takes its code by reference and may not write into the row.
        QString code = row[PLANTILL.TempCod];
        tplantilla(code);
    };
    // A failure has been recorded as the current error, which the list shows as its own.
    const auto report = [](int error) {
        if (error != 0)
            perror("WPlantil", "Trabajar con Plantillas");
    };
    const auto take = [report](const Row& row) {
        OrderKey created;
        int error = 0;
        // The empty context makes an order with no parent, product or object. The new key is
        // dropped, so success is not announced here.
        ptomarplantilla(row[PLANTILL.TempCod], {}, created, error);
        report(error);
    };
    const auto check = [report](const Row& row) {
        CompiledTemplate compiled;
        int error = 0;
        // Checking is compiling and throwing the result away: only the error matters, and no order
        // is made.
        pleerplantilla(row[PLANTILL.TempCod], compiled, error);
        report(error);
    };
    const auto copy = [](const Row& row) {
        QString code = row[PLANTILL.TempCod];
        wcopiaplantilla(code);
    };
    // 1, G and R run the same functions as the row actions below, but reload the list from the top
    // afterwards, while the row actions do not reload. V has no button, so this letter is the one
    // way to check a template.
    list.letterColumn(" Op ", {{u'1', edit}, {u'G', take}, {u'V', check}, {u'R', copy}}, Reload::FromTop);
    list.column(" Plantilla ", PLANTILL.TempCod).helpTopic(327970);
    list.column(" Descripción ", PLANTILL.TempDes);

    list.withoutRow("Debe seleccionar una plantilla");
    list.addAction(
        [] {
            // The empty code leaves the editor's key open, so a new template's code can be typed.
            QString none;
            tplantilla(none);
        },
        "Ingresar Datos", Reload::FromTop);
    list.rowAction("modificar", edit, Reload::No).button("Modifica.bmp", "Modifica el Item Seleccionado");
    list.action("visualizar").button("Ver.bmp", "Ver Información").disabled();
    list.rowAction("generar orden", take, Reload::No).button("generar.bmp", "Generar Orden de Trabajo");
    list.rowAction("copiar", copy, Reload::No).button("Replicar.bmp", "Replicar Plantilla Seleccionada");
    list.action("eliminar").button("Eliminar.bmp", "Eliminar Información").disabled();
    list.action("imprimir").button("reporte.bmp", "Emite Reportes").disabled();
    list.run();
}

} // namespace talmira
