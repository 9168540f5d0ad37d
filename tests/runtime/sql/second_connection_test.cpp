/*
 * Exercises the connection that runs free SQL beside the program's own. xconnect opens it,
 * read-only on request, execSQL runs a text and gives -1 on failure with the reason in
 * lastSqlError, and xvalue reads the current result. Writes made in a unit of work last only after
 * commitWork, which the tests confirm by reading the committed rows apart from that connection.
 * The tests run on a file database or on PostgreSQL, and where the two differ the statement is
 * chosen by engine.
 */
#include "database/connection.h"
#include "database/console/logins.h"
#include "database/tables/security.h"
#include "database/tables/vineyard.h"
#include "forms/messages.h"
#include "runtime/export/cursor.h"
#include "runtime/export/export.h"
#include "runtime/sql/second_connection.h"
#include "support/other_readers.h"
#include "support/screen_fixture.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

namespace talmira {

namespace {

// The functions under test take no connection as an argument, so the open one is shared state. It
// is forgotten at the end, or the next test would start out connected.
class SecondConnection : public ScreenTest {
protected:
    SecondConnection() { given({SUELOS.SuelNro, SUELOS.SuelDes}, {{1, "Ñandubay"}}); }
    ~SecondConnection() override { forgetSecondConnection(); }
};

} // namespace

TEST_F(SecondConnection, RunsFreeTextAndOnlyAFinishedUnitOfWorkLasts)
{
    // Nothing has been connected yet, and a statement does not connect by itself.
    EXPECT_EQ(execSQL("SELECT 1"), -1);
    ASSERT_GT(xconnect(), 0);
    prepareSQL("SELECT SuelNro, SuelDes FROM SUELOS");
    EXPECT_EQ(execSQL(), 1);
    EXPECT_EQ(xvalue("SuelDes"), "Ñandubay");
    // Number 1 is taken by the fixture's row, so the insert fails and the reason follows "Detalle:
    // ".
    EXPECT_EQ(execSQL("INSERT INTO SUELOS (SuelNro) VALUES (1)"), -1);
    EXPECT_TRUE(lastSqlError().contains("Detalle: "));

    beginWork();
    execSQL("INSERT INTO SUELOS (SuelNro) VALUES (2)");
    // The insert is still open, so only the fixture's row is committed.
    EXPECT_EQ(committed({SUELOS.SuelNro}).size(), 1u);
    commitWork();
    beginWork(true);
    execSQL("DELETE FROM SUELOS");
    // Connecting again in the middle of a unit of work abandons it, so the delete does not last
    // and both rows remain.
    xconnect();
    EXPECT_EQ(committed({SUELOS.SuelNro}), (Rows{{1}, {2}}));
}

TEST_F(SecondConnection, AReadOnlyOneTakesNoWriteWhateverTheTextDoesToItsSession)
{
    ASSERT_GT(xconnect(true), 0);
    EXPECT_EQ(execSQL("SELECT SuelDes FROM SUELOS"), 1);
    EXPECT_EQ(xvalue("SuelDes"), "Ñandubay");
    const bool onPostgres = database().settings().engine == Engine::PostgreSql;
    // Each text either writes or tries to turn the session writable. Whether it succeeds is not
    // checked, since that differs by engine; what counts is that the DELETE after it is refused.
    QStringList attempts = {"UPDATE SUELOS SET SuelDes = 'x'", "PRAGMA query_only = OFF",
                            "SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"};
    if (onPostgres)
        attempts << "SELECT set_config('default_transaction_read_only', 'off', false)";
    for (const QString& attempt : attempts) {
        execSQL(attempt);
        EXPECT_EQ(execSQL("DELETE FROM SUELOS"), -1) << attempt.toStdString();
        // Ends the transaction, because on PostgreSQL a changed session default governs only the
        // transactions that follow. Had the attempt worked, the next round's DELETE or the insert
        // below would show it.
        execSQL("COMMIT");
    }
    // An explicit unit of work, even when committed, must not open a way to write either.
    beginWork();
    execSQL("INSERT INTO SUELOS (SuelNro) VALUES (5)");
    commitWork();
    EXPECT_EQ(committed({SUELOS.SuelDes}), (Rows{{"Ñandubay"}}));
}

TEST_F(SecondConnection, EscGivesUpAStatementThatRunsLongOnEitherLogin)
{
    // PostgreSQL can simply sleep. The other engine gets a recursive query that has no last row,
    // so it would count on without end.
    const QString endless = database().settings().engine == Engine::PostgreSql
                                ? "SELECT pg_sleep(60)"
                                : "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                  "SELECT count(*) FROM r";
    for (const bool readOnly : {false, true}) {
        ASSERT_GT(xconnect(readOnly), 0) << lastSqlError().toStdString();
        int outcome = 0;
        QElapsedTimer clock;
        clock.start();
        auto screen = open([&] {
            // The Esc is noted before the statement starts, so execSQL finds it while running and
            // asks whether to cancel.
            noteEscape();
            outcome = execSQL(endless);
        });
        screen.answer("Cancela el programa (S/N)?", Answer::Yes);
        EXPECT_EQ(outcome, -1);
        EXPECT_EQ(lastSqlError(), "Se canceló la sentencia.");
        // Far below the 60 seconds of the sleep, so the statement must have been cut short and not
        // have run out.
        EXPECT_LT(clock.elapsed(), 10'000);
        // The connection goes on.
        EXPECT_EQ(execSQL("SELECT SuelDes FROM SUELOS"), 1) << lastSqlError().toStdString();
    }
}

TEST_F(SecondConnection, OneStationsConsoleNeitherEndsNorCancelsAnothersThatSharesItsLogin)
{
    if (database().settings().engine != Engine::PostgreSql)
        GTEST_SKIP() << "A file has no sessions";
    // A second session under the same read-only login that xconnect(true) uses, as another station
    // would hold. PostgreSQL by itself lets a role signal its own sessions, so a shared login
    // alone would not prevent this.
    Connection other(readOnlyLogin(settings()));
    const QString pid = other
                            .execute({.text = "SELECT pg_backend_pid()",
                                      .effect = Statement::Effect::Reads,
                                      .columns = {digits(10)}})
                            .rows.at(0)
                            .at(0)
                            .display()
                            .trimmed();
    other.rollback();
    ASSERT_GT(xconnect(true), 0) << lastSqlError().toStdString();
    for (const char* signal : {"pg_cancel_backend", "pg_terminate_backend"}) {
        EXPECT_EQ(execSQL(QString("SELECT %1(%2)").arg(signal, pid)), -1) << signal;
        EXPECT_TRUE(lastSqlError().contains("Detalle: ")) << lastSqlError().toStdString();
    }
    // The other session must still answer after both signals were refused.
    EXPECT_NO_THROW(other.execute({"SELECT 1"}));
    // The program's own login still ends a session of its own that a lost link left behind.
    Connection left(settings());
    const QString leftPid = left.execute({.text = "SELECT pg_backend_pid()",
                                          .effect = Statement::Effect::Reads,
                                          .columns = {digits(10)}})
                                .rows.at(0)
                                .at(0)
                                .display()
                                .trimmed();
    // pg_terminate_backend returns a boolean; the cast makes it a number that fits the one-digit
    // column, with 1 meaning that the signal was sent.
    EXPECT_EQ(database()
                  .execute({.text = "SELECT CAST(pg_terminate_backend(" + leftPid + ") AS INTEGER)",
                            .effect = Statement::Effect::Reads,
                            .columns = {digits(1)}})
                  .rows.at(0)
                  .at(0),
              Value(1));
}

TEST_F(SecondConnection, LoadingCodeIsRefusedWithAPlainReason)
{
    for (const bool readOnly : {true, false}) {
        ASSERT_GT(xconnect(readOnly), 0);
        EXPECT_EQ(execSQL("SELECT load_extension('/tmp/nada')"), -1);
        EXPECT_TRUE(lastSqlError().contains("Detalle: ")) << lastSqlError().toStdString();
        // The user should read why the call was refused, not a follow-up error about a range.
        EXPECT_FALSE(lastSqlError().contains("out of range")) << lastSqlError().toStdString();
    }
    // Nor does the read-only one tell where the program's memory lies.
    ASSERT_GT(xconnect(true), 0);
    // In SQLite this function returns a pointer as a blob, which hex would turn into readable
    // text.
    EXPECT_EQ(execSQL("SELECT hex(fts3_tokenizer('simple'))"), -1);
}

TEST_F(SecondConnection, AnExportedQueryIsHeadedByTheNamesThatItWritesOnEveryEngine)
{
    ASSERT_GT(xconnect(), 0);
    const QTemporaryDir folder;
    const QString file = folder.filePath("consulta.xls");
    // A plain column is headed by its name as the table declares it, so SUELDES gives SuelDes, and
    // an alias keeps its typed capitals although PostgreSQL folds unquoted names to lower case.
    // The FROM and the quotes inside the string, and the FROM in the comment, must not be taken
    // for the end of the select list.
    const struct {
        QString statement, headings;
    } cases[] = {{"SELECT * FROM suelos", "SuelNro SuelDes"},
                 {"select suelnro AS Numero, SUELDES, 'de \"x\" FROM' AS \"letra\" -- FROM\nFROM Suelos s",
                  "Numero SuelDes letra"}};
    for (const auto& [statement, headings] : cases) {
        ASSERT_EQ(execSQL(statement), 1) << lastSqlError().toStdString();
        for (const QString format : {"XLS", "XL5"}) {
            xexport(file, format);
            // The first row is printed with spaces between the cells, so all headings arrive as
            // one line.
            EXPECT_THAT(
                python("import xlrd\nprint(*xlrd.open_workbook(path).sheet_by_index(0).row_values(0))", file),
                testing::ElementsAre(headings))
                << statement << format;
        }
    }
}

TEST_F(SecondConnection, TheBrowserTakesOnlyANameAndOpensItsOwnConnection)
{
    auto screen = open([] { xbrowse("../clave"); });
    screen.expectMessage("Nombre de tabla no válido: ../clave");
    // Opened and closed again, so that the browser cannot lean on a connection left over from
    // before.
    xconnect();
    xdisconnect();
    screen.run([] { xbrowse("SUELOS; DROP TABLE SUELOS"); });
    screen.expectMessage("Nombre de tabla no válido: SUELOS; DROP TABLE SUELOS");
    // Surrounding spaces are dropped and the capitals need not match.
    screen.run([] { xbrowse(" Suelos "); });
    EXPECT_EQ(screen.row(0), QStringList({"1", "Ñandubay"}));
    screen.press("Esc");
    // Every heading shows whole, also over a column of short or empty values.
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom}, {{1, 1, "-"}});
    screen.run([] { xbrowse("OPCION"); });
    const auto& view = *screen.window().findChild<QTableView*>();
    for (int column = 0; column < view.model()->columnCount(); ++column)
        EXPECT_GE(view.columnWidth(column), view.horizontalHeader()->sectionSizeHint(column)) << column;
}

} // namespace talmira
