#pragma once

#include "values/decimal.h"

namespace talmira {

/// An amount as documents spell it: "treinta y uno con 50/100.". Throws for more than 15 whole digits.
QString xLetra(Decimal amount);

inline void xLetter(Decimal amount, QString& text)
{
    text = xLetra(amount);
}

inline QString xUpperLetter(Decimal amount)
{
    return xLetra(amount).toUpper();
}

} // namespace talmira
