/*
 * Calls the report filters, formula evaluators, unit conversion and turn colours with literal
 * operands and compares exact results. Most tests stand alone, but the conversion test first
 * installs a table of units in the session globals, lets pconvertir work from it, and empties the
 * globals again so that later tests do not inherit those units.
 */
#include "runtime/calculations/filters.h"
#include "runtime/calculations/formulas.h"
#include "runtime/calculations/palette.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/unit_conversion.h"
#include "support/printers.h"

namespace talmira {
namespace {

TEST(ReportFilters, AProductPassesEveryConditionAndAWineryTheFirst)
{
    using enum ProductCondition::Attribute;
    const ProductFilter products{{Type, std::vector<Value>{"01", "02"}}, {Code, Interval{"A100", "A199"}}};
    // "02 " meets the listed "02", so a trailing blank does not spoil a match. The two products
    // below each break one of the two conditions, which are joined by "and".
    EXPECT_TRUE(cumpleProducto("A150", "02 ", "", "", products));
    EXPECT_FALSE(cumpleProducto("A150", "03", "", "", products));
    EXPECT_FALSE(cumpleProducto("B150", "01", "", "", products));

    // Only the first condition counts for a winery: 9 is in the second one's list, yet it is
    // refused because it lies outside 1 to 5.
    const WineryFilter wineries{Interval{1, 5}, std::vector<Value>{9}};
    EXPECT_TRUE(cumpleBodega(1, wineries) && cumpleBodega(5, wineries) && cumpleBodega(9, {}));
    EXPECT_FALSE(cumpleBodega(9, wineries));
}

TEST(Formulas, AreArithmeticOverTheirOperands)
{
    // The operands are m1 = 2, m2 = 3, m3 = 4 and vol = 10. Powers group from the left, so
    // m1^m2^m1 is (2^3)^2 = 64 and not 2^9, and a leading minus applies after the power.
    const std::pair<const char*, Decimal> cases[] = {{" (M1 + m2) * m3 / vol ", 2},
                                                     {"m1+m2*m3", 14},
                                                     {"vol-m2-m1", 5},
                                                     {"vol/m1/m1", 2.5_d},
                                                     {"m1^m2^m1", 64},
                                                     {"-m1^2", -4},
                                                     {"m1^-1", 0.5_d},
                                                     {"m2*-m1", -6},
                                                     {"m2--m1", 5},
                                                     {"0.1+.2", 0.3_d},
                                                     {"-(m1+m2)", -5}};
    for (const auto& [formula, value] : cases)
        EXPECT_EQ(xevalf1(2, 3, 4, formula, 10), value) << formula;
    // Operands enter as values, not as pasted text: (-3)^2 - 1 is 8, while "-3^2-1" would give
    // -10.
    EXPECT_EQ(xevalf2(-3, 1, "vo^2-ve"), Decimal(8));
}

TEST(Formulas, AnythingElseIsMinusOne)
{
    for (const char* formula :
         {"", " ", "m1 +", "(m1", "x", "dosis", "m1 m2", "1,5", "m1=3", "1?2:3", "sin(1)", "_pi", "1/0",
          "1/(1/0)", "0/0", "(-1)^0.5", "M1*1000000000", "-9^99", "9^999"})
        EXPECT_EQ(xevalf1(2, 3, 4, formula, 10), Decimal(-1)) << formula;
    EXPECT_EQ(xevalf4(0, 0, 0, "9999999.99"), 9999999.99_d);
    EXPECT_EQ(xevalf4(0, 0, 0, "9999999.991"), Decimal(-1));
    EXPECT_EQ(xevalf3(0, 0, "9999999.991"), 9999999.991_d);
}

TEST(UnitConversion, NeedsACommonBaseAndTwoFactors)
{
    // The last two numbers of a unit are its base and its factor: 10 L become 10 * 1 / 0.001 =
    // 10000 ML. With different bases, a zero factor or an unknown unit, the quantity and its unit
    // come back unchanged.
    globales({.units = {{1, "L", 1, 1}, {2, "KG", 2, 1}, {4, "ML", 1, 0.001_d}, {5, "?", 1, 0}}});
    const std::tuple<int, int, Decimal, int> cases[] = {{1, 4, 10000, 4}, {4, 1, 0.01_d, 1}, {1, 2, 10, 1},
                                                        {5, 1, 10, 5},    {1, 5, 10, 1},     {9, 1, 10, 9},
                                                        {9, 9, 10, 9}};
    for (const auto& [from, to, quantity, unit] : cases) {
        Decimal result = -1;
        int resultUnit = -1;
        pconvertir(10, from, to, result, resultUnit);
        EXPECT_EQ(result, quantity) << from << " to " << to;
        EXPECT_EQ(resultUnit, unit) << from << " to " << to;
    }
    globales({});
}

TEST(TurnColours, WrapInBothDirections)
{
    const int colours[] = {65535, 4227327, 16776960, 12632256, 12189625, 13408665, 27090};
    // Adding 7 before the remainder keeps the subscript from going negative: -1 gives 6, the last
    // colour.
    for (int index = -7; index < 14; ++index)
        EXPECT_EQ(xcolor(index), colours[(index + 7) % 7]);
}

} // namespace
} // namespace talmira
