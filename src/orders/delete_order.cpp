/*
 * Deletes a draft order and its sub-orders in one transaction. deleteDraft locks the family,
 * checks the states and passes the orders one after another to removeOrder.
 */
#include "orders/order_records.h"
#include "orders/order_steps.h"

namespace talmira {

namespace {

const DaxProgram self("PborraOrden", "Eliminar Orden de Trabajo");

void removeOrder(OrderKey order)
{
    pborrarorden(order);
    removeWhere(TLINEAS, ofOrder(TLINEAS, order));
    removeWhere(TOBJETOS, ofOrder(TOBJETOS, order));
    removeWhere(TFAENAS, ofOrder(TFAENAS, order));
    removeWhere(TRABAJOS, ofOrder(TRABAJOS, order));
}

int deleteDraft(OrderKey order)
{
    // Every line of the order and of its sub-orders goes, so none may have come since the user saw it.
    if (const int changed = lockAsSeen(
            familyAsSeen(order.number), [&] { lockFamily(order.number); }, self))
        return changed;
    const auto header = findOrder(order);
    // An order that is already gone counts as deleted, not as an error.
    if (!header)
        return 0;
    if (!isDraft((*header)[TRABAJOS.trabStat]))
        return recordError(ErrorCode::OrderNotDraft, self, orderContext(order));

    std::vector<SubOrder> subOrders;
    penumorden(order, subOrders);
    removeOrder(order);
    for (const SubOrder& subOrder : subOrders) {
        // By now the main order's rows, and perhaps those of earlier sub-orders, are removed. The
        // error returned here is what makes commitOrRollBack bring them back.
        if (isPastDraft(subOrder.status))
            return recordError(ErrorCode::OrderNotDraft, self, orderContext(subOrder.key));
        removeOrder(subOrder.key);
    }
    return 0;
}

} // namespace

void pborraorden(OrderKey order, int& error)
{
    error = commitOrRollBack([&] { return deleteDraft(order); });
}

} // namespace talmira
