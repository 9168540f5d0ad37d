#include "admin/programs.h"
#include "orders/order_records.h"
#include "orders/order_steps.h"
#include "runtime/session/session.h"
#include "values/text.h"

namespace talmira {

namespace {

const DaxProgram self("PanularOrden", "Anula una orden de trabajo");

int cancel(OrderKey order)
{
    // The undo reaches all of it, so all of it is to be as the user saw it.
    if (const int changed = lockAsSeen(
            familyAsSeen(order.number), [&] { lockFamily(order.number); }, self))
        return changed;
    // An order whose header another station has deleted is cancelled all the same: what is left of it under
    // its key goes, and the audit line tells of it with the shown number 0.
    const auto header = findOrder(order);
    int error = 0;
    if (header && hasStarted((*header)[TRABAJOS.trabStat]))
        pundoorden(order.number, error);
    if (error)
        return error;

    if (header) {
        update(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Cancelled}, {TRABAJOS.trabModiUs, currentUser()}},
               ofOrder(TRABAJOS, order));
    }
    pborrarorden(order);
    removeWhere(TRABCONS, ofOrder(TRABCONS, order));
    // Last, because it commits.
    const qint64 shown = header ? qint64((*header)[TRABAJOS.trabAbrv]) : 0;
    paudit(currentUser(),
           QString("Elimina Orden %1 {%2}").arg(rightAligned(shown, 6), rightAligned(order.number, 8)));
    return 0;
}

} // namespace

void panularorden(OrderKey order, int& error)
{
    error = commitOrRollBack([&] { return cancel(order); });
}

} // namespace talmira
