/*
 * Gives out the one shared OrderLinks and the orders' program table.
 */
#include "orders/programs.h"

namespace talmira {

OrderLinks& orderLinks()
{
    static OrderLinks links;
    return links;
}

Programs orderPrograms()
{
    return {{"wordenes", wordenes}};
}

} // namespace talmira
