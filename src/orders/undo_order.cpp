/*
 * Returns a work order to its programmed state, and answers in advance whether that can be done.
 * Both functions use undoMoves for the cellar's side, and a CellarRefusal thrown from it is how
 * they learn that later moves stand in the way.
 */
#include "orders/order_records.h"
#include "orders/order_steps.h"

namespace talmira {

void pundoorden(int order, int& error)
{
    const DaxProgram self("PundoOrden", "Deshace una orden de trabajo");
    error = allOrNothing([&] {
        const std::vector<Row> family = lockFamily(order);
        if (family.empty())
            return recordError(ErrorCode::OrderNotFound, self, orderContext({order}));
        // A refusal returns an error before the statuses below are touched.
        try {
            if (hasMoves(order))
                undoMoves(order, stockReference(family.front()));
        } catch (const CellarRefusal& refusal) {
            return recordError(ErrorCode::LaterMoves, self, refusal.what());
        }
        setLineStatus(TLINEAS.trabNro == order && hasStarted(TLINEAS.trabLiStat), OrderStatus::Programmed);
        update(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Programmed}},
               TRABAJOS.trabNro == order && hasStarted(TRABAJOS.trabStat));
        return 0;
    });
}

void pislast(int order, Undoable& answer)
{
    // Set before the early return, so an order without moves keeps this answer.
    answer = Undoable::NoLotRecord;
    if (!hasMoves(order))
        return;
    // A rehearsal, so that the answer can never differ from what the undo would do.
    Savepoint rehearsal;
    try {
        undoMoves(order, {});
        answer = Undoable::Yes;
    } catch (const CellarRefusal&) {
        answer = Undoable::LaterActions;
    }
}

} // namespace talmira
