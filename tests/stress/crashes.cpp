#include "cellar/programs.h"
#include "database/tables/losses.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "database/tables/templates.h"
#include "fieldwork/programs.h"
#include "losses/programs.h"
#include "platform/desktop.h"
#include "security/programs.h"
#include "stress/stress.h"
#include "stress/tallies.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"
#include "support/stations.h"
#include "templates/programs.h"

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

    /// Has another process do the work, and kills it when it says that it has, or after a while. The work
    /// gives back its error, which must be 0.
    static Attempt killedElsewhere(const std::function<int()>& work, qint64 microsecondsToLive)
    {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const auto [hearing, telling] = ends;
        closeDatabase(); // SQLite must not be open across a fork
        std::optional<Station> station(std::in_place, [&, telling = telling] {
            EXPECT_EQ(write(telling, "s", 1), 1);
            const int error = work();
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
        EXPECT_NE(word, 'e') << "The work was refused.";
        close(hearing);
        openDatabase(settings());
        return {spoke, lived};
    }

    /// Kills the work that many times at random moments, each time to either side of its commit, and has
    /// `afterwards` check what it left, told whether the work said it was done; it returns whether it was.
    /// Prints how many kills came before the commit.
    void killRepeatedly(int kills, const std::function<int()>& work,
                        const std::function<bool(bool reportedDone)>& afterwards)
    {
        Dice dice = diceOfThisTest();
        qint64 usualTime = killedElsewhere(work, 60'000'000).microseconds;
        EXPECT_TRUE(afterwards(true));
        int before = 0;
        for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
            const HangAlarm alarm;
            const Attempt attempt = killedElsewhere(work, dice.below(usualTime * 3 / 2));
            // Follows the machine's load, so that the kills keep falling on both sides of the commit.
            usualTime = attempt.reportedDone ? attempt.microseconds + 1 : usualTime * 21 / 20;
            const bool done = afterwards(attempt.reportedDone);
            EXPECT_TRUE(done || !attempt.reportedDone);
            before += !done;
        }
        std::printf("%d of %d kills came before the commit.\n", before, kills);
        EXPECT_GT(before, 0);
        EXPECT_LT(before, kills);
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
    // The station is a copy of this process as it forks, and fulfils the order of that moment.
    OrderKey order = newOrder();
    const auto fulfil = [&order] {
        int error = 0;
        fulfilOrderAndCommit(order, now(), PendingLines::Fulfil, error);
        return error;
    };
    int litres = 0;
    killRepeatedly(200, fulfil, [&](bool) {
        const bool finished = isFinished(order);
        litres += finished;
        EXPECT_EQ(QStringList({held(tank1), held(tank2), held(tank3), held(tank4)}).join(", "),
                  QString("MALBEC %1, SYRAH %2, MALBEC %3, SYRAH %3")
                      .arg(1000 - litres)
                      .arg(500 - litres)
                      .arg(litres));
        if (finished)
            order = newOrder();
        return finished;
    });
    expectSoundBooks();
}

TEST_F(StressCrashes, ALossBatchKilledAnywhereAndRunAgainBooksEachLotOnceADay)
{
    constexpr int kills = 200;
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

TEST_F(StressCrashes, ATemplateTakenIntoAnOrderAndKilledMakesOneWholeOrderOrNone)
{
    // A loop over the winery's containers, so that the order has many rows to write.
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"T1", "SULFITADO DE TODO"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod},
          {{"T1", 10, "PC", ""}, {"T1", 20, "CO", "SULFIT"}, {"T1", 30, "FP", ""}, {"T1", 40, "FA", ""}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParObj, PLAPAR.ParVar,
           PLAPAR.ParOper},
          {{"T1", 10, 1, "CO", winery, "", ""},
           {"T1", 10, 1, "VA", 0, "CADA", ""},
           {"T1", 20, 1, "OD", 0, "CADA", ""},
           {"T1", 40, 1, "FA", 0, "", "LAVADO"}});
    const auto take = [] {
        OrderKey created;
        int error = 0;
        ptomarplantilla("T1", {}, created, error);
        return error;
    };
    // The rows that the orders have in each table that taking a template fills.
    const auto written = [] {
        return std::vector<qint64>{from(TRABAJOS).count(), from(TLINEAS).count(), from(TOBJETOS).count(),
                                   from(TFAENAS).count()};
    };
    const auto times = [](std::vector<qint64> rows, qint64 orders) {
        for (qint64& count : rows)
            count *= orders;
        return rows;
    };
    std::vector<qint64> ofOneOrder;
    qint64 orders = 0;

    killRepeatedly(200, take, [&](bool) {
        if (ofOneOrder.empty()) {
            ofOneOrder = written();
            EXPECT_GT(ofOneOrder[2], 2);
            return ++orders > 0;
        }
        const bool done = written() == times(ofOneOrder, orders + 1);
        if (!done) {
            EXPECT_EQ(written(), times(ofOneOrder, orders));
            EXPECT_EQ(take(), 0);
            EXPECT_EQ(written(), times(ofOneOrder, orders + 1));
        }
        ++orders;
        return done;
    });

    // No number twice, and none skipped by a take that died.
    EXPECT_EQ(from(TRABAJOS).value(maximumOf(TRABAJOS.trabNro)), orders);
    EXPECT_EQ(from(TRABAJOS).where(TRABAJOS.TempCod == "T1").count(), orders);
}

TEST_F(StressCrashes, AMenuCopyKilledAnywhereLeavesTheOldOptionsOrTheNewAndARerunFinishesIt)
{
    constexpr int source = 500;
    constexpr int destination = 600;
    Rows sourceOptions;
    for (int option = 1; option <= 60; ++option)
        sourceOptions.push_back({source, option, QString("Nueva %1").arg(option), "wplantil"});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg}, sourceOptions);
    const auto givenTheOldOptions = [] {
        removeWhere(OPCION, OPCION.MenuCod == destination);
        removeWhere(RIGHTS, RIGHTS.MenuCod == destination);
        commit();
        Rows options, rights;
        for (int option = 1; option <= 40; ++option) {
            options.push_back({destination, option, QString("Antigua %1").arg(option), "tempresa"});
            rights.push_back({destination, option, 2});
        }
        given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg}, options);
        given({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod}, rights);
    };
    const auto copy = [] {
        pcopiarmenu(source, destination);
        commit();
        return 0;
    };
    // The options of a menu without its code, and how many rights it has.
    const auto optionsOf = [](int menu) {
        const auto options = from(OPCION).where(OPCION.MenuCod == menu).orderBy({OPCION.MenuOpt}).all();
        QStringList shown;
        for (const Row& option : options)
            shown << QString("%1 %2 %3")
                         .arg(option[OPCION.MenuOpt])
                         .arg(option[OPCION.MenuOptNom], option[OPCION.MenuOptPrg]);
        return shown.join(", ")
               + QString(" | %1 rights").arg(from(RIGHTS).where(RIGHTS.MenuCod == menu).count());
    };
    givenTheOldOptions();
    const QString old = optionsOf(destination);
    const QString copied = optionsOf(source);

    killRepeatedly(200, copy, [&](bool) {
        const QString left = optionsOf(destination);
        const bool done = left == copied;
        if (!done) {
            EXPECT_EQ(left, old);
            copy();
            EXPECT_EQ(optionsOf(destination), copied);
        }
        givenTheOldOptions();
        return done;
    });
    EXPECT_EQ(optionsOf(source), copied);
}

TEST_F(StressCrashes, AFieldPartsCompletionKilledAnywhereTakesItsMaterialOnceOrNotAtAll)
{
    given({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.Cod_medida},
          {{"AZUFRE", "Azufre mojable", "M", kilos}});
    const qint64 sulphur = enterLot({store, "AZUFRE", 2024, {1000, kilos}});
    commit();
    // A draft part of three materials, each a kilo from the one lot, so that the completion has several
    // movements to book.
    const auto newDraft = [sulphur] {
        FieldPart part{.description = "AZUFRADO", .date = QDate(2024, 3, 15)};
        for (int material = 0; material < 3; ++material)
            part.materials.push_back({.product = "AZUFRE",
                                      .name = "Azufre mojable",
                                      .quantity = 1,
                                      .unit = kilos,
                                      .calculated = 1,
                                      .calculatedUnit = kilos,
                                      .lots = {{sulphur, "AZUFRE", sulphur, 1, kilos, "ALMACEN"}}});
        int error = -1;
        pauxvelbruncampo(part, SaveAction::Draft, error);
        EXPECT_EQ(error, 0);
        return part.number;
    };
    int part = newDraft();
    const auto complete = [&part] {
        int error = 0;
        pconfpartetrab({part}, error);
        return error;
    };
    const auto statusOf = [](int number) {
        return from(TRABAJOS).where(TRABAJOS.trabNro == number).value(TRABAJOS.trabStat);
    };
    const auto left = [sulphur] { return findLot(sulphur)->quantity.amount; };
    int completed = 0;

    killRepeatedly(200, complete, [&](bool) {
        // The lock waits for a server that is still ending the dead station's transaction.
        findForUpdate(TRABAJOS, {part, 0});
        rollback();
        const bool done = statusOf(part) == OrderStatus::Finished;
        EXPECT_EQ(left(), Decimal(1000 - 3 * (completed + done)));
        if (!done) {
            EXPECT_EQ(statusOf(part), OrderStatus::Draft);
            EXPECT_EQ(complete(), 0);
            EXPECT_EQ(statusOf(part), OrderStatus::Finished);
        }
        ++completed;
        EXPECT_EQ(left(), Decimal(1000 - 3 * completed));
        part = newDraft();
        return done;
    });
    EXPECT_EQ(from(TRABAJOS).where(TRABAJOS.trabStat == OrderStatus::Finished).count(), completed);
    expectSoundBooks();
}

class StressServer : public ScreenTest {
protected:
    StressServer()
    {
        useTables({&TALLIES});
        given({TALLIES.number, TALLIES.count}, {{1, 10}});
    }

    /// Stops the server without warning and starts it again; or, with "STOP" or "START", does half of it.
    static void server(const char* what = "CRASH")
    {
        EXPECT_TRUE(runCommandLine(qEnvironmentVariable(QByteArray("TALMIRA_TEST_POSTGRES_") + what)));
    }

    /// The one message that the press gives, which must say this.
    static void expectOneMessage(ScreenDriver& screen, const QString& key, const std::string& saying)
    {
        screen.press(key);
        const QString message = screen.message();
        std::puts(qUtf8Printable(message));
        EXPECT_THAT(message.toStdString(), testing::HasSubstr(saying));
        screen.expectMessage(message);
        EXPECT_EQ(screen.message(), "");
    }
};

TEST_F(StressServer, ASaveThatLosesItsServerIsNoSuccessAndTheNextOneIs)
{
    const HangAlarm alarm(120);
    {
        bool crashed = false;
        auto screen = open([&] {
            editTally(1, [&] {
                if (!std::exchange(crashed, true))
                    server();
            });
        });
        screen.type("Cuenta", "11");

        expectOneMessage(screen, "Alt+C", "no se guardó lo que estaba sin confirmar");
        EXPECT_EQ(screen.text("Cuenta"), "11");
        EXPECT_EQ(committed({TALLIES.count}), (Rows{{10}}));

        screen.press("Alt+C");
        EXPECT_FALSE(screen.isOpen());
    }
    EXPECT_EQ(committed({TALLIES.count}), (Rows{{11}}));
}

TEST_F(StressServer, AServerRestartedUnderAnOpenScreenGoesUnnoticed)
{
    const HangAlarm alarm(120);
    auto screen = open([] { editTally(1); });
    screen.type("Cuenta", "12");
    server();

    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({TALLIES.count}), (Rows{{12}}));
}

TEST_F(StressServer, AScreenOpenWhileTheServerIsDownWorksAgainOnceItAnswers)
{
    const HangAlarm alarm(120);
    auto screen = open([] { editTally(1); });
    screen.type("Cuenta", "13");
    server("STOP");
    bool started = false;
    const auto startAtEnd = qScopeGuard([&] {
        if (!started)
            server("START");
    });

    expectOneMessage(screen, "Alt+C", "sin nada pendiente de confirmar");
    // Each step tries again, and says the same while the server does not answer.
    expectOneMessage(screen, "Alt+C", "no responde");
    EXPECT_EQ(screen.text("Cuenta"), "13");
    server("START");
    started = true;

    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({TALLIES.count}), (Rows{{13}}));
}

} // namespace
} // namespace talmira
