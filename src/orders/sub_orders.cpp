/*
 * Follows the tree of an order's sub-orders, downwards to list the descendants and one step up to
 * put the parent line in progress. Both directions rest on trabSPadr, the parent's sub-number kept
 * in the header of a sub-order.
 */
#include "orders/order_records.h"
#include "orders/order_steps.h"

namespace talmira {

void penumorden(OrderKey order, std::vector<SubOrder>& subOrders)
{
    // Without the order itself among them, not even parents stored in a circle can make this endless.
    const std::vector<Row> others = from(TRABAJOS)
                                        .where(TRABAJOS.trabNro == order.number && TRABAJOS.trabSNro > 0
                                               && TRABAJOS.trabSNro != order.sub)
                                        .orderBy({TRABAJOS.trabSNro})
                                        .all();
    const auto addChildrenOf = [&](int parent) {
        for (const Row& row : others) {
            if (row[TRABAJOS.trabSPadr] == parent)
                subOrders.push_back({{order.number, row[TRABAJOS.trabSNro]}, row[TRABAJOS.trabStat]});
        }
    };
    subOrders.clear();
    addChildrenOf(order.sub);
    // The vector grows while it is walked, hence the index. With 1 and 2 under the order and 3
    // under 1, it becomes 1, 2, 3.
    for (size_t next = 0; next < subOrders.size(); ++next)
        addChildrenOf(subOrders[next].key.sub);
}

void pmarcaencurso(LineKey parent, DateTime moment)
{
    commitOrRollBack([&] {
        const auto header = lockOrder(parent.order);
        // A header that is gone or no longer pending is left alone, and the result is still 0.
        if (header && isPending((*header)[TRABAJOS.trabStat])) {
            setLineStatus(ofLine(TLINEAS, parent) && isPending(TLINEAS.trabLiStat), OrderStatus::InProgress);
            markStarted(*header, moment);
        }
        return 0;
    });
}

void markParentInProgress(OrderKey order, DateTime moment)
{
    // A main order, with sub 0, has no parent to mark and ends here.
    if (const auto header = order.sub > 0 ? findOrder(order) : std::nullopt)
        pmarcaencurso({{order.number, (*header)[TRABAJOS.trabSPadr]}, (*header)[TRABAJOS.trabLPadr]}, moment);
}

} // namespace talmira
