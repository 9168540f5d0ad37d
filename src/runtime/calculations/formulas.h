#pragma once

// Stored formulas: + - * / ^ and parentheses over numbers with a decimal point and the operands named like
// the parameters below, in any case. The result is -1 for a formula that is not valid, that divides by zero
// or whose value has more than seven whole digits.

#include "values/decimal.h"

namespace talmira {

/// Of three measurements and a volume.
Decimal xevalf1(Decimal m1, Decimal m2, Decimal m3, const QString& formula, Decimal vol);
/// Of two volumes.
Decimal xevalf2(Decimal vo, Decimal ve, const QString& formula);
/// Of a dose and a volume.
Decimal xevalf3(Decimal dosis, Decimal vol, const QString& formula);
/// Of a dose, an area and a number of plants.
Decimal xevalf4(Decimal dosis, Decimal sup, Decimal plantas, const QString& formula);

} // namespace talmira
