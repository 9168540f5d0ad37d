/*
 * Advances the pending lines of an active order one by one through pavancelinea.
 */
#include "forms/messages.h"
#include "orders/order_records.h"

namespace talmira {

void pavanceorden(OrderKey order, int& error)
{
    error = 0;
    // An order that is not there has nothing to advance.
    const auto header = findOrder(order);
    if (!header)
        return;
    error = checkActive(header, order, {"PavanceOrden", "Avance de la orden de trabajo"});
    if (error)
        return;
    for (const int line : linesOf(order).where(isPending(TLINEAS.trabLiStat)).values(TLINEAS.TrabLin)) {
        pavancelinea({order, line}, error);
        // A line refused with LineNotAdvanced is passed over. Any other error ends the loop, as
        // does a cancel, which leaves error at 0.
        if (error == ErrorCode::LineNotAdvanced)
            error = 0;
        if (error || cancelRequested())
            return;
    }
}

} // namespace talmira
