/*
 * Checks the figures derived from a maturation sample's measurements: weights and acidity at full
 * precision, and the adjusted degree, which is rounded to two decimals and refused when it is too
 * wide to store.
 */
#include "samples/maturation_measurements.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace talmira {

TEST(MaturationMeasurements, TheWeightsAreOfTheBerriesWeighedAndNothingWhileThereAreNone)
{
    const struct {
        int berries;
        Decimal weight;
        Decimal one;
        Decimal ofTheWeight;
    } cases[] = {
        {200, 250, 1.25_d, 150},
        {0, 250, 0, 0},
        {-3, 250, 0, 0},
        // Full precision, for only the screen rounds what it shows; the 120 are weighed before the division.
        {3, 1, 0.3333333333_d, 40},
    };
    // With 200 berries weighing 250, one weighs 250 / 200 = 1.25 and 120 weigh 250 * 120 / 200 =
    // 150. Dividing first, at ten decimals, would turn the 40 of the last case into 39.999999996.
    for (const auto& [berries, weight, one, ofTheWeight] : cases) {
        const MaturationMeasurements measured{.berries = berries, .weight = weight};
        EXPECT_EQ(measured.berryWeight(), one) << berries;
        EXPECT_EQ(measured.weightOf120(), ofTheWeight) << berries;
    }
    EXPECT_EQ((MaturationMeasurements{.totalAcidity = 6.4_d, .acidityFactor = 0.75_d}.acidity()), 4.8_d);
    EXPECT_EQ((MaturationMeasurements{.totalAcidity = 6.45_d, .acidityFactor = 0.751_d}.acidity()),
              4.84395_d);
}

TEST(MaturationMeasurements, TheAdjustedDegreeIsRoundedToWhatTheSampleKeepsOrRefused)
{
    // The degree is p1 * measured - p2 + p3 * (temperature - 20): 1.05 * 12 - 0.5 + 0.06 * 5 =
    // 12.4.
    const DegreeCoefficients laboratory{.p1 = 1.05_d, .p2 = 0.5_d, .p3 = 0.06_d};
    // Five degrees away from 20 shift the result by 0.005, which lands it on a half: 12.12 + 0.005
    // = 12.125 gives 12.13.
    const DegreeCoefficients thousandths{.p1 = 1, .p2 = 0, .p3 = 0.001_d};
    const struct {
        DegreeCoefficients coefficients;
        Decimal measured;
        Decimal temperature;
        Decimal degree;
        QString refusal;
    } cases[] = {
        {laboratory, 12, 25, 12.4_d, ""},
        {laboratory, 12, 20, 12.1_d, ""}, // at 20 degrees the temperature takes no part
        {laboratory, 0, 0, -1.7_d, ""},
        // Halves go away from zero, on both sides.
        {thousandths, 12.12_d, 25, 12.13_d, ""},
        {thousandths, 0, 15, -0.01_d, ""},
        // The column's edge is that of the rounded degree.
        {thousandths, 999.99_d, 24, 999.99_d, ""},
        {thousandths, 999.99_d, 25, 1000, "El grado ajustado calculado (1000,00) no cabe en el campo."},
        {{.p1 = 0, .p2 = 999.995_d, .p3 = 0},
         0,
         20,
         -1000,
         "El grado ajustado calculado (-1000,00) no cabe en el campo."},
        {laboratory, 999.99_d, 0, 1048.29_d, "El grado ajustado calculado (1048,29) no cabe en el campo."},
    };
    for (const auto& [coefficients, measured, temperature, degree, refusal] : cases) {
        const MaturationMeasurements sample{.temperature = temperature, .measuredDegree = measured};
        // The value is filled in even when the degree is refused, so both fields are compared in
        // each case.
        const AdjustedDegree adjusted = sample.adjustedDegree(coefficients);
        EXPECT_EQ(adjusted.value, degree) << measured.toString() << " at " << temperature.toString();
        EXPECT_EQ(adjusted.refusal, refusal) << measured.toString();
    }
}

} // namespace talmira
