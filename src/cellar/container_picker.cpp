/*
 * Lists containers for the user to pick one by number, and can open the editor for a new one. The
 * reload after adding starts again from the top.
 */
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "forms/list.h"

namespace talmira {

void wseldepo(const QString& /*kind*/, qint64& container)
{
    Picker picker({.name = "WSelDepo", .title = "Seleccionar Recipiente"}, DEPOSITO);
    picker.filter("Número >=", atLeast(DEPOSITO.PileNro));
    picker.column(" Número ", DEPOSITO.PileNro);
    picker.column(" Código ", DEPOSITO.PileCod);
    picker.addAction(
        [] {
            // The editor needs a parent for the new container, so a winery is asked for first, and
            // zero opens nothing.
            qint64 winery = 0;
            wselbodobj(winery);
            if (winery)
                precipiente(0, winery, u'D');
        },
        "Ingresar Datos", Reload::FromTop);
    picker.choose(DEPOSITO.PileNro, container);
}

} // namespace talmira
