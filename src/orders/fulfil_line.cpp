/*
 * Fulfils one pending line: makes the movement that its operation calls for, then marks the line
 * as finished. With LineFulfilment::WithOrder that is all, and the commit is left to the caller.
 * Otherwise fulfilAlone also updates the order's own status, and the result is committed here.
 */
#include "orders/order_records.h"
#include "orders/order_steps.h"

namespace talmira {

namespace {

const DaxProgram self("PcumpleLinea", "Cumple una línea de trabajo");

/// Only rackings and transfers move anything.
void moveFor(LineKey line, DateTime moment)
{
    const QString type = linesOf(line.order).where(TLINEAS.TrabLin == line.line).value(OPERA.OperTipo);
    if (type != "M" && type != "T")
        return;
    const LineWork work = lineWork(line);
    const MoveCause cause{line.order.number, line.order.sub, line.line, moment,
                          stockReference(findOrder(line.order).value())};
    if (type == "M")
        rack({work.origin, work.lot, work.destination, work.quantity}, cause);
    else
        transferVessel(work.origin, work.destination, cause);
}

int fulfil(LineKey line, DateTime moment)
{
    if (const int error = lockPendingLine(line, self))
        return error;
    try {
        moveFor(line, moment);
    } catch (const CellarRefusal& refusal) {
        // Turning the refusal into an error code leaves the line pending and lets the enclosing
        // transaction undo what was done so far.
        return recordError(refusal.code(), self, QString("Línea %1: %2").arg(line.line).arg(refusal.what()));
    }
    setLineStatus(ofLine(TLINEAS, line), OrderStatus::Finished);
    return 0;
}

int fulfilAlone(LineKey line, DateTime moment)
{
    if (const int error = checkNotFuture(moment, line.order, self))
        return error;
    if (const int error = fulfil(line, moment))
        return error;
    markStarted(findOrder(line.order).value(), moment);
    // This must follow fulfil, which has just set the line to Finished: only then does the last
    // pending line find no other and finish the order.
    if (!linesOf(line.order).where(isPending(TLINEAS.trabLiStat)).exists()) {
        markFinished(line.order, moment);
        pborrarorden(line.order);
    }
    return 0;
}

} // namespace

void pcumplelinea(LineKey line, DateTime moment, LineFulfilment how, int& error)
{
    if (how == LineFulfilment::WithOrder) {
        error = allOrNothing([&] { return fulfil(line, moment); });
        return;
    }
    error = commitOrRollBack([&] { return fulfilAlone(line, moment); });
    if (!error)
        markParentInProgress(line.order, moment);
}

} // namespace talmira
