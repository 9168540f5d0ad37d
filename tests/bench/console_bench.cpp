/*
 * Checks that opening the order console depends on the drafts it shows and not on the finished
 * orders behind them. The same opening is timed on 5,000 orders and, in another database, on
 * 500,000, with 100 drafts in both, and the large one may take at most twice as long.
 */
#include "bench/measure.h"
#include "orders/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

constexpr int drafts = 100;

/// Orders of one line each. The drafts, which the console opens on, are spread among the finished ones.
void addOrders(int count)
{
    // Every (count / drafts)th order is a draft: the 50th, 100th and so on of 5,000. The count has
    // to be a multiple of 100 to give exactly 100 drafts, which openConsole expects.
    insertSeries(count,
                 QString("INSERT INTO TRABAJOS (trabNro, trabAbrv, trabStat, trabUrg, trabClas, trabTipo, "
                         "trabDes, trabFHIniP) SELECT n, n, CASE n % %1 WHEN 0 THEN -1 ELSE 2 END, 9, 'B', "
                         "'O', 'TRASIEGO ' || n, datetime('2020-01-01', (n % 1500) || ' days') FROM series")
                     .arg(count / drafts));
    insertSeries(count, "INSERT INTO TLINEAS (trabNro, TrabLin, trabOper) SELECT n, 1, 'MOVLOT' FROM series");
}

double openConsole()
{
    // Held outside the timed lambda, so the screen can still be read afterwards and its closing is
    // not timed.
    std::optional<ScreenDriver> screen;
    const double taken = millisecondsOf([&] { screen.emplace(wordenes); });
    EXPECT_EQ(screen->column("Orden").size(), drafts);
    return taken;
}

using Orders = SeededTest;

TEST_F(Orders, ConsoleGrowth)
{
    addOrders(5000);
    const auto large = anotherDatabase("orders", [] { addOrders(500'000); });
    const auto openLargeConsole = [&] {
        const UsingConnection other(*large);
        return openConsole();
    };
    measure({.name = "console_growth", .limit = 2, .work = openLargeConsole, .floor = openConsole});
}

} // namespace

} // namespace talmira
