/*
 * Answers wtrabcons with notInstalled and leaves its lot argument untouched.
 */
#include "orders/programs.h"

namespace talmira {

void wtrabcons(OrderKey, qint64&)
{
    notInstalled("wtrabcons");
}

} // namespace talmira
