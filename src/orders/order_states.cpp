/*
 * Turns a stored status into its Spanish name.
 */
#include "orders/order_states.h"

#include <QStringList>

namespace talmira {

QString orderStatusName(int status)
{
    static const QStringList names = {"Anulada", "Borrador", "Programada", "En curso", "Terminada"};
    // The list must follow the numbers: -2 gives index 0, and 2 gives index 4.
    return names.value(status - OrderStatus::Cancelled);
}

} // namespace talmira
