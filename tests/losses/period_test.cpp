/*
 * Runs pperiodo over the four combinations of a given and an empty start and end, and checks the
 * bounds and the Spanish text it returns.
 */
#include "losses/programs.h"

#include <gtest/gtest.h>

namespace talmira {
namespace {

TEST(Period, AnEmptySideBoundsNothingAndTheTextSaysWhichSidesAreGiven)
{
    const QDate first(2024, 1, 1), last(2024, 12, 31);
    struct Case {
        QDate from, to, lower, upper;
        QString text;
    };
    for (const Case& c :
         {Case{first, last, first, last, "Período: del 01/01/2024 al 31/12/2024"},
          Case{first, {}, first, QDate(9999, 12, 31), "Período: desde el 01/01/2024"},
          Case{{}, last, QDate(1753, 1, 1), last, "Período: hasta el 31/12/2024"},
          Case{{}, {}, QDate(1753, 1, 1), QDate(9999, 12, 31), "Período: todas las fechas"}}) {
        QDate from = c.from, to = c.to, lower, upper;
        // The text goes in as 70 blanks and is compared whole, so a blank left over after a
        // shorter text would fail the comparison.
        QString text(70, ' ');
        pperiodo(from, to, lower, upper, text);
        EXPECT_EQ(QList<QDate>({from, to, lower, upper}), QList<QDate>({c.from, c.to, c.lower, c.upper}));
        EXPECT_EQ(text, c.text);
    }
}

} // namespace
} // namespace talmira
