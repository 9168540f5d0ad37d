/*
 * Sets one line to InProgress, but only after lockPendingLine has accepted it without an error.
 */
#include "orders/order_records.h"

namespace talmira {

void pavancelinea(LineKey line, int& error)
{
    error = lockPendingLine(line, {"PavanceLinea", "Avance de una línea de trabajo"});
    if (!error)
        setLineStatus(ofLine(TLINEAS, line), OrderStatus::InProgress);
}

} // namespace talmira
