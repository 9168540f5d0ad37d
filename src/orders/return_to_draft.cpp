#include "cellar/programs.h"
#include "forms/messages.h"
#include "orders/order_records.h"
#include "orders/order_steps.h"
#include "runtime/session/session.h"

namespace talmira {

namespace {

const DaxProgram self("PpasaBorrador", "Pasa Orden a Borrador");

/// An order whose header another station has deleted is no reason: what is left of it under its key goes.
int reasonToRefuse(OrderKey order)
{
    const auto header = lockOrder(order);
    if (!header)
        return 0;
    if (!isPending((*header)[TRABAJOS.trabStat]))
        return ErrorCode::OrderNotActive;
    return linesOf(order).where(hasStarted(TLINEAS.trabLiStat)).exists()
               ? int(ErrorCode::OrderHasStartedLines)
               : 0;
}

int returnToDraft(OrderKey order)
{
    if (findOrder(order)) {
        for (const int line : linesOf(order).where(isPending(TLINEAS.trabLiStat)).values(TLINEAS.TrabLin)) {
            setLineStatus(ofLine(TLINEAS, {order, line}), OrderStatus::Draft);
            if (cancelRequested())
                return recordError(ErrorCode::OrderInterrupted, self, orderContext(order));
        }
        update(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Draft}, {TRABAJOS.trabModiUs, currentUser()}},
               ofOrder(TRABAJOS, order));
    }
    forgetMoves(order.number, order.sub);
    pborrarorden(order);
    return 0;
}

} // namespace

void ppasaborrador(OrderKey order, int& error)
{
    if (const int reason = reasonToRefuse(order)) {
        error = recordError(reason, self, orderContext(order));
        commit(); // Nothing was written: this frees the header and keeps the caller's work.
        return;
    }
    error = commitOrRollBack([&] { return returnToDraft(order); });
}

} // namespace talmira
