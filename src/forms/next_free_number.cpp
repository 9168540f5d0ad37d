/*
 * Queries the highest number held and adds one: with 4 and 9 stored it gives 10, leaving gaps
 * unfilled.
 */
#include "forms/next_free_number.h"

#include "forms/rules/refusal.h"

namespace talmira {

int nextFreeNumber(const Column<int>& number, const QString& whenFull, const Condition& among)
{
    const int next = from(*number.table()).where(among).value(maximumOf(number)) + 1;
    refuseIf(!whenFull.isEmpty() && !number.mask().fits(next), whenFull);
    return next;
}

} // namespace talmira
