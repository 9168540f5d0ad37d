#include "vineyard/common.h"

namespace talmira {

void wcuadros(int grower)
{
    const QString word = growerWord();
    List list({.name = "WCuadros",
               .title = "Mantenimiento de parcelas",
               .helpTopic = 262460,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda"},
              plotsWithGrowers());
    list.filter(word, equalOrAll(CUADROS.VitiNro)).byDefault(grower).promptAfresh(wselviti);
    list.filter("Parcela ::", startsWith(CUADROS.CuadDes));
    addPlotStatusFilter(list);
    list.reloadOnLeavingFilter();

    const auto modify = [](const Row& row) { tcuadros(row[CUADROS.VitiNro], row[CUADROS.CuadNro]); };
    list.letterColumn(" Op ", {{u'1', modify}}, Reload::KeepingPosition);
    list.column(" Parcela ", CUADROS.CuadNro);
    list.column(" Nombre ", CUADROS.CuadDes);
    list.column(" Superficie (Ha) ", CUADROS.CuadSup);
    list.column(" Plantas ", CUADROS.CuadPlnts);
    list.carry({VITICU.VitiNom});
    list.describeRow([&](const Row& row) {
        return word.trimmed() + ":  " + rightAligned(row[CUADROS.VitiNro], 9) + " - " + row[VITICU.VitiNom];
    });

    const auto absent = [](const char* program) { return [program](const Row&) { notInstalled(program); }; };
    list.action(Actions::confirm).tip("Procesar columna de acceso rápido (Op)");
    list.withoutRow("Debe seleccionar una parcela.");
    list.action(Actions::prompt).entry("elegir").button("elegir.bmp", "Seleccionar ->F4");
    list.addAction([&] { tcuadros(list[CUADROS.VitiNro], 0); }, "Ingresar Datos ->F6",
                   Reload::KeepingPosition);
    list.rowAction("modificar", modify, Reload::KeepingPosition)
        .button("modifica.bmp", "Modifica el item seleccionado (1)");
    list.rowAction("visualizar", absent("wcuaviaj"), Reload::No).button("Ver.bmp", "Ver Información");
    list.idleAction("eliminar", "Eliminar.bmp", "Eliminar Información");
    list.idleAction("imprimir", "Imprimir.bmp", "Emite Reportes ->F3");
    list.rowAction("precios", absent("wcuadcost"), Reload::No)
        .button("precios.bmp", "Precios de compra por bancales de la parcela");
    const auto samples = [](const Row& row) {
        vineyardLinks().plotSamples(row[CUADROS.VitiNro], row[CUADROS.CuadNro]);
    };
    list.rowAction("muestras", samples, Reload::No).button("muestra", "Muestras de Maduración");
    list.rowAction("operaciones", absent("wpartesparc"), Reload::No).button("faena", "Operaciones");
    list.rowAction("campanias", absent("tcuadcamp"), Reload::No).button("calendario", "Campañas");
    list.run();
}

} // namespace talmira
