/*
 * Lists the lots that meet the caller's condition, with their product, unit, container and state.
 * The condition goes into the query unchanged, and the rest of the screen is fixed here.
 */
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "forms/list.h"

namespace talmira {

void showLots(ScreenInfo info, const Condition& which)
{
    info.picture = "verlotes";
    // Left joins keep a lot in the list even when it has no matching product, unit or container.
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
    // The state column computes its text from LoteStat, which has no column of its own and must be
    // carried along.
    list.carry({LOTES.LoteStat});
    list.run();
}

} // namespace talmira
