#pragma once

#include "values/decimal.h"

namespace talmira {

/// Converts by the two units' factors to a common base. Without two positive factors the result is the
/// quantity as it came, in its own unit.
inline void convertir(Decimal quantity, int fromUnit, Decimal fromFactor, int toUnit, Decimal toFactor,
                      Decimal& result, int& resultUnit)
{
    const bool converts = fromUnit != toUnit && fromFactor > 0 && toFactor > 0;
    result = converts ? quantity * fromFactor / toFactor : quantity;
    resultUnit = converts ? toUnit : fromUnit;
}

/// Converts between two units of the session's table that have the same base. For any other pair the result
/// is the quantity as it came, and `resultUnit` tells so by being `fromUnit`.
void pconvertir(Decimal quantity, int fromUnit, int toUnit, Decimal& result, int& resultUnit);

} // namespace talmira
