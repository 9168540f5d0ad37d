/*
 * Creates an order through pcrearorden with a fixed description and the remaining NewOrder fields
 * at their defaults.
 */
#include "orders/programs.h"

namespace talmira {

void pcreartrabvacio(OrderClass orderClass, OrderType type, LineKey parent, OrderKey& created)
{
    pcrearorden({.description = "NUEVO TRABAJO", .parent = parent, .orderClass = orderClass, .type = type},
                created);
}

} // namespace talmira
