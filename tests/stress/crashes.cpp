#include "database/tables/losses.h"
#include "database/tables/orders.h"
#include "database/tables/settings.h"
#include "losses/programs.h"
#include "platform/desktop.h"
#include "stress/stress.h"
#include "stress/tallies.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"
#include "support/stations.h"

#include <QElapsedTimer>

#include <poll.h>

namespace talmira {
namespace {

class StressCrashes : public CellarTest {
protected:
    /// A litre of each wine, so that half an order shows.
    OrderKey newOrder() const
    {
        return programmedOrder({racking(tank1, tank3, 1), racking(tank2, tank4, 1)});
    }

    struct Attempt {
        bool reportedDone;
        qint64 microseconds;
    };

    /// Has another process fulfil the order, and kills it when it says that it has, or after a while.
    static Attempt fulfilElsewhere(OrderKey order, qint64 microsecondsToLive)
    {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const auto [hearing, telling] = ends;
        closeDatabase(); // SQLite must not be open across a fork
        std::optional<Station> station(std::in_place, [&, telling = telling] {
            EXPECT_EQ(write(telling, "s", 1), 1);
            int error = 0;
            fulfilOrderAndCommit(order, now(), PendingLines::Fulfil, error);
            EXPECT_EQ(write(telling, error ? "e" : "d", 1), 1);
        });
        close(telling);

        char word = 0;
        EXPECT_EQ(read(hearing, &word, 1), 1);
        QElapsedTimer clock;
        clock.start();
        pollfd news{hearing, POLLIN, 0};
        const timespec life{microsecondsToLive / 1'000'000, microsecondsToLive % 1'000'000 * 1000};
        ppoll(&news, 1, &life, nullptr);
        const qint64 lived = clock.nsecsElapsed() / 1000;
        station.reset();

        const bool spoke = read(hearing, &word, 1) == 1;
        EXPECT_NE(word, 'e') << "The order was refused.";
        close(hearing);
        openDatabase(settings());
        return {spoke, lived};
    }

    /// Whether the order is finished; its lines must agree.
    static bool isFinished(OrderKey order)
    {
        // The lock waits for a server that is still ending the dead station's transaction.
        const int status = findForUpdate(TRABAJOS, {order.number, order.sub}).value()[TRABAJOS.trabStat];
        rollback();
        EXPECT_TRUE(status == OrderStatus::Programmed || status == OrderStatus::Finished);
        EXPECT_EQ(from(TLINEAS).where(TLINEAS.trabNro == order.number).values(TLINEAS.trabLiStat),
                  std::vector(2, status));
        return status == OrderStatus::Finished;
    }
};

TEST_F(StressCrashes, AKilledStationLeavesItsOrderWholeOrUntouched)
{
    constexpr int kills = 200;
    Dice dice = diceOfThisTest();
    qint64 usualTime = fulfilElsewhere(newOrder(), 60'000'000).microseconds;
    int litres = 1;
    OrderKey order = newOrder();
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        const HangAlarm alarm;
        const Attempt attempt = fulfilElsewhere(order, dice.below(usualTime * 3 / 2));
        // Follows the machine's load, so that the kills keep falling on both sides of the commit.
        usualTime = attempt.reportedDone ? attempt.microseconds + 1 : usualTime * 21 / 20;

        const bool finished = isFinished(order);
        EXPECT_TRUE(finished || !attempt.reportedDone);
        litres += finished;
        EXPECT_EQ(QStringList({held(tank1), held(tank2), held(tank3), held(tank4)}).join(", "),
                  QString("MALBEC %1, SYRAH %2, MALBEC %3, SYRAH %3")
                      .arg(1000 - litres)
                      .arg(500 - litres)
                      .arg(litres));
        if (finished)
            order = newOrder();
    }

    expectSoundBooks();
    std::printf("%d of %d kills came before the commit.\n", kills + 1 - litres, kills);
    EXPECT_GT(litres, 1);
    EXPECT_LT(litres, kills);
}

TEST_F(StressCrashes, ALossBatchKilledAnywhereAndRunAgainBooksEachLotOnceADay)
{
    constexpr int kills = 60;
    given({PREFEREN.prefCod, PREFEREN.PrfMermCod, PREFEREN.PrfMermDep, PREFEREN.PrfMermVas}, {{0, 1, 2, 5}});
    Dice dice = diceOfThisTest();
    QDate day = today();
    // Each lot loses more than half a cent a day, so that a day with a run books each of the two once.
    const auto runElsewhere = [&](std::optional<qint64> microsecondsToLive) {
        day = day.addDays(1);
        setClock(DateTime(day, QTime(9, 0)));
        closeDatabase(); // SQLite must not be open across a fork
        QElapsedTimer clock;
        clock.start();
        {
            Station station(pmermasautomatic);
            if (microsecondsToLive)
                usleep(useconds_t(*microsecondsToLive));
            else
                station.finish();
        }
        openDatabase(settings());
        return clock.nsecsElapsed() / 1000;
    };
    const auto bookedThatDay = [&] {
        return from(MERMAS).where(MERMAS.mermfech == day && MERMAS.mermtipo == "M").count();
    };
    const qint64 usualTime = runElsewhere(std::nullopt);
    int halfway = 0;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        const HangAlarm alarm;
        runElsewhere(dice.below(size_t(usualTime * 3 / 2) + 1));
        halfway += bookedThatDay() == 1;
        pmermasautomatic();
        EXPECT_EQ(bookedThatDay(), 2) << qPrintable(day.toString());
    }
    expectSoundBooks();
    std::printf("%d of %d kills fell between the two bookings.\n", halfway, kills);
}

using StressServer = ScreenTest;

TEST_F(StressServer, ASaveThatLosesItsServerIsNoSuccess)
{
    const HangAlarm alarm(120);
    useTables({&TALLIES});
    given({TALLIES.number, TALLIES.count}, {{1, 10}});
    {
        auto screen = open([] {
            editTally(
                1, [] { EXPECT_TRUE(runCommandLine(qEnvironmentVariable("TALMIRA_TEST_POSTGRES_CRASH"))); });
        });
        screen.type("Cuenta", "11");

        screen.press("Alt+C");

        ASSERT_NE(screen.message(), "");
        while (!screen.message().isEmpty()) {
            std::puts(qUtf8Printable(screen.message()));
            screen.expectMessage(screen.message());
        }
        EXPECT_EQ(screen.text("Cuenta"), "11");
    }
    EXPECT_EQ(committed({TALLIES.count}), (Rows{{10}}));
}

} // namespace
} // namespace talmira
