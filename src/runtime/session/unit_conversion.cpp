/*
 * Looks up both units in the login globals and hands their factors to convertir.
 */
#include "runtime/session/unit_conversion.h"

#include "runtime/session/login_globals.h"

namespace talmira {

void pconvertir(Decimal quantity, int fromUnit, int toUnit, Decimal& result, int& resultUnit)
{
    const auto from = findUnit(fromUnit);
    const auto to = findUnit(toUnit);
    if (from && to && from->base == to->base) {
        // With factors 100 and 10, a quantity of 3 becomes 3 * 100 / 10 = 30.
        convertir(quantity, fromUnit, from->factor, toUnit, to->factor, result, resultUnit);
    } else {
        result = quantity;
        resultUnit = fromUnit;
    }
}

} // namespace talmira
