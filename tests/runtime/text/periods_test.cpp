/*
 * Checks the written forms of dates and hours, and the arithmetic on periods: differences, weeks,
 * overlaps and counted days. Dates are mostly given as days of March 2021 through march(), and a
 * default QDate means an open end of a period. The one test that needs the current time fixes the
 * clock and then clears it.
 */
#include "runtime/text/periods.h"

#include "runtime/text/date_texts.h"
#include "support/printers.h"

namespace talmira {
namespace {

// The day may lie outside the month: march(32) is 1 April and march(-3) is 25 February.
QDate march(int day)
{
    return QDate(2021, 3, 1).addDays(day - 1);
}

TEST(DateTexts, FixedForms)
{
    EXPECT_EQ(dtosx(march(5)), "2021-03-05");
    EXPECT_EQ(dtosx({}), "   0-00-00");
    EXPECT_EQ(xdtoc(march(5)), "05/03/2021");
    EXPECT_EQ(xdtoc(march(5), DateForm::Sortable), "20210305");

    setClock(DateTime(march(5), QTime(14, 30)));
    EXPECT_TRUE(ttocx(now()).endsWith(" 14:30"));
    // The offset depends on the machine's time zone, so only its form is checked.
    EXPECT_THAT(Iso_DateString().toStdString(),
                testing::MatchesRegex("2021-03-05T14:30:00[-+][0-9]{2}:[0-9]{2}"));
    setClock({});
}

TEST(DateTexts, TypedHoursAreCompletedOrRefused)
{
    // Minutes need two digits and the hour at most two, so "9:5" and "930" are refused. Hour 24 is
    // accepted with minutes, but 25 is not.
    const std::pair<const char*, const char*> hours[] = {
        {" 7 ", "07:00"}, {"7:05", "07:05"}, {"0", "00:00"}, {"00:30", "00:30"}, {"24:59", "24:59"}};
    for (const auto& [typed, complete] : hours)
        EXPECT_EQ(completeTime(typed), complete);
    for (const char* typed : {"000:30", "9:5", "930", "012", "25", "25:00", "12:60", ""})
        EXPECT_EQ(completeTime(typed), "") << typed;
}

TEST(Periods, DifferencesBorrowFromTheMonthBeforeTheEnd)
{
    EXPECT_EQ(xaammdd({2020, 1, 10}, march(25)), (DateDifference{1, 2, 15}));
    EXPECT_EQ(xaammdd({2020, 11, 10}, march(25)), (DateDifference{0, 4, 15}));
    // 5 minus 20 is negative, so a month is borrowed: February 2021 has 28 days, and 5 - 20 + 28 =
    // 13.
    EXPECT_EQ(xaammdd({2021, 1, 20}, march(5)), (DateDifference{0, 1, 13}));
    EXPECT_EQ(xaammdd({2020, 3, 20}, march(5)), (DateDifference{0, 11, 13}));
    // One month after 31 January falls on 28 February, as there is no 31st, which leaves one day.
    EXPECT_EQ(xaammdd({2021, 1, 31}, march(1)), (DateDifference{0, 1, 1}));
    EXPECT_EQ(xdifdias(march(2), march(1)), 0);
}

TEST(Periods, WeeksStopAtTheEndOfAMonth)
{
    // 29 March 2021 is a Monday, but its week is cut at the 31st. The next piece starts on 1 April
    // and runs only to Sunday the 4th.
    EXPECT_THAT(semanasPeriodo({march(29), march(42)}, Qt::Monday),
                testing::ElementsAre(Period{march(29), march(31)}, Period{march(32), march(35)},
                                     Period{march(36), march(42)}));
    EXPECT_EQ(semanasPeriodo({march(1), march(9)}, Qt::Sunday).at(1), (Period{march(7), march(9)}));
    EXPECT_TRUE(semanasPeriodo({{}, march(9)}).empty());
}

TEST(Periods, AnEmptyEndIsNoEndUnlessBothAre)
{
    // One open end takes the other period's end. If both are open, the result is the empty period,
    // not one without an end.
    EXPECT_EQ(periodoEnPeriodo({march(1), march(10)}, {march(5), {}}), (Period{march(5), march(10)}));
    EXPECT_EQ(periodoEnPeriodo({march(1), {}}, {march(5), {}}), Period());
    EXPECT_EQ(periodoEnPeriodo({march(1), march(4)}, {march(5), march(9)}), Period());
}

TEST(Periods, TheCounterCountsEachDayOnceUnlessItAddsUp)
{
    auto once = diasEnPeriodo({march(1), march(31)});
    auto all = diasEnPeriodo({march(1), march(31)}, DiasEnPeriodo::Overlaps::AddUp);
    auto unlimited = diasEnPeriodo();
    // Within March the union is days 1 to 20, so 20 days. Added up, the pieces give 10 + 11 + 15 +
    // 3 + 16 = 55, where the fourth is clipped to days 1 to 3. Without limits the union starts at
    // 25 February and gives 24.
    for (const auto& [from, to] : {std::pair(1, 10), {5, 15}, {1, 15}, {-3, 3}, {5, 20}}) {
        for (auto* counter : {&once, &all, &unlimited})
            agregarPeriodo(*counter, {march(from), march(to)});
    }
    // A period without an end adds nothing, so the count stays at 24.
    agregarPeriodo(unlimited, {march(25), {}});
    EXPECT_EQ(diasPeriodo(once), 20);
    EXPECT_EQ(diasPeriodo(all), 39 + 16);
    EXPECT_EQ(diasPeriodo(unlimited), 24);
}

} // namespace
} // namespace talmira
