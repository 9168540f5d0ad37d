#include "database/tables/vineyard.h"
#include "forms/action.h"
#include "shell/programs.h"
#include "specifications/programs.h"
#include "support/screen_driver.h"
#include "support/screen_fixture.h"
#include "vineyard/programs.h"

#include <QFileInfo>
#include <QThread>

namespace talmira {

namespace {

/// A station that waits for its user while the server's administrator changes the schema and cleans up.
class WaitingStation : public SampleWineryTest {
protected:
    void SetUp() override
    {
        if (onSqlite())
            return;
        DatabaseSettings superuser = settings();
        superuser.user = "postgres";
        superuser.password = qEnvironmentVariable("TALMIRA_TEST_POSTGRES_ADMINISTRATOR_PASSWORD");
        m_administrator = std::make_unique<Connection>(superuser);
        m_administrator->setAutoCommit(true);
        m_station = database()
                        .execute({.text = "SELECT pg_backend_pid()",
                                  .effect = Statement::Effect::Reads,
                                  .columns = {digits(10)}})
                        .rows.front()
                        .front()
                        .toInteger();
        rollback();
    }

    Result asAdministrator(const QString& text, std::vector<Value> parameters = {},
                           std::vector<Mask> columns = {})
    {
        return m_administrator->send(
            {.text = text,
             .parameters = std::move(parameters),
             .effect = columns.empty() ? Statement::Effect::Unknown : Statement::Effect::Reads,
             .columns = std::move(columns)});
    }

    /// The station's session is idle outside a transaction, holds no lock and no snapshot, and the
    /// administrator's change of a table that it read goes through at once.
    void expectHoldsNothing(const char* where)
    {
        SCOPED_TRACE(where);
        const Result seen = asAdministrator(
            "SELECT state, CAST(backend_xmin IS NOT NULL AS INTEGER), "
            "(SELECT COUNT(*) FROM pg_locks l WHERE l.pid = a.pid AND l.locktype <> 'virtualxid') "
            "FROM pg_stat_activity a WHERE pid = CAST(? AS INTEGER)",
            {m_station}, {chars(30), digits(1), digits(6)});
        ASSERT_EQ(seen.rows.size(), 1u);
        EXPECT_EQ(seen.rows.front().at(0).toText(), "idle");
        EXPECT_EQ(seen.rows.front().at(1).toInteger(), 0) << "a snapshot is held";
        EXPECT_EQ(seen.rows.front().at(2).toInteger(), 0) << "locks are held";

        asAdministrator("SET lock_timeout = '2s'");
        EXPECT_TRUE(asAdministrator("ALTER TABLE usuari ADD COLUMN probe INTEGER").succeeded());
        EXPECT_TRUE(asAdministrator("ALTER TABLE usuari DROP COLUMN probe").succeeded());
        asAdministrator("RESET lock_timeout");

        // Another station leaves dead rows behind; nothing of this station's keeps them from going.
        atOtherStation([] {
            for (int round = 0; round < 20; ++round)
                update(DEPART, {{DEPART.DepaNom, QString("VUELTA %1").arg(round)}}, DEPART.DepaCod == 10);
            commit();
        });
        // The other station's counts of dead rows reach the server's statistics when its session flushes
        // them, which may come after the vacuum's own report; a snapshot held here would keep the rows
        // through every round, while the station stays idle.
        qint64 left = -1;
        for (int round = 0; round < 40 && left != 0; ++round) {
            if (round > 0)
                QThread::msleep(100);
            ASSERT_TRUE(asAdministrator("VACUUM depart").succeeded());
            const Result dead = asAdministrator(
                "SELECT n_dead_tup FROM pg_stat_user_tables WHERE relname = 'depart'", {}, {digits(10)});
            ASSERT_EQ(dead.rows.size(), 1u);
            left = dead.rows.front().front().toInteger();
        }
        EXPECT_EQ(left, 0) << "dead rows left by the vacuum";
    }

    std::unique_ptr<Connection> m_administrator;
    qint64 m_station = 0;
};

TEST_F(WaitingStation, AtTheMainMenuOnAListAndInAnEditorWithTypingItHoldsNothingOnTheServer)
{
    if (onSqlite())
        GTEST_SKIP() << "A file is not held by a session of a server.";
    given({DEPART.DepaCod, DEPART.DepaNom}, {{10, "MENDOZA"}});
    int problems = 0;
    auto screen = open([&] { Udaxx(problems); });
    logIn(screen, "admin", "secreto");
    expectHoldsNothing("at the main menu");

    screen.menu({"Viñedo", "Viticultores"});
    expectHoldsNothing("on the growers' list");
    screen.press("Esc");

    screen.menu({"Viñedo", "Departamentos y provincias"});
    screen.enter("Provincia", "10");
    screen.type("Nombre", "SAN RAFAEL");
    expectHoldsNothing("in the provinces' editor, with typing not confirmed");
}

// The plot is written as the cursor enters its terraces, and stays held until they are left.
TEST_F(WaitingStation, InAPlotsTerracesItStillHoldsThePlot)
{
    if (onSqlite())
        GTEST_SKIP() << "A file is not held by a session of a server.";
    auto screen = open([] { tcuadros(1, 1); });
    screen.click("Bancales");
    const Result seen = asAdministrator(
        "SELECT a.state, (SELECT COUNT(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
        "WHERE l.pid = a.pid AND c.relname = 'cuadros' AND l.mode IN ('RowShareLock', 'RowExclusiveLock')) "
        "FROM pg_stat_activity a WHERE pid = CAST(? AS INTEGER)",
        {m_station}, {chars(30), digits(6)});
    ASSERT_EQ(seen.rows.size(), 1u);
    EXPECT_EQ(seen.rows.front().at(0).toText(), "idle in transaction");
    EXPECT_GT(seen.rows.front().at(1).toInteger(), 0);
    screen.click(Actions::leave);
}

// What such a unit read before its first write or lock is not held with it: the administrator may change
// those tables while the user works.
TEST_F(WaitingStation, AUnitHeldWhileItsUserWorksHoldsOnlyWhatItWroteOrLocked)
{
    if (onSqlite())
        GTEST_SKIP() << "A file is not held by a session of a server.";
    struct Case {
        const char* name;
        std::function<void()> program;
        std::function<void(ScreenDriver&)> pose;
        QStringList held;  ///< What it wrote or locked, and holds.
        QStringList freed; ///< What it read before that.
    };
    const Case cases[] = {
        {"the stage editor",
         [] {
             int number = 902;
             tespetap(number);
         },
         {},
         {"espec"},
         {"usuari", "empresa"}},
        {"a plot's terraces",
         [] { tcuadros(1, 1); },
         [](ScreenDriver& screen) { screen.click("Bancales"); },
         {"cuadros"},
         {"viticu", "suelos", "varied", "cuavar"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto screen = open(each.program);
        if (each.pose)
            each.pose(screen);
        const Result seen = asAdministrator("SELECT DISTINCT CAST(c.relname AS VARCHAR(64)) FROM pg_locks l "
                                            "JOIN pg_class c ON c.oid = l.relation "
                                            "WHERE l.pid = CAST(? AS INTEGER) AND c.relkind = 'r' ORDER BY 1",
                                            {m_station}, {chars(64)});
        QStringList locked;
        for (const auto& row : seen.rows)
            locked << row.front().toText();
        for (const QString& table : each.held)
            EXPECT_TRUE(locked.contains(table))
                << table.toStdString() << " in " << locked.join(' ').toStdString();
        asAdministrator("SET lock_timeout = '2s'");
        for (const QString& table : each.freed) {
            EXPECT_FALSE(locked.contains(table))
                << table.toStdString() << " in " << locked.join(' ').toStdString();
            EXPECT_TRUE(
                asAdministrator(QString("ALTER TABLE %1 ADD COLUMN probe INTEGER").arg(table)).succeeded())
                << table.toStdString();
            asAdministrator(QString("ALTER TABLE %1 DROP COLUMN probe").arg(table));
        }
        asAdministrator("RESET lock_timeout");
        screen.press("Esc");
        while (screen.isOpen())
            screen.press("Esc");
        rollback();
    }
}

// A file's log of writes is emptied only where no reader still looks at an older state of the file.
TEST_F(WaitingStation, AtTheMainMenuItLetsACheckpointEmptyTheFilesLog)
{
    if (!onSqlite())
        GTEST_SKIP() << "A server keeps its own log.";
    int problems = 0;
    auto screen = open([&] { Udaxx(problems); });
    logIn(screen, "admin", "secreto");
    atOtherStation([] {
        for (int round = 0; round < 30; ++round) {
            update(DEPART, {{DEPART.DepaNom, QString("VUELTA %1").arg(round)}}, {});
            commit();
        }
    });
    const QFileInfo log(settings().sqliteFile + "-wal");
    ASSERT_GT(log.size(), 0);

    Connection cleaner(settings());
    const Result checkpoint = cleaner.execute({.text = "PRAGMA wal_checkpoint(TRUNCATE)",
                                               .effect = Statement::Effect::Reads,
                                               .columns = {digits(10), digits(10), digits(10)}});
    ASSERT_EQ(checkpoint.rows.size(), 1u);
    EXPECT_EQ(checkpoint.rows.front().at(0).toInteger(), 0) << "a reader kept the log";
    EXPECT_EQ(QFileInfo(log.filePath()).size(), 0);
}

} // namespace

} // namespace talmira
