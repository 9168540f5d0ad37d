/*
 * Books a sale or loss of wine in two places: draw lowers the lot with a stock movement, and a row
 * of MERMAS keeps the cause and notes. Both carry the same number, which links them.
 */
#include "cellar/books.h"
#include "database/tables/losses.h"
#include "forms/next_free_number.h"

namespace talmira {

void lowerLot(const LotOutflow& outflow)
{
    // Opened before the lot is read, so that the checks and the amount rest on a lot that no other
    // station can change meanwhile.
    Booking booking;
    auto lot = findLot(outflow.lot);
    if (!lot || !lot->container)
        throw CellarRefusal(ErrorCode::LotNotThere,
                            QString("El lote %1 no está en ningún recipiente.").arg(outflow.lot));
    const Decimal amount = lotAmount(outflow.quantity, lot->quantity.unit);
    const QDate date = outflow.date.isValid() ? outflow.date : today();
    const bool isSale = outflow.kind == Outflow::Sale;
    const int number = nextFreeNumber(MERMAS.MermNro);

    draw(*lot, amount,
         {isSale ? StockEntry::sale : StockEntry::loss, date,
          QString(isSale ? "VENTA %1" : "MERMA %1").arg(number)});
    insert(MERMAS, {{MERMAS.MermNro, number},
                    {MERMAS.LoteNro, lot->number},
                    {MERMAS.mermfech, date},
                    {MERMAS.mermtipo, QString(QLatin1Char(char(outflow.kind)))},
                    {MERMAS.mermcod, outflow.cause},
                    {MERMAS.mermcant, amount},
                    {MERMAS.MermObs, outflow.notes}});
    // An exception before this point undoes both entries; the commit is left to the caller.
    booking.keep();
}

} // namespace talmira
