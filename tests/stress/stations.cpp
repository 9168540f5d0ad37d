#include "support/stations.h"

#include "companies/programs.h"
#include "stress/stress.h"
#include "stress/tallies.h"
#include "support/random_orders.h"
#include "support/screen_driver.h"

#include <QTimer>

#include <gmock/gmock.h>

namespace talmira {
namespace {

constexpr int stations = 16;

class StressStations : public RandomOrdersTest {
protected:
    StressStations() { useTables({&TALLIES}); }

    void atEveryStation(int turns, const Hook& turn)
    {
        const unsigned seed = diceOfThisTest().below(1'000'000);
        atStations(stations, [&](int station) {
            dice = Dice(seed + station);
            for (int done = 0; done < turns && !HasFailure(); ++done) {
                const HangAlarm alarm(120);
                turn();
            }
        });
    }
};

TEST_F(StressStations, NoNumberIsIssuedTwiceOrSkipped)
{
    atEveryStation(100, [&] {
        for (; dice.oneIn(4); rollback())
            nextNumber(Numerator::Sample);
        EXPECT_TRUE(insertIfNew(TALLIES, {{TALLIES.number, nextNumber(Numerator::Sample)}}));
        commit();
    });

    EXPECT_EQ(from(TALLIES).count(), stations * 100);
    EXPECT_EQ(from(TALLIES).value(maximumOf(TALLIES.number)), stations * 100);
}

TEST_F(StressStations, NoSaveOverwritesAnothers)
{
    given({TALLIES.number}, {{1}, {2}, {3}});
    const auto addOne = [&] {
        ScreenDriver screen([&] { editTally(1 + dice.below(3)); });
        screen.type("Cuenta", QString::number(screen.text("Cuenta").toInt() + 1));
        screen.press("Alt+C");
        if (!screen.isOpen())
            return true;
        EXPECT_THAT(screen.message(),
                    testing::AnyOf("TALLIES fue modificada.", "TALLIES reservado por otro"));
        screen.expectMessage(screen.message());
        return false;
    };
    atEveryStation(10, [&] {
        // The stations inherited one means of waking their event loops, and take one another's calls.
        QTimer waker;
        waker.start(10);
        while (!addOne() && !HasFailure()) {
        }
    });

    EXPECT_EQ(from(TALLIES).value(sumOf(TALLIES.count)), stations * 10);
}

TEST_F(StressStations, RackingsKeepEveryProductsTotal)
{
    atEveryStation(40, [&] {
        step();
        EXPECT_TRUE(database().isIdle());
    });

    EXPECT_EQ(totals(), "1000 500");
    expectSoundBooks();
}

} // namespace
} // namespace talmira
