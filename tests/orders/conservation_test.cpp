/*
 * Plays long runs of random order steps, from one station or sixteen, and checks that the
 * products' totals stay at 1000 and 500. The second test then cancels what was started and expects
 * the sample cellar back.
 */
#include "database/tables/cellar.h"
#include "orders/order_records.h"
#include "support/random_orders.h"
#include "support/stations.h"

namespace talmira {
namespace {

using Conservation = RandomOrdersTest;

TEST_F(Conservation, NoSequenceOfOrdersChangesAProductsTotal)
{
    for (int turn = 0; turn < 250; ++turn) {
        step();
        ASSERT_EQ(totals(), "1000 500") << "turn " << turn;
    }
    expectSoundBooks();
    EXPECT_GT(std::min({fulfilled, failed, cancelled, kept}), 3);
}

TEST_F(Conservation, CancellingEverythingLatestFirstRestoresTheCellar)
{
    dice = Dice(7);
    for (int turn = 0; turn < 100; ++turn)
        step();
    // Cancelling goes backwards because an order whose wine has since been moved on refuses to be
    // undone.
    for (; !started.empty(); started.pop_back()) {
        int error = 0;
        panularorden(started.back(), error);
        ASSERT_EQ(error, 0) << qPrintable(xgetError()->context);
    }
    EXPECT_EQ(committed({LOTDEP.LoteNro, LOTDEP.ObjCod}), (Rows{{malbec, tank1}, {syrah, tank2}}));
    EXPECT_EQ(totals(), "1000 500");
    EXPECT_EQ(freeLocationsIn(leg).front(), location(1, 3));
}

TEST_F(Conservation, SixteenStationsAtOnceNeitherLoseWineNorDeadlock)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite serves one station.";
    atStations(16, [&](int station) {
        // Seeding by station number keeps the sixteen from all playing the same sequence.
        dice = Dice(station);
        for (int turn = 0; turn < 15; ++turn)
            step();
    });

    EXPECT_EQ(totals(), "1000 500");
    expectSoundBooks();
    EXPECT_TRUE(from(TMOVIM).exists());
}

} // namespace
} // namespace talmira
