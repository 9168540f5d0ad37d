/*
 * Small steps on one order, found by its key, that leave the commit to the caller.
 */
#include "database/tables/cellar.h"
#include "orders/order_records.h"
#include "orders/standins/engine.h"

namespace talmira {

void pgettrabdes(OrderKey order, QString& description)
{
    description = from(TRABAJOS).where(ofOrder(TRABAJOS, order)).value(TRABAJOS.trabDes);
}

void psetmodius(OrderKey order, int user)
{
    update(TRABAJOS, {{TRABAJOS.trabModiUs, user}}, ofOrder(TRABAJOS, order));
}

// Deletes only the LOTRES rows; the order's header in TRABAJOS stays.
void pborrarorden(OrderKey order)
{
    removeWhere(LOTRES, ofOrder(LOTRES, order));
}

} // namespace talmira
