#pragma once

// What a grape sample's measurements give: the weight of one berry and of 120, the acidity, and the degree
// adjusted to 20 degrees by the laboratory's coefficients. It knows no screen: the maturation sample's screen
// hands it what was typed and shows what follows, so every case can be tried without one.

#include "values/decimal.h"

#include <QString>

namespace talmira {

/// The laboratory's coefficients of the adjusted degree, P1, P2 and P3.
struct DegreeCoefficients {
    Decimal p1;
    Decimal p2;
    Decimal p3;
};

/// An adjusted degree as the sample would store it.
struct AdjustedDegree {
    Decimal value;   ///< Rounded to the decimals that the sample keeps.
    QString refusal; ///< Why the sample cannot hold it, for the user; empty when it can.
};

/// What was measured of a sample of grapes. What it gives is worked out at full precision; only the degree,
/// which is stored, is rounded.
struct MaturationMeasurements {
    int berries = 0; ///< How many were weighed.
    Decimal weight;  ///< What they weighed together.
    Decimal temperature;
    Decimal measuredDegree;
    Decimal totalAcidity;  ///< As measured.
    Decimal acidityFactor; ///< By which the measured acidity is multiplied.

    /// 0 while no berry was weighed.
    Decimal berryWeight() const;
    /// 0 while no berry was weighed.
    Decimal weightOf120() const;
    Decimal acidity() const;
    /// P1 × measured degree − P2 + (temperature − 20) × P3, refused when the sample cannot hold it.
    AdjustedDegree adjustedDegree(const DegreeCoefficients& laboratory) const;
};

} // namespace talmira
