#include "database/console/logins.h"
#include "database/console/measured_text.h"
#include "database/engines/session_dialect.h"
#include "forms/corks.h"
#include "forms/transaction.h"
#include "stress/tallies.h"
#include "support/link_proxy.h"
#include "support/options.h"
#include "support/stations.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <thread>

#include <unistd.h>

namespace talmira {

namespace {

using testing::AllOf;
using testing::HasSubstr;

/// A cork and its bottles: the cork is written as the cursor enters the bottles, and all is committed as it
/// comes back.
void corkWithBottles(int number)
{
    Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
    form.onConflict(AfterConflict::keepTypedReadAgain());
    form.key("Número", CORCHOS.CorcNro);
    form.field("Nombre", CORCHOS.CorcNom);
    Grid& bottles = form.grid(BOTELLAS);
    bottles.onConflict(AfterConflict::keepTypedReadAgain());
    bottles.key("#", BOTELLAS.BoteLin);
    bottles.column("Botella", BOTELLAS.BoteNom);
    form.run(number);
}

class LostServer : public CorksTest {
protected:
    void SetUp() override
    {
        if (onSqlite())
            GTEST_SKIP() << "A file has no server to lose.";
        useTables({&TALLIES});
    }

    /// A station of the server's administrator that sends `signal` once to the first session that `which`
    /// picks while it runs a statement.
    static std::unique_ptr<Station> signalOnceRunning(const QString& signal, const QString& which,
                                                      Value parameter)
    {
        return std::make_unique<Station>([=] {
            DatabaseSettings superuser = DatabaseTest::settings();
            superuser.user = "postgres";
            superuser.password = qEnvironmentVariable("TALMIRA_TEST_POSTGRES_ADMINISTRATOR_PASSWORD");
            Connection server(superuser);
            server.setAutoCommit(true);
            for (int attempt = 0; attempt < 200; ++attempt) {
                const Result sent =
                    server.execute({.text = QString("SELECT CAST(%1(pid) AS INTEGER) FROM pg_stat_activity "
                                                    "WHERE state = 'active' AND %2")
                                                .arg(signal, which),
                                    .parameters = {parameter},
                                    .effect = Statement::Effect::Reads,
                                    .columns = {digits(1)}});
                if (!sent.rows.empty())
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ADD_FAILURE() << "The statement never ran";
        });
    }

    /// The server's number for the connection's session.
    static qint64 sessionOf(Connection& connection)
    {
        return connection
            .execute({.text = "SELECT pg_backend_pid()",
                      .effect = Statement::Effect::Reads,
                      .columns = {digits(10)}})
            .rows.at(0)
            .at(0)
            .toInteger();
    }

    /// Ends this station's link from the server's side, as a server that stops does; the server itself
    /// stays up for the other tests.
    void breakTheLink()
    {
        const qint64 backend = sessionOf(database());
        atOtherStation([backend] {
            database().execute(
                {.text = "SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)", .parameters = {backend}});
            rollback();
        });
    }

    /// Told as what the user did and lost: the driver's words of a step of its own that met the broken link
    /// ("internal SAVEPOINT failed") say nothing true of it.
    static auto lostWithIt()
    {
        return testing::ThrowsMessage<DatabaseError>(
            AllOf(HasSubstr("Se perdió la conexión con el servidor de la base de datos"),
                  HasSubstr("no se guardó lo que estaba sin confirmar"), HasSubstr("ya está restablecida"),
                  HasSubstr("Detalle: "), testing::Not(HasSubstr("SAVEPOINT"))));
    }
};

/// This station reaches its server over a link that the test cuts or silences.
class OverAProxy : public LostServer {
protected:
    void SetUp() override
    {
        LostServer::SetUp();
        if (IsSkipped())
            return;
        m_proxy = std::make_unique<LinkProxy>(settings());
        m_station = std::make_unique<Connection>(m_proxy->settings());
        m_using = std::make_unique<UsingConnection>(*m_station);
    }

    void TearDown() override
    {
        if (m_proxy)
            m_proxy->resume();
        m_using.reset();
        m_station.reset();
        m_proxy.reset();
        Connection::setServerPatience(defaultPatience);
        Connection::setServerWait({});
    }

    LinkProxy& proxy() { return *m_proxy; }

    const std::chrono::milliseconds defaultPatience = Connection::serverPatience();

private:
    std::unique_ptr<LinkProxy> m_proxy;
    std::unique_ptr<Connection> m_station;
    std::unique_ptr<UsingConnection> m_using;
};

} // namespace

TEST_F(OverAProxy, ACommitWhoseAnswerIsLostIsToldAsTheServerKeptIt)
{
    using Cut = LinkProxy::Cut;
    using NewLinks = LinkProxy::NewLinks;
    const char* const notStored =
        "al confirmar: no se guardó lo que estaba sin confirmar. La conexión ya está "
        "restablecida: puede hacerlo de nuevo.";
    const char* const unknown =
        "no puede decir si se guardó lo que estaba sin confirmar: compruebe lo guardado "
        "antes de hacerlo de nuevo. El servidor no responde";
    const struct {
        const char* name;
        std::function<void(LinkProxy&)> arm;
        const char* told; ///< Nothing when the commit returns as done.
        bool stored;
        /// Where the server could not tell at once: what then lets it tell.
        std::function<void(LinkProxy&)> settle = {};
    } cases[] = {
        {"stored, only its answer lost", [](LinkProxy& proxy) { proxy.cutAtCommit(Cut::AfterCommit); },
         nullptr, true},
        {"never reached the server", [](LinkProxy& proxy) { proxy.cutAtCommit(Cut::BeforeCommit); },
         notStored, false},
        // The old session still holds the transaction, which the new link ends.
        {"held on its way, the server found again",
         [](LinkProxy& proxy) { proxy.holdCommit(NewLinks::Pass); }, notStored, false},
        {"stored, and the server not found again",
         [](LinkProxy& proxy) {
             proxy.cutAtCommit(Cut::AfterCommit);
             proxy.refuseNewLinks(true);
         },
         unknown, true, [](LinkProxy& proxy) { proxy.refuseNewLinks(false); }},
        {"held, and let go once the server is found again",
         [](LinkProxy& proxy) { proxy.holdCommit(NewLinks::Fail); }, unknown, true,
         [](LinkProxy& proxy) { proxy.releaseCommit(); }},
        {"held, and dropped once the server is found again",
         [](LinkProxy& proxy) { proxy.holdCommit(NewLinks::Fail); }, unknown, false,
         [](LinkProxy& proxy) { proxy.dropCommit(); }},
    };
    int number = 10;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const qint64 lost = transactionsLost();
        insert(CORCHOS, {{CORCHOS.CorcNro, ++number}, {CORCHOS.CorcNom, "NUEVO"}});
        each.arm(proxy());
        if (each.told)
            EXPECT_THAT([] { commit(); }, testing::ThrowsMessage<DatabaseError>(HasSubstr(each.told)));
        else
            EXPECT_NO_THROW(commit());
        EXPECT_EQ(transactionsLost(), lost + (each.told != nullptr));
        const std::optional<UnsettledCommit> unsettled = database().unsettledCommit();
        EXPECT_EQ(unsettled.has_value(), bool(each.settle));
        if (unsettled) {
            // Asked while the server cannot be reached, it cannot tell yet; then it can.
            EXPECT_EQ(database().fateOf(*unsettled), CommitFate::Unknown);
            each.settle(proxy());
            EXPECT_EQ(database().fateOf(*unsettled),
                      each.stored ? CommitFate::Stored : CommitFate::NotStored);
        }
        EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == number),
                  each.stored ? Rows{{"NUEVO"}} : Rows());

        // What the station says is stored is what it then finds.
        EXPECT_EQ(find(CORCHOS, {number}).has_value(), each.stored);
        rollback();
    }
}

TEST_F(OverAProxy, ASaveWhoseCommitAnswerIsLostEndsAsSavedAndIsStoredOnce)
{
    auto screen = open([] { corkWithBottles(4); });
    screen.enter("Nombre", "nuevo");
    screen.keys("1\tRin\t");
    proxy().cutAtCommit(LinkProxy::Cut::AfterCommit);
    screen.press("Alt+C");
    EXPECT_THAT(screen.message().toStdString(), testing::Not(HasSubstr("Se perdió la conexión")));
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 4), (Rows{{"nuevo"}}));
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), (Rows{{"Rin"}}));
}

// A link lost after a save that was stored, with nothing pending since, is told as a loss of nothing pending,
// and never in words that seem to speak of that save.
TEST_F(OverAProxy, ALinkLostWithNothingPendingSaysThatNothingWasPending)
{
    insert(CORCHOS, {{CORCHOS.CorcNro, 11}, {CORCHOS.CorcNom, "GUARDADO"}});
    commit();
    proxy().silence();
    EXPECT_THAT([] { find(CORCHOS, {11}); },
                testing::ThrowsMessage<DatabaseError>(
                    AllOf(HasSubstr("sin nada pendiente de confirmar: no se hizo lo pedido"),
                          testing::Not(HasSubstr("no se guardó")))));
    proxy().resumeNewLinks();
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 11), (Rows{{"GUARDADO"}}));
}

// The commit made as the cursor comes back from the bottles to the cork goes through the same keep-and-redo
// as the commit made as the screen closes, whether the link drops the commit or goes silent: one box, the
// typing kept and shown as new, and the next step writes it all again and stores it.
TEST_F(OverAProxy, ACommitOnTheWayBackFromAnInnerLevelThatTheLinkTakesIsKeptAndWrittenAgain)
{
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "cut");
        const int number = silent ? 5 : 4;
        auto screen = open([=] { corkWithBottles(number); });
        screen.enter("Nombre", "nuevo");
        screen.keys("1\tRin\t");
        if (silent) {
            Connection::setServerPatience(std::chrono::milliseconds(1000));
            Connection::setServerWait([](bool) { return true; });
            proxy().pause();
        } else {
            proxy().cutAtCommit(LinkProxy::Cut::BeforeCommit);
        }
        screen.press("Esc"); // back to the cork, which commits
        EXPECT_THAT(screen.message().toStdString(), HasSubstr("no se guardó lo que estaba sin confirmar"));
        screen.expectMessage(screen.message());
        proxy().resume();
        EXPECT_EQ(screen.message(), ""); // told once
        EXPECT_EQ(QStringList({screen.text("Nombre"), screen.mode()}), QStringList({"nuevo", "Insertar"}));
        EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == number), Rows());

        screen.press("Esc"); // written again, and committed as the screen closes
        EXPECT_EQ(screen.message(), "");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == number), (Rows{{"nuevo"}}));
        EXPECT_EQ(committed({BOTELLAS.BoteNom}, BOTELLAS.CorcNro == number), (Rows{{"Rin"}}));
        Connection::setServerPatience(defaultPatience);
        Connection::setServerWait({});
    }
}

// Work that a lost link took is written again by the next step; a link that goes again as it does so takes
// nothing of it: that work is kept whole for the step after.
TEST_F(OverAProxy, LostWorkIsKeptWholeWhenTheLinkGoesAgainAsItIsWrittenAgain)
{
    auto screen = open([] { corkWithBottles(4); });
    screen.enter("Nombre", "nuevo");
    screen.keys("1\tRin\t2\tTinto\t");
    proxy().cutAtCommit(LinkProxy::Cut::BeforeCommit);
    screen.press("Esc"); // back to the cork, which commits
    screen.expectMessage(screen.message());

    proxy().silence();
    screen.press("Esc"); // written again first, which the silent link takes
    EXPECT_THAT(screen.message().toStdString(), AllOf(HasSubstr("Se perdió la conexión"),
                                                      HasSubstr("no se guardó"), HasSubstr("no responde")));
    screen.expectMessage(screen.message());
    proxy().resumeNewLinks();
    EXPECT_EQ(screen.message(), "");
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.mode()}), QStringList({"nuevo", "Insertar"}));

    // What is typed meanwhile stays typed as the work is written again, and is written after it.
    screen.type("Nombre", "otro");
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Nombre"), "otro");
    screen.press("Esc"); // back to the cork, which commits
    EXPECT_EQ(screen.message(), "");
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 4), (Rows{{"otro"}}));
    EXPECT_EQ(committed({BOTELLAS.BoteNom}, BOTELLAS.CorcNro == 4), (Rows{{"Rin"}, {"Tinto"}}));
}

// A link that went silent, and never came back, leaves its session on the server, with the locks of the
// work that the station was told it lost. That session is the station's own, not another station's: the
// work written again over a new link must not meet its locks.
TEST_F(OverAProxy, WorkWrittenAgainOverANewLinkDoesNotMeetTheLocksOfTheSilentOne)
{
    auto screen = open([] { corkWithBottles(1); });
    screen.enter("Nombre", "CAMBIADO");
    screen.keys("1\tRin");
    proxy().silence();
    screen.press("Tab"); // the bottle is written as its row is left
    EXPECT_THAT(screen.message().toStdString(), HasSubstr("no se guardó lo que estaba sin confirmar"));
    screen.expectMessage(screen.message());
    proxy().resumeNewLinks();

    screen.press("Esc"); // written again, then committed as the cursor comes back to the cork
    EXPECT_EQ(screen.message(), "");
    EXPECT_EQ(screen.text("Nombre"), "CAMBIADO");
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 1), (Rows{{"CAMBIADO"}}));
}

TEST_F(OverAProxy, ASilentServerCostsALostLinkInsteadOfAFrozenStation)
{
    const struct {
        const char* name;
        std::chrono::milliseconds patience;
        bool givenUp; ///< By the user, as soon as the wait shows.
        const char* detail;
    } cases[] = {
        {"beyond its patience", std::chrono::milliseconds(1500), false, "el servidor no respondió en 1.5 s"},
        {"given up", std::chrono::minutes(5), true, "se abandonó la espera de la respuesta del servidor"},
    };
    int number = 10;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Connection::setServerPatience(each.patience);
        int shown = 0, ended = 0;
        Connection::setServerWait([&](bool over) {
            ++(over ? ended : shown);
            return !each.givenUp;
        });
        insert(CORCHOS, {{CORCHOS.CorcNro, ++number}, {CORCHOS.CorcNom, "PERDIDO"}});
        proxy().pause();
        QElapsedTimer waited;
        waited.start();
        EXPECT_THAT([] { find(CORCHOS, {1}); },
                    testing::ThrowsMessage<DatabaseError>(
                        AllOf(HasSubstr("no se guardó lo que estaba sin confirmar"),
                              HasSubstr("El servidor no responde"), HasSubstr(each.detail))));
        // The statement's wait and that of the new link, each shown and ended.
        EXPECT_LT(waited.elapsed(), 6000);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(ended, 2);

        proxy().resume();
        EXPECT_EQ(find(CORCHOS, {1}).value()[CORCHOS.CorcNom], "NATURAL");
        EXPECT_EQ(committed({CORCHOS.CorcNro}, CORCHOS.CorcNro == number), Rows());
    }
}

TEST_F(OverAProxy, AStatementThatTheServerTimesOutIsToldSoAndTheLinkAndItsWorkStay)
{
    // The server's own time-out comes well within the station's patience, as it does with their defaults.
    Connection::setServerPatience(std::chrono::seconds(20));
    database().execute({"SET statement_timeout = 300"});
    insert(CORCHOS, {{CORCHOS.CorcNro, 11}, {CORCHOS.CorcNom, "PENDIENTE"}});
    const qint64 lost = transactionsLost();
    QElapsedTimer waited;
    waited.start();
    const Result result = database().send({"SELECT pg_sleep(5)"});
    EXPECT_LT(waited.elapsed(), 4000);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_THAT(
        DatabaseError(result).what(),
        AllOf(HasSubstr("El servidor de la base de datos detuvo la operación, porque pasó del tiempo que "
                        "se le deja o porque la canceló quien administra el servidor"),
              HasSubstr("57014"), testing::Not(HasSubstr("Se perdió la conexión"))));
    EXPECT_EQ(transactionsLost(), lost);

    // The same link goes on, with the work that was pending.
    database().execute({"SET statement_timeout = 0"});
    commit();
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 11), (Rows{{"PENDIENTE"}}));
}

TEST_F(LostServer, AStatementThatTheServersAdministratorCancelsIsNotToldAsATimeOut)
{
    const qint64 backend = sessionOf(database());
    insert(CORCHOS, {{CORCHOS.CorcNro, 11}, {CORCHOS.CorcNom, "PENDIENTE"}});
    // The administrator cancels the statement as soon as it runs, from a session of the server's superuser.
    const auto administrator = signalOnceRunning(
        "pg_cancel_backend", "pid = CAST(? AS INTEGER) AND query LIKE '%pg_sleep(20)'", backend);
    QElapsedTimer waited;
    waited.start();
    const Result result = database().send({"SELECT pg_sleep(20)"});
    administrator->finish();
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_THAT(
        DatabaseError(result).what(),
        AllOf(HasSubstr("detuvo la operación, porque pasó del tiempo que se le deja o porque la canceló "
                        "quien administra el servidor; la conexión sigue abierta"),
              HasSubstr("57014")));
    commit();
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 11), (Rows{{"PENDIENTE"}}));
}

// A wait given up leaves a thread with the silent server. The program that ends meanwhile must not destroy
// what that thread uses: it ends at once, as it would have, and says so by its exit code alone.
TEST_F(LostServer, AProgramThatGaveUpAWaitOnASilentServerEndsWithItsCode)
{
    if (qEnvironmentVariableIsSet("TALMIRA_EXIT_WITH_A_GIVEN_UP_WAIT")) {
        // The program: its link goes silent for good, and the wait for it is given up.
        auto* proxy = new LinkProxy(settings()); // kept to the end, silent
        auto* station = new Connection(proxy->settings());
        EXPECT_EQ(
            station->execute({.text = "SELECT 1", .effect = Statement::Effect::Reads, .columns = {digits(1)}})
                .rows.size(),
            1u);
        station->rollback();
        Connection::setServerPatience(std::chrono::milliseconds(300));
        proxy->pause();
        EXPECT_THROW(
            station->send({.text = "SELECT 1", .effect = Statement::Effect::Reads, .columns = {digits(1)}}),
            DatabaseError);
        // Were the program's objects destroyed, this one would go first, and say so.
        static const struct Destroyed {
            ~Destroyed() { _exit(3); }
        } watch;
        return;
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALMIRA_EXIT_WITH_A_GIVEN_UP_WAIT", "1");
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
                  {"--engine=" + testEngine(),
                   "--gtest_filter=LostServer.AProgramThatGaveUpAWaitOnASilentServerEndsWithItsCode"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();
}

// A commit whose answer was lost leaves the old session to be ended, once the server is found again. By then
// the server may have given its number to another station's session, which began later and is left alone.
TEST_F(LostServer, OnlyTheSessionRecordedIsEndedAndNotALaterOneOfTheSameNumber)
{
    const Dialect& dialect = database().dialect();
    Connection other(settings());
    const std::vector<Value> identity = other
                                            .execute({.text = dialect.session().transactionIdentity(),
                                                      .effect = Statement::Effect::Reads,
                                                      .columns = {digits(18), digits(10), digits(18)}})
                                            .rows.at(0);
    const auto endSession = [&](qint64 began) {
        const Result ended = database().execute(
            {dialect.session().endSession(), {identity.at(1), began}, Statement::Effect::Reads, {digits(1)}});
        rollback();
        return ended.rows.size();
    };

    const auto sessionOfOther = [&] {
        const qint64 session = sessionOf(other);
        other.rollback();
        return session;
    };

    EXPECT_EQ(endSession(identity.at(2).toInteger() + 1), 0u);
    EXPECT_EQ(sessionOfOther(), identity.at(1).toInteger());

    EXPECT_EQ(endSession(identity.at(2).toInteger()), 1u);
    QThread::msleep(200); // the session ends on the server's own time
    EXPECT_NE(sessionOfOther(), identity.at(1).toInteger());
}

// The read-only login's text changes nothing: a link lost while it reads costs only the reading, which is
// done again on a new link, and nothing is said of work not saved.
TEST_F(LostServer, AReadOnlyTextWhoseLinkIsLostOnTheWayIsReadAgain)
{
    const DatabaseSettings login = readOnlyLogin(settings());
    Connection reader(login);
    const auto administrator = signalOnceRunning("pg_terminate_backend", "usename = ?", login.user);
    const Result read = runReadOnly(reader, "SELECT 7, pg_sleep(3)", 100, 1 << 20);
    administrator->finish();
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows.front().at(0).toInteger(), 7);
}

TEST_F(LostServer, AStationForkedAfterStatementsHaveRunAwaitsItsServerOnThreadsOfItsOwn)
{
    // The statements so far have left this process's connection a thread that awaits its server; the copy
    // that fork makes has none. An answer handed to a missing thread would come only with the patience.
    const std::chrono::milliseconds defaultPatience = Connection::serverPatience();
    const auto restore = qScopeGuard([&] { Connection::setServerPatience(defaultPatience); });
    Connection::setServerPatience(std::chrono::seconds(10));
    Connection& parents = database();
    EXPECT_EQ(find(CORCHOS, {1}).value()[CORCHOS.CorcNom], "NATURAL");
    rollback();

    Station station([&parents] {
        QElapsedTimer clock;
        clock.start();
        // On a connection of its own, and on the one that it inherited, which this process leaves alone
        // meanwhile.
        insert(CORCHOS, {{CORCHOS.CorcNro, 2}, {CORCHOS.CorcNom, "COPIA"}});
        commit();
        {
            const UsingConnection inherited(parents);
            EXPECT_EQ(find(CORCHOS, {2}).value()[CORCHOS.CorcNom], "COPIA");
            rollback();
        }
        EXPECT_EQ(find(CORCHOS, {3}).value()[CORCHOS.CorcNom], "ÑANDÚ");
        EXPECT_LT(clock.elapsed(), 5000);
    });
    station.finish();

    EXPECT_EQ(find(CORCHOS, {2}).value()[CORCHOS.CorcNom], "COPIA");
    EXPECT_EQ(transactionsLost(), 0);
}

TEST_F(LostServer, AStationWithNothingPendingFindsItsServerAgainUnnoticed)
{
    const qint64 lost = transactionsLost();
    breakTheLink();
    EXPECT_EQ(find(CORCHOS, {1}).value()[CORCHOS.CorcNom], "NATURAL");

    breakTheLink();
    insert(CORCHOS, {{CORCHOS.CorcNro, 2}, {CORCHOS.CorcNom, "SINTETICO"}});
    commit();
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 2), (Rows{{"SINTETICO"}}));
    EXPECT_EQ(transactionsLost(), lost);
}

TEST_F(LostServer, WorkPendingWhenTheLinkBreaksIsToldLostAndTheNextStatementGoesOn)
{
    const qint64 lost = transactionsLost();
    insert(CORCHOS, {{CORCHOS.CorcNro, 2}, {CORCHOS.CorcNom, "PERDIDO"}});
    breakTheLink();
    EXPECT_THAT([] { find(CORCHOS, {1}); }, lostWithIt());
    EXPECT_EQ(transactionsLost(), lost + 1);

    insert(CORCHOS, {{CORCHOS.CorcNro, 4}, {CORCHOS.CorcNom, "GUARDADO"}});
    commit();
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 2), Rows());
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 4), (Rows{{"GUARDADO"}}));

    // The commit itself may be what finds the link broken.
    insert(CORCHOS, {{CORCHOS.CorcNro, 5}, {CORCHOS.CorcNom, "PERDIDO"}});
    breakTheLink();
    EXPECT_THAT([] { commit(); },
                testing::ThrowsMessage<DatabaseError>(HasSubstr("al confirmar: no se guardó")));
    EXPECT_EQ(committed({CORCHOS.CorcNro}, CORCHOS.CorcNro == 5), Rows());
    EXPECT_EQ(find(CORCHOS, {4}).value()[CORCHOS.CorcNom], "GUARDADO");
}

TEST_F(LostServer, ASaveThatLosesItsLinkKeepsWhatWasTypedAndTheNextSaveStoresIt)
{
    given({TALLIES.number, TALLIES.count}, {{1, 10}});
    bool broken = false;
    auto screen = open([&] {
        editTally(1, [&] {
            if (!std::exchange(broken, true))
                breakTheLink();
        });
    });
    screen.type("Cuenta", "11");

    screen.press("Alt+C");
    EXPECT_THAT(screen.message().toStdString(), AllOf(HasSubstr("no se guardó lo que estaba sin confirmar"),
                                                      HasSubstr("puede hacerlo de nuevo")));
    screen.expectMessage(screen.message());
    EXPECT_EQ(screen.text("Cuenta"), "11");
    EXPECT_EQ(committed({TALLIES.count}), (Rows{{10}}));

    screen.press("Alt+C");
    EXPECT_EQ(committed({TALLIES.count}), (Rows{{11}}));
    EXPECT_FALSE(screen.isOpen());
}

// A statement that finds the link broken takes with it the screen's work not yet committed, which the screen
// keeps as the commit's keep-and-redo does: shown as typed, the cork still new, and written again by the next
// step, with the bottle that was being written when the link went.
TEST_F(LostServer, AScreenWhoseOpenTransactionWentWithTheLinkSaysSoAndWritesItAgain)
{
    auto screen = open([] { corkWithBottles(4); });
    screen.enter("Nombre", "nuevo");
    screen.keys("1\tRin\t");
    EXPECT_EQ(screen.column("Botella"), QStringList({"Rin", ""}));
    breakTheLink();

    screen.keys("2\tTinto\t");
    EXPECT_THAT(screen.message().toStdString(), HasSubstr("no se guardó lo que estaba sin confirmar"));
    screen.expectMessage(screen.message());
    EXPECT_EQ(screen.message(), "");
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.mode()}), QStringList({"nuevo", "Insertar"}));
    EXPECT_EQ(screen.column("Botella"), QStringList({"Rin", "Tinto"}));
    EXPECT_EQ(committed({CORCHOS.CorcNro}, CORCHOS.CorcNro == 4), Rows());

    screen.press("Alt+C"); // the cork and the first bottle written again, then the second
    screen.press("Esc");   // committed as the cursor comes back to the cork
    EXPECT_EQ(screen.message(), "");
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 4), (Rows{{"nuevo"}}));
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), (Rows{{"Rin"}, {"Tinto"}}));
}

} // namespace talmira
