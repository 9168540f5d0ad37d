/*
 * Builds the read-only lists of lots, stock movements, stock totals and containers. Each function
 * describes a query and its columns to a List and then runs it. The two views of a place's lots
 * share showLots, and lotsAt turns the object into their condition; wstockp uses that same
 * condition for its totals.
 */
#include "cellar/objects.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "forms/list.h"

namespace talmira {

void showLots(ScreenInfo info, const Condition& which)
{
    info.picture = "verlotes";
    // The left joins keep a lot on the list when its product, unit or container has no row, as
    // with a finished lot that stands nowhere. LOTDEP is joined although no column shows it,
    // because the caller's condition may refer to it.
    List list(std::move(info), from(LOTES)
                                   .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
                                   .leftJoin(MEDIDA, MEDIDA.Cod_medida == LOTES.LoteMed)
                                   .leftJoin(LOTDEP, LOTDEP.LoteNro == LOTES.LoteNro)
                                   .leftJoin(DEPOSITO, DEPOSITO.PileNro == LOTES.LotePile)
                                   .where(which));
    list.column("Lote", LOTES.LoteNro).width(6);
    list.column("Núcleo", LOTES.EmprNro);
    list.column("Producto", PRODUCTO.ElabNom).width(22);
    list.column("Añada", LOTES.ElabFch);
    list.column("Cantidad", LOTES.LoteCant);
    list.column("Unidad", MEDIDA.MediSimb);
    list.column("Recipiente", DEPOSITO.PileCod);
    list.column("Estado", chars(10),
                [](const Row& lot) { return lot[LOTES.LoteStat] == u"F" ? "Terminado" : "En bodega"; });
    // The state has no column of its own, yet the function behind "Estado" reads it from each row,
    // so it has to be fetched along.
    list.carry({LOTES.LoteStat});
    list.run();
}

namespace {

Condition lotsAt(qint64 object)
{
    // A container is matched by its own code. Any other object is matched through the parent of
    // the container, so a leg finds the lots in vessels on all its locations.
    return kindOf(object) == u"D" ? LOTDEP.ObjCod == object : liesIn(LOTDEP.loteObjPad, object);
}

} // namespace

void wlotedep(qint64 object)
{
    showLots({.name = "WLoteDep", .title = "Lotes en " + placeName(object)}, lotsAt(object));
}

void wverobjeto(qint64& object)
{
    showLots({.name = "WVerObjeto", .title = placeName(object)}, lotsAt(object));
}

void wverlote(qint64& lot)
{
    QString title;
    // The title is the lot's status-bar line, and stays empty when the lot is not found.
    preflote(lot, title);
    List list({.name = "WVerLote", .title = title, .picture = "verlotes"},
              from(STOCK).leftJoin(MEDIDA, MEDIDA.Cod_medida == STOCK.stkmMed).where(STOCK.stkmLote == lot));
    list.column("Fecha", STOCK.stkmFech);
    list.column("Movimiento", STOCK.stkmTipo)
        .choices({{StockEntry::intake, "Entrada"},
                  {StockEntry::sale, "Venta"},
                  {StockEntry::loss, "Merma"},
                  {StockEntry::racking, "Trasiego"},
                  {StockEntry::transfer, "Traslado"},
                  {StockEntry::reversal, "Anulación"}});
    list.column("Cantidad", STOCK.stkmCant);
    list.column("Unidad", MEDIDA.MediSimb);
    list.column("Referencia", STOCK.stkmRef);
    list.run();
}

void wstockp(qint64 winery)
{
    // Lots are totalled per product, vintage and unit. The unit belongs to the group because
    // amounts in different units cannot be added: 500 in one and 300 in another give two rows, not
    // 800. The name and symbol are grouped too, since they are shown beside the totals.
    List list({.name = "WStockP", .title = "Existencias en " + placeName(winery)},
              from(LOTDEP)
                  .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                  .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
                  .leftJoin(MEDIDA, MEDIDA.Cod_medida == LOTES.LoteMed)
                  .where(lotsAt(winery))
                  .groupBy({LOTES.ElabNro, PRODUCTO.ElabNom, LOTES.ElabFch, LOTES.LoteMed, MEDIDA.MediSimb})
                  .orderBy({LOTES.ElabNro, LOTES.ElabFch}));
    list.column("Producto", LOTES.ElabNro);
    list.column("Descripción", PRODUCTO.ElabNom);
    list.column("Añada", LOTES.ElabFch);
    list.column("Lotes", countOfRows()).width(5);
    list.column("Cantidad", sumOf(LOTES.LoteCant)).width(14);
    list.column("Unidad", MEDIDA.MediSimb);
    list.run();
}

void wstockv(qint64 winery)
{
    List list({.name = "WStockV", .title = "Recipientes de " + placeName(winery)},
              from(OBJETOS)
                  .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                  .leftJoin(MEDIDA, MEDIDA.Cod_medida == DEPOSITO.PileMed)
                  .where(OBJETOS.objTipo == "D" && liesIn(OBJETOS.objPadre, winery))
                  .orderBy({DEPOSITO.PileTipo, DEPOSITO.PileCod}));
    list.filter("Código ::", startsWith(DEPOSITO.PileCod));
    list.column("Código", DEPOSITO.PileCod);
    list.column("Tipo", DEPOSITO.PileTipo).choices(containerTypes());
    list.column("Capacidad", DEPOSITO.PileCap);
    list.column("Unidad", MEDIDA.MediSimb);
    // Counting in a subquery keeps one row per container: an empty one shows 0 and one with
    // several lots is not repeated, as it would be after a join with LOTDEP.
    list.column("Lotes", valueOf(from(LOTDEP).select({countOfRows()}).where(LOTDEP.ObjCod == OBJETOS.ObjCod),
                                 digits(4)));
    list.run();
}

} // namespace talmira
