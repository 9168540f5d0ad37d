/*
 * Takes an amount out of a lot for a line of an order, writing the stock row and the TMOVIM row
 * that points to it as one change.
 */
#include "cellar/books.h"
#include "database/tables/orders.h"

namespace talmira {

void consume(qint64 number, const Quantity& quantity, const MoveCause& cause)
{
    Booking booking;
    auto lot = findLot(number);
    if (!lot || !lot->container)
        throw CellarRefusal(ErrorCode::LotNotThere, QString("El lote %1 no tiene existencias.").arg(number));
    // Kept for the TMOVIM row below: a draw that empties the lot takes it out of its container.
    const Container container = lockContainer(lot->container);
    lot = findLot(number); // Again, now that nobody else can change it.
    const Decimal amount = lotAmount(quantity, lot->quantity.unit);
    const qint64 stock = draw(*lot, amount, {StockEntry::consumption, cause.moment.date(), cause.reference});
    insert(TMOVIM, {{TMOVIM.trabNro, cause.order},
                    {TMOVIM.trabSNro, cause.subOrder},
                    {TMOVIM.TrabLin, cause.line},
                    {TMOVIM.movNro, stock},
                    {TMOVIM.movFecha, cause.moment},
                    {TMOVIM.movTipo, "C"},
                    {TMOVIM.movObjOri, container.object},
                    {TMOVIM.movLoteOri, number},
                    {TMOVIM.movCant, amount}});
    // A refusal thrown before this point undoes both rows and the draw.
    booking.keep();
}

} // namespace talmira
