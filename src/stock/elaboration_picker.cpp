/*
 * A pick list over the lots of one company returns a vintage and a product together.
 */
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "forms/list.h"
#include "stock/programs.h"

namespace talmira {

void wselelab(int company, int& vintage, QString& product)
{
    Picker picker(
        {.name = "WSelElab", .title = "Seleccionar Elaboración", .helpTopic = 262894},
        from(LOTES).join(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro).where(LOTES.EmprNro == company));
    // The filter is a lower bound: given vintage 2015 the list opens at 2015 and later, given 0 at
    // the current year.
    picker.filter("Fecha  >=", atLeast(LOTES.ElabFch)).byDefault(vintage != 0 ? vintage : today().year());
    picker.filter("Nro       ::", startsWith(LOTES.ElabNro));
    picker.filter("Nombre ::", startsWith(PRODUCTO.ElabNom));
    picker.reloadOnLeavingFilter();
    picker.column(" Fecha ", LOTES.ElabFch);
    picker.column(" Código de producto ", LOTES.ElabNro);
    picker.column(" Descripción de Elaboración ", PRODUCTO.ElabNom);
    picker.disabledAddAction("Ingresar Datos", Reload::FromTop);
    // When no row is chosen, both outputs keep what the caller passed.
    if (const auto row = picker.choose()) {
        vintage = (*row)[LOTES.ElabFch];
        product = (*row)[LOTES.ElabNro];
    }
}

} // namespace talmira
