/*
 * Shows the stock movements of one date, today at first, in order of number. Each row can open
 * viewers on its product, container or lot, which go through `viewInRow`: it copies the column's
 * value, lets the viewer work on the copy and puts the result back in the displayed row. The unit
 * symbol is not read from the table but worked out for each row.
 */
#include "cellar/programs.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "forms/list.h"
#include "products/programs.h"
#include "stock/programs.h"
#include "values/dates.h"

namespace talmira {

namespace {

/// Quantities are read as the cellar writes them: two decimals, without thousands points.
Mask quantityMask()
{
    Mask mask = digits(8, 2).withSign();
    mask.grouping = false;
    return mask;
}

/// Runs a viewer on one column of the current row and shows, in that row only, what the viewer left in its
/// argument; STOCK keeps its own value.
template <typename T>
void viewInRow(List& list, const Expression<T>& column, const std::function<void(T&)>& viewer)
{
    // Comes before the viewer is called, so that a row without a positive movement number never
    // opens one.
    refuseIf(list.current()[STOCK.stkmNro] <= 0, "Debe seleccionar un movimiento.");
    // The viewer takes its argument by reference and may change it, hence a copy.
    T value = list.current()[column];
    viewer(value);
    list.listing().set(column, value);
}

} // namespace

void wstock()
{
    List list({.name = "WStock",
               .title = "Movimientos de stock",
               .helpTopic = 262822,
               .userTip = "Nombre de Usuario para Orvenda"},
              from(STOCK).fastFirstRows().orderBy({STOCK.stkmNro}));
    // Given as a function, so the date is worked out when the default is needed rather than fixed
    // while the list is built.
    list.filter("Fecha =", equalTo(STOCK.stkmFech)).byDefaultFrom([] { return Value(today()); });
    list.reloadOnLeavingFilter();
    list.fillsAPageAtATime();

    list.column("Número", STOCK.stkmNro);
    list.column("Tipo", STOCK.stkmTipo);
    list.column("Producto", STOCK.stkmProd).upperCase();
    list.column("Referencia", STOCK.stkmRef).upperCase();
    list.column("Depósito", STOCK.stkmDepo);
    list.column("Cantidad", STOCK.stkmCant).mask(quantityMask());
    // The column has no title and stands right after the quantity, so that the symbol reads as its
    // unit.
    list.column({}, chars(6), [](const Row& movement) {
        QString symbol;
        pgetsimbolo(movement[STOCK.stkmMed], symbol);
        return symbol;
    });
    list.column("Lote", STOCK.stkmLote);
    // Neither column is shown, but the symbol column reads `stkmMed` from the row and the date
    // filter works on `stkmFech`.
    list.carry({STOCK.stkmFech, STOCK.stkmMed});

    list.action(Actions::confirm).tip("Procesar columna de acceso rápido (Op)");
    list.action(Actions::leave).tip("Vuelve al Diálogo Anterior");
    list.action(Actions::refresh).tip("Refrescar Pantalla");
    list.disabledAddAction("Ingresar Datos ->F6", Reload::KeepingPosition);
    list.listAction(
            "eliminar", [] {}, Reload::KeepingPosition)
        .button("Eliminar.bmp", "Eliminar Información")
        .buttonDisabled();
    list.listAction(
            "modificar", [] {}, Reload::KeepingPosition)
        .button("modifica.bmp", "Modifica el item seleccionado (1)")
        .buttonDisabled();
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    list.idleAction("imprimir", "Imprimir.bmp", "Emite Reportes ->F3");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");

    list.withoutRow("Debe seleccionar un movimiento.");
    // The type is spelled out because the compiler cannot deduce it from a plain function passed
    // as a `std::function`. It must match the viewer's parameter: text for the product, `qint64`
    // for container and lot. The rows are not reloaded, as that would bring back the value in
    // STOCK over the one just shown.
    list.rowAction(
            "ver producto", [&list](const Row&) { viewInRow<QString>(list, STOCK.stkmProd, pverproducto); },
            Reload::No)
        .captionedButton("Ver producto", "Ver información del producto seleccionado");
    list.rowAction(
            "ver depósito", [&list](const Row&) { viewInRow<qint64>(list, STOCK.stkmDepo, wverobjeto); },
            Reload::No)
        .captionedButton("Ver depósito", "Ver información del depósito seleccionado");
    list.rowAction(
            "ver lote", [&list](const Row&) { viewInRow<qint64>(list, STOCK.stkmLote, wverlote); },
            Reload::No)
        .captionedButton("Ver lote", "Ver información del lote seleccionado");
    list.rowAction(
            "explorar",
            [&list](const Row&) {
                // `pexplorarlote` takes a second argument, so a lambda fixes it and leaves the
                // one-argument form that `viewInRow` expects.
                viewInRow<qint64>(list, STOCK.stkmLote, [](qint64& lot) { pexplorarlote(lot, u'P'); });
            },
            Reload::No)
        .captionedButton("Explorar lote", "Explorar el lote seleccionado");
    list.run();
}

} // namespace talmira
