#include "cellar/programs.h"
#include "orders/order_records.h"
#include "orders/order_steps.h"

namespace talmira {

void pgettrabdes(OrderKey order, QString& description)
{
    description = from(TRABAJOS).where(ofOrder(TRABAJOS, order)).value(TRABAJOS.trabDes);
}

void psetmodius(OrderKey order, int user)
{
    update(TRABAJOS, {{TRABAJOS.trabModiUs, user}}, ofOrder(TRABAJOS, order));
}

// Despite its name it deletes only the order's reservations: the order stays.
void pborrarorden(OrderKey order)
{
    releaseReservations(order.number, order.sub);
}

} // namespace talmira
