/*
 * Counts the LOTRES rows under an order's key and shows the number in a message.
 */
#include "database/tables/cellar.h"
#include "forms/messages.h"
#include "orders/order_records.h"

namespace talmira {

void pdebugorden(OrderKey order)
{
    warn(QString("Cantidad de reservas = %1").arg(from(LOTRES).where(ofOrder(LOTRES, order)).count()));
}

} // namespace talmira
