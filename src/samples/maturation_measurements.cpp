#include "samples/maturation_measurements.h"

#include "database/tables/samples.h"

namespace talmira {

namespace {

/// The temperature at which the measured degree needs no correction.
constexpr int referenceTemperature = 20;
constexpr int berriesOfTheWeight = 120;

} // namespace

Decimal MaturationMeasurements::berryWeight() const
{
    return berries > 0 ? weight / Decimal(berries) : Decimal();
}

Decimal MaturationMeasurements::weightOf120() const
{
    return berries > 0 ? weight * Decimal(berriesOfTheWeight) / Decimal(berries) : Decimal();
}

Decimal MaturationMeasurements::acidity() const
{
    return totalAcidity * acidityFactor;
}

AdjustedDegree MaturationMeasurements::adjustedDegree(const DegreeCoefficients& laboratory) const
{
    const Decimal degree = laboratory.p1 * measuredDegree - laboratory.p2
                           + (temperature - Decimal(referenceTemperature)) * laboratory.p3;
    // Refused here, in the user's words, rather than by the database as the sample is written.
    const Mask& column = MUESTRAS.GradBe.mask();
    const Decimal rounded = degree.rounded(column.decimals);
    if (column.fits(Value(rounded)))
        return {rounded, {}};
    return {rounded, QString("El grado ajustado calculado (%1) no cabe en el campo.")
                         .arg(rounded.toString(2).replace(u'.', u','))};
}

} // namespace talmira
