/*
 * Drives the table browser through its screen: a test types a table's name, presses Enter and
 * checks the message or the first row that comes back. The number stored in "usuario" decides
 * whose rights apply, with 2 standing for a user other than the administrator. The browser may
 * read over a second connection, which outlives a single screen, so the fixture drops it when a
 * test ends. The last test fills a table larger than the memory budget and watches the process's
 * own memory while it is browsed.
 */
#include "admin/programs.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "support/memory.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

/// A table whose rows together take more than the station may hold.
struct Large : Table {
    Large() : Table("PRUEBA_G") {}
    Column<qint64> Number = key("Number", digits(10));
    Column<QString> Notes = column("Notes", longText());
};
const Large LARGE;

class TableBrowser : public SeededTest {
protected:
    // Runs after a failed or skipped test too, so that a second connection opened under one test's
    // settings, such as a wrong password, is not carried into the next.
    ~TableBrowser() override { forgetSecondConnection(); }

    static ScreenDriver browser()
    {
        // Given no name, the program starts at the field "Nombre de tabla", where each test types
        // its own.
        return open([] {
            QString none;
            wbrowse(none);
        });
    }
};

} // namespace

TEST_F(TableBrowser, RefusesWhatIsNoTableAndShowsATableOfAnyCaseOnAConnectionOfItsOwn)
{
    auto screen = browser();
    // A double quote would end a quoted identifier in SQL text and a single quote a literal, yet
    // both names must get the same plain answer as an unknown one, and the screen must stay ready
    // for another name.
    for (const QString& typed : {QString(), QString("NADA"), QString("US\"R"), QString("USU'RI")}) {
        screen.type("Nombre de tabla", typed);
        screen.press("Enter");
        screen.expectMessage("No existe una tabla de nombre " + typed.toUpper());
        EXPECT_EQ(screen.title(), "Examinar una tabla");
    }

    // The leading space and the lower case must not keep the table from being found.
    screen.type("Nombre de tabla", " usuari");
    screen.press("Enter");
    EXPECT_EQ(screen.window().windowTitle().toUpper(), "USUARI"); // as the catalogue spells it
    EXPECT_EQ(screen.row(0).mid(0, 2), QStringList({"1", "ADMIN"}));
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_FALSE(isdbf()); // it was the database's table, not a file of the folder
}

TEST_F(TableBrowser, AnotherUserBrowsesOverTheReadOnlyLoginWhichKeepsThePasswordHashes)
{
    setLocals("usuario", 2);
    auto screen = browser();
    screen.type("Nombre de tabla", "USUARI");
    screen.press("Enter");
    EXPECT_TRUE(screen.message().startsWith("No se pudo leer la tabla USUARI: ")
                && screen.message().contains("Detalle: "))
        << screen.message().toStdString();
    screen.expectMessage(screen.message());
    EXPECT_FALSE(screen.isOpen());

    // The same user can read DAXMEN, so the refusal above belongs to the table and not to the
    // connection.
    auto other = browser();
    other.type("Nombre de tabla", "DAXMEN");
    other.press("Enter");
    EXPECT_EQ(other.row(0), QStringList({"1", "Principal"}));
    other.press("Esc");
    EXPECT_FALSE(other.isOpen());
}

TEST_F(TableBrowser, WithoutItsReadOnlyLoginAnotherUserIsToldAndNothingIsShown)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has no logins: its file is opened read-only";
    // Only consolePassword is changed, so the program's main connection still opens and the
    // failure comes when the browser asks for its own.
    DatabaseSettings wrong = settings();
    wrong.consolePassword = "clave-equivocada";
    closeDatabase();
    openDatabase(wrong);
    setLocals("usuario", 2);
    auto screen = browser();
    screen.type("Nombre de tabla", "DAXMEN");
    screen.press("Enter");
    const QString message = screen.message();
    EXPECT_TRUE(message.startsWith("No se pudo conectar para leer la tabla: ")) << message.toStdString();
    // The message passes on the reason of the failure, but must not carry the password with it.
    EXPECT_FALSE(message.contains("clave-equivocada")) << message.toStdString();
    screen.expectMessage(message);
    EXPECT_FALSE(screen.isOpen());
}

} // namespace talmira

namespace talmira {

/// Whatever the table holds, the browser shows only the rows that fit the station's budget, says so, and the
/// station's memory stays within twice that budget, for the administrator and for another user.
TEST_F(TableBrowser, ATableLargerThanTheMemoryIsShownCutAndTheStationStaysWithinItsBound)
{
    useTables({&LARGE});
    // Either statement writes rows 1 to 200 with a million letters each, about 190 MB of text.
    // SQLite has no repeat(), so '%.*c' repeats the letter instead; its recursion adds n + 1 only
    // while n < 200 and so ends at 200.
    database().execute(
        {onSqlite() ? "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 200) "
                      "INSERT INTO PRUEBA_G SELECT n, printf('%.*c', 1000000, 'x') FROM g"
                    : "INSERT INTO PRUEBA_G SELECT g, repeat('x', 1000000) FROM generate_series(1, 200) g"});
    // A second connection sees only committed rows.
    commit();
    const qint64 budget = textByteLimit / (1024 * 1024);
    for (const int user : {1, 2}) {
        SCOPED_TRACE(user);
        setLocals("usuario", user);
        auto screen = browser();
        screen.type("Nombre de tabla", "PRUEBA_G");
        // VmRSS is what the process holds now and VmHWM the most it has held. The peak is reset
        // after the table is filled and before Enter, since otherwise the filling, or the round of
        // user 1, would count against the round being measured.
        const qint64 before = megabytes("VmRSS");
        forgetPeak();
        screen.press("Enter");
        EXPECT_TRUE(
            screen.message().startsWith("La tabla PRUEBA_G tiene más datos de los que caben en la memoria "
                                        "del programa: se muestran solo las primeras ",
                                        Qt::CaseInsensitive))
            << screen.message().toStdString();
        screen.expectMessage(screen.message());
        EXPECT_LT(megabytes("VmHWM") - before, 2 * budget);
        EXPECT_EQ(screen.row(0).at(0), "1");
        screen.press("Esc");
    }
}

} // namespace talmira
