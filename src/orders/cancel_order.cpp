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
    lockFamily(order.number); // The undo reaches all of it.
    const auto header = findOrder(order);
    if (!header)
        return recordError(ErrorCode::OrderNotFound, self, orderContext(order));
    int error = 0;
    if (hasStarted((*header)[TRABAJOS.trabStat]))
        pundoorden(order.number, error);
    if (error)
        return error;

    update(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Cancelled}, {TRABAJOS.trabModiUs, currentUser()}},
           ofOrder(TRABAJOS, order));
    pborrarorden(order);
    removeWhere(TRABCONS, ofOrder(TRABCONS, order));
    // Last, because it commits.
    paudit(currentUser(),
           QString("Elimina Orden %1 {%2}")
               .arg(rightAligned((*header)[TRABAJOS.trabAbrv], 6), rightAligned(order.number, 8)));
    return 0;
}

} // namespace

void panularorden(OrderKey order, int& error)
{
    error = commitOrRollBack([&] { return cancel(order); });
}

} // namespace talmira
