#include "database/query.h"
#include "database/tables/orders.h"
#include "database/tables/vineyard.h"
#include "forms/action.h"
#include "orders/programs.h"
#include "products/programs.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "specifications/programs.h"
#include "support/screen_driver.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"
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
        m_station = ScreenDriver::IdleWaits::sessionOf(database());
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

/// A screen that keeps a row held while its user works, brought to where its unit is held.
struct HeldUnit {
    const char* screen; ///< Its name, as the walk of waits knows it.
    std::function<void()> program;
    std::function<void(ScreenDriver&)> pose;
    QStringList held;  ///< What it wrote or locked, and holds.
    QStringList freed; ///< What it only read, before its first write or lock and after.
};

// What such a unit reads, before its first write or lock or after it, is not held with it: the administrator
// may change those tables while the user works.
TEST_F(WaitingStation, AUnitHeldWhileItsUserWorksHoldsOnlyWhatItWroteOrLocked)
{
    if (onSqlite())
        GTEST_SKIP() << "A file is not held by a session of a server.";
    const QStringList band = {"usuari", "empresa"};
    const HeldUnit units[] = {
        {"TEspEtap",
         [] {
             int number = 902;
             tespetap(number);
         },
         {},
         {"espec"},
         band + QStringList{"espetap", "etapas"}},
        {"TEspAnCo",
         [] {
             int number = 902;
             QString stage = "ESTABIL";
             tespanco(number, stage);
         },
         [](ScreenDriver& screen) { screen.keys("\t"); },
         {"espec", "espetap"},
         band + QStringList{"espoper", "etapas", "opera"}},
        {"TEspAnRa",
         [] {
             int number = 902;
             QString stage = "ESTABIL";
             QString analysis = "SO2LIB";
             tespanra(number, stage, analysis);
             rollback(); // its caller ends the unit
         },
         {},
         {"espoper"},
         band + QStringList{"esprang", "plantill"}},
        {"TPlantilla",
         [] {
             QString code = "TRASUL";
             tplantilla(code);
         },
         [](ScreenDriver& screen) { screen.click("Comando"); },
         {"plantill"},
         band + QStringList{"plalin", "plapar", "opera"}},
        {"TMenus2",
         [] {
             int menu = 0;
             tmenus2(menu);
         },
         [](ScreenDriver& screen) {
             screen.keys("600\tMenú de prueba");
             screen.press("Alt+C");
         },
         {"daxmen"},
         band + QStringList{"opcion"}},
        {"TMenus3",
         [] {
             int menu = 1;
             tmenus3(menu);
         },
         [](ScreenDriver& screen) { screen.press("Alt+C"); },
         {"daxmen"},
         band + QStringList{"opcion"}},
        {"TOrden",
         [] {
             torden({from(TRABAJOS)
                         .where(TRABAJOS.trabStat == OrderStatus::Draft)
                         .value(minimumOf(TRABAJOS.trabNro))});
         },
         [](ScreenDriver& screen) { screen.press("Alt+C"); },
         {"trabajos"},
         band + QStringList{"bodegas", "tlineas", "opera"}},
        {"TFamilias",
         [] {
             QString type = "VI";
             tfamilias(type);
         },
         [](ScreenDriver& screen) { screen.keys("\t\t"); },
         {"familias"},
         band + QStringList{"subfam"}},
        {"TCuadros",
         [] { tcuadros(1, 1); },
         [](ScreenDriver& screen) {
             // A terrace written: what its rules read then is not held either.
             screen.click("Bancales");
             screen.clickCell(0, "Plantas");
             screen.keys("8500");
             screen.clickCell(1, "Plantas");
         },
         {"cuadros", "cuavar"},
         band + QStringList{"viticu", "suelos", "varied"}},
    };
    for (const HeldUnit& each : units) {
        SCOPED_TRACE(each.screen);
        const ScreenDriver::IdleWaits walk({each.screen});
        auto screen = open(each.program);
        if (each.pose)
            each.pose(screen);
        ASSERT_EQ(screen.window().objectName(), each.screen);
        ASSERT_TRUE(holdsUncommittedWork()) << "the unit is not held";

        const Result seen = asAdministrator(
            "SELECT DISTINCT CAST(c.relname AS VARCHAR(64)) FROM pg_locks l JOIN pg_class c ON c.oid = "
            "l.relation WHERE l.pid = CAST(? AS INTEGER) AND c.relkind = 'r' AND l.mode <> 'AccessShareLock' "
            "ORDER BY 1",
            {m_station}, {chars(64)});
        QStringList locked;
        for (const auto& row : seen.rows)
            locked << row.front().toText();
        for (const QString& table : each.held)
            EXPECT_TRUE(locked.contains(table))
                << table.toStdString() << " not in " << locked.join(' ').toStdString();

        EXPECT_EQ(ScreenDriver::IdleWaits::heldByReadsAlone(*m_administrator, m_station), QStringList())
            << "held by reads alone";

        asAdministrator("SET lock_timeout = '2s'");
        for (const QString& table : each.freed) {
            EXPECT_TRUE(
                asAdministrator(QString("ALTER TABLE %1 ADD COLUMN probe INTEGER").arg(table)).succeeded())
                << table.toStdString();
            asAdministrator(QString("ALTER TABLE %1 DROP COLUMN probe").arg(table));
        }
        asAdministrator("RESET lock_timeout");
        for (int round = 0; round < 10 && screen.isOpen(); ++round) {
            if (screen.message().isEmpty())
                screen.press("Esc");
            else
                screen.answer(screen.message(), Answer::Yes);
        }
        EXPECT_FALSE(screen.isOpen());
        rollback();
    }
}

// A file's log of writes is emptied only where no reader still looks at an older state of the file.
// Refused by another station's lock, a write or a lock takes nothing: the station that waits to try it again
// holds nothing between its tries, not even the snapshot of the reads before it.
TEST_F(WaitingStation, BetweenTriesAtARowThatAnotherStationHoldsItHoldsNothing)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer, which locks the whole file.";
    given({DEPART.DepaCod, DEPART.DepaNom}, {{10, "MENDOZA"}, {20, "SAN JUAN"}});
    atOtherStation([] { findForUpdate(DEPART, {10}); }); // held until it rolls back
    EXPECT_TRUE(find(DEPART, {20}).has_value());
    EXPECT_EQ(tryLock(DEPART, {10}).outcome, Outcome::Locked);
    EXPECT_TRUE(database().isIdle());
    QCoreApplication::processEvents(); // the station waits for its user
    expectHoldsNothing("between two tries");
    atOtherStation(rollback);
}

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
