#pragma once

#include "values/decimal.h"

namespace talmira {

/// Converts between two units of the session's table that have the same base. For any other pair the result
/// is the quantity as it came, and `resultUnit` tells so by being `fromUnit`.
void pconvertir(Decimal quantity, int fromUnit, int toUnit, Decimal& result, int& resultUnit);

} // namespace talmira
