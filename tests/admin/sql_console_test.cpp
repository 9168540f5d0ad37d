#include "admin/programs.h"
#include "database/connection.h"
#include "database/console/logins.h"
#include "database/tables/security.h"
#include "forms/widgets/look.h"
#include "platform/desktop.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "support/memory.h"
#include "support/other_readers.h"
#include "support/screen_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace talmira {

namespace {

class SqlConsole : public SeededTest {
protected:
    ~SqlConsole() override { forgetSecondConnection(); }

    static ScreenDriver console() { return open(wsql); }

    Rows audited() { return committed({AUDITO.UsuaCod, AUDITO.AudiTexto}); }

    /// Loads a file of these bytes into the box as a script.
    static QString load(ScreenDriver& screen, const QTemporaryDir& folder, const QByteArray& bytes)
    {
        QFile script(folder.filePath("guion.sql"));
        EXPECT_TRUE(script.open(QFile::WriteOnly));
        script.write(bytes);
        script.close();
        screen.press("F4");
        screen.keys(script.fileName());
        screen.press("Return");
        return script.fileName();
    }

    const QString title = "Ejecución de consultas SQL";
    const QString onlyTheAdministrator =
        "Modificaciones a la base de datos sólo pueden ser realizadas por el administrador";
};

} // namespace

TEST_F(SqlConsole, AnyoneMayReadAndOnlyTheAdministratorChangesDataWhichIsAudited)
{
    setLocals("usuario", 2);
    auto reader = console();
    for (const QString& text :
         {QString("DELETE FROM USUARI"), QString("select * from USUARI; delete from USUARI"),
          QString("SELECT * INTO copia FROM USUARI"), QString("WITH x AS (SELECT 1) SELECT 1")}) {
        reader.type("Ingrese la sentencia SQL", text);
        reader.press("F5");
        reader.expectMessage(onlyTheAdministrator);
    }
    reader.type("Ingrese la sentencia SQL", "  select UsuaNom from USUARI  ");
    reader.press("Tab"); // leaving the box runs it on the screen
    EXPECT_EQ(reader.row(0).value(0), "ADMIN");
    reader.press("Esc");
    reader.press("Alt+C"); // the run button's key, from inside the statement
    EXPECT_EQ(reader.row(0).value(0), "ADMIN");
    reader.press("Esc");
    EXPECT_EQ(reader.text("Ingrese la sentencia SQL"), "select UsuaNom from USUARI");
    reader.press("Esc");
    EXPECT_TRUE(audited().empty());

    setLocals("usuario", 1);
    auto administrator = console();
    const QString change = "UPDATE USUARI SET UsuaMail = 'jefa@bodega.uy' WHERE UsuaCod = 1";
    administrator.type("Ingrese la sentencia SQL", change);
    administrator.click("Exportar a Archivo"); // asks for no file: it has no rows to send
    EXPECT_EQ(committed({USUARI.UsuaMail}, USUARI.UsuaCod == 1), (Rows{{"jefa@bodega.uy"}}));
    administrator.type("Ingrese la sentencia SQL", "UPDATE NADA SET x = 1");
    administrator.press("F5");
    const QString refused = administrator.message(); // the server's own words
    EXPECT_TRUE(refused.contains("NADA", Qt::CaseInsensitive)) << refused.toStdString();
    administrator.expectMessage(refused);
    administrator.type("Ingrese la sentencia SQL", "   ");
    administrator.press("F5");
    // Every text that reached the server, refused or not; the blank one did not.
    EXPECT_EQ(audited(), (Rows{{1, "SQL->" + change.left(35)}, {1, "SQL->UPDATE NADA SET x = 1"}}));
}

// A COPY through the client would leave the console waiting for data that no query carries.
TEST_F(SqlConsole, ACopyThroughTheClientIsRefusedUnrunForEveryUser)
{
    for (const int user : {1, 2}) {
        setLocals("usuario", user);
        auto screen = console();
        for (const QString& text :
             {QString("COPY USUARI TO STDOUT"), QString("select 1; copy USUARI from stdin")}) {
            screen.type("Ingrese la sentencia SQL", text);
            screen.press("F5");
            screen.expectMessage(
                "La consola no ejecuta COPY con STDOUT ni STDIN: el servidor enviaría o esperaría "
                "sus datos fuera de toda consulta, y la consola quedaría esperando. Para ver las "
                "filas, escriba la consulta sola (SELECT ...).");
        }
        screen.press("Esc");
    }
    EXPECT_EQ(audited(), Rows());
}

TEST_F(SqlConsole, TheAdministratorsTextThatBeginsAsAQueryAndMakesATableIsAuditedAndRefusedByTheServer)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has no SELECT INTO and takes one statement at a time";
    setLocals("usuario", 1);
    auto screen = console();
    const QString copy = "SELECT * INTO copia FROM USUARI";
    screen.type("Ingrese la sentencia SQL", copy);
    screen.press("F5");
    // The program's login makes nothing in the schema.
    EXPECT_TRUE(screen.message().contains("permission denied for schema public"))
        << screen.message().toStdString();
    screen.expectMessage(screen.message());
    EXPECT_EQ(audited(), (Rows{{1, "SQL->SELECT INTO COPIA: SELECT * INTO co"}}));
}

TEST_F(SqlConsole, TheAdministratorsTextNeitherChangesNorRemovesItsOwnAuditLine)
{
    setLocals("usuario", 1);
    auto screen = console();
    QStringList texts = {"DELETE FROM AUDITO WHERE AudiTexto LIKE 'SQL->DELETE FROM AUDITO%'",
                         "UPDATE AUDITO SET AudiTexto = 'Entrada en núcleo  1'", "DROP TABLE AUDITO",
                         "ALTER TABLE AUDITO RENAME TO AUDITO_VIEJO"};
    if (onSqlite())
        // A replaced row is removed without its delete guard; a trigger would run on the program's own
        // connection; and the schema written as rows would lose the guards.
        texts << "INSERT OR REPLACE INTO AUDITO SELECT AudiFecha, AudiHora, UsuaCod, LogiWkSt, 'nada' FROM "
                 "AUDITO"
              << "CREATE TRIGGER borrar AFTER INSERT ON SUELOS BEGIN DELETE FROM AUDITO; END"
              << "PRAGMA writable_schema = 1"
              << "DELETE FROM sqlite_master WHERE type = 'trigger'";
    else
        texts << "GRANT UPDATE, DELETE ON AUDITO TO CURRENT_USER"
              << "DELETE FROM AUDITO"
              << "TRUNCATE AUDITO"
              << "DROP SCHEMA public CASCADE";
    Rows expected;
    for (const QString& text : texts) {
        screen.type("Ingrese la sentencia SQL", text);
        screen.press("F5");
        if (!screen.message().isEmpty())
            screen.expectMessage(screen.message());
        expected.push_back({1, "SQL->" + text.left(35)});
        EXPECT_EQ(audited(), expected) << text.toStdString();
    }
    screen.press("Esc");
    EXPECT_FALSE(database().send({"DELETE FROM AUDITO"}).succeeded());
    rollback();
    EXPECT_EQ(audited(), expected);
}

TEST_F(SqlConsole, TheConsolesLoginEntersNoOtherDatabaseOfTheServerFromWhichToEndTheConsolesSessions)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no sessions";
    for (const QString name : {"postgres", "template1"}) {
        DatabaseSettings elsewhere = readOnlyLogin(settings());
        elsewhere.connectionString.replace(QRegularExpression("Database=[^;]*"), "Database=" + name);
        EXPECT_THROW(Connection{elsewhere}, DatabaseError) << name.toStdString();
    }
}

TEST_F(SqlConsole, TheAuditLineShowsWhatTheEngineReadsFirstAndNotTheCommentsBeforeIt)
{
    setLocals("usuario", 1);
    auto screen = console();
    const QTemporaryDir folder;
    const QByteArray blanks(40, ' ');
    // The servers nest block comments, and SQLite ends one at its first "*/"; each reads the rest as a text.
    const QByteArray nested =
        onSqlite() ? "/* uno /* dos */ DELETE FROM NADA" : "/* uno /* dos */ tres */ DELETE FROM NADA";
    const struct {
        QByteArray text;
        QString line;
    } cases[] = {
        {"/*" + blanks + "*/ SELECT 1", "SQL->SELECT 1"},
        {"-- nota\r\n  -- otra\n\t" + blanks + "UPDATE USUARI SET UsuaMail = 'x' WHERE UsuaCod = 1",
         "SQL->UPDATE USUARI SET UsuaMail = 'x' WH"},
        {nested, "SQL->DELETE FROM NADA"},
        // Nothing but a comment: the line shows it, for nothing else ran.
        {"/* nada */", "SQL->/* nada */"},
        {"UPDATE\n" + blanks + "USUARI /* c */ SET\t\tUsuaMail = 'a  b' WHERE UsuaCod = 0",
         "SQL->UPDATE USUARI SET UsuaMail = 'a  b'"},
        // A write that does not stand first is named, with its table, before the words that are cut.
        {"WITH un_nombre_largo_que_llena_la_linea AS (SELECT 1) UPDATE USUARI SET UsuaMail = UsuaMail WHERE "
         "UsuaCod = 0",
         "SQL->UPDATE USUARI: WITH un_nombre_largo"},
        {"SELECT 1; DELETE FROM NADA", "SQL->DELETE FROM NADA: SELECT 1; DELETE"},
        {"SELECT UsuaCod INTO TEMP copia FROM USUARI", "SQL->SELECT INTO TEMP COPIA: SELECT Usua"},
    };
    Rows expected;
    for (const auto& [text, line] : cases) {
        load(screen, folder, text);
        screen.press("F5");
        if (!screen.message().isEmpty())
            screen.expectMessage(screen.message()); // the server's refusal of a table that is not there
        else if (screen.title() != title)
            screen.press("Esc"); // the rows of a query
        expected.push_back({1, line});
    }
    EXPECT_EQ(audited(), expected);
}

TEST_F(SqlConsole, NoTextOfAnotherUserChangesAnythingWhetherTheScreenOrTheServerRefusesIt)
{
    setLocals("usuario", 2);
    const Rows users = committed({USUARI.UsuaCod, USUARI.UsuaNom});
    auto screen = console();
    const bool onPostgres = database().settings().engine == Engine::PostgreSql;
    QStringList texts = {"SELECT 1; DELETE FROM USUARI",
                         "SELECT * INTO X FROM USUARI",
                         "select/**/1;update USUARI set UsuaNom='X'",
                         "WITH d AS (DELETE FROM AUDITO RETURNING *) SELECT * FROM d",
                         "PRAGMA writable_schema=1",
                         "ATTACH DATABASE '/tmp/otra.sqlite' AS otra",
                         "SELECT 'uno; INTO dos' AS texto"};
    if (onPostgres)
        texts << "SELECT set_config('default_transaction_read_only', 'off', false)"
              << "SELECT lo_create(0)";
    for (const QString& text : texts) {
        screen.type("Ingrese la sentencia SQL", text);
        screen.press("F5");
        // Refused by the screen, or by the server on the read-only connection; or a harmless read.
        if (screen.message() == onlyTheAdministrator || screen.message().contains("Detalle: "))
            screen.expectMessage(screen.message());
        else
            screen.press("Esc"); // the rows shown
        EXPECT_TRUE(screen.message().isEmpty()) << text.toStdString();
        EXPECT_EQ(screen.title(), "Ejecución de consultas SQL") << text.toStdString();
    }
    EXPECT_EQ(committed({USUARI.UsuaCod, USUARI.UsuaNom}), users);
    EXPECT_TRUE(audited().empty());
}

TEST_F(SqlConsole, AWorkbookOfAQueryNamesItsSheetAsEveryExportAndNotAfterTheScreen)
{
    QString opened;
    const DocumentInterceptor desktop{[&](const QString& path) { return opened = path, true; }};
    for (const int user : {2, 1}) {
        setLocals("usuario", user);
        auto screen = console();
        screen.type("Ingrese la sentencia SQL", "SELECT UsuaNom FROM USUARI");
        screen.click("Enviar a Excel");
        ASSERT_FALSE(opened.isEmpty()) << screen.message().toStdString();
        EXPECT_THAT(python("import openpyxl\nb = openpyxl.load_workbook(path)\nprint(*b.sheetnames)\n"
                           "print(b.active['A2'].value)",
                           std::exchange(opened, {})),
                    testing::ElementsAre("exportación", "ADMIN"));
        screen.press("Esc");
    }
    EXPECT_TRUE(audited().empty());
}

TEST_F(SqlConsole, AnotherUserReadsEveryColumnButThePasswordHashes)
{
    setLocals("usuario", 2);
    auto screen = console();
    for (const QString& text : {QString("SELECT UsuaPwd FROM USUARI"), QString("select * from usuari"),
                                QString("SELECT count(*) FROM USUARI WHERE UsuaPwd LIKE 'a%'")}) {
        screen.type("Ingrese la sentencia SQL", text);
        screen.press("F5");
        EXPECT_TRUE(screen.message().contains("Detalle: "))
            << text.toStdString() << screen.message().toStdString();
        screen.expectMessage(screen.message());
    }
    screen.type("Ingrese la sentencia SQL", "SELECT UsuaCod, UsuaNom, UsuaMail FROM USUARI");
    screen.press("F5");
    EXPECT_EQ(screen.row(0).mid(0, 2), QStringList({"1", "ADMIN"}));
    screen.press("Esc");
}

TEST_F(SqlConsole, WithoutItsReadOnlyLoginTheConsoleRunsNothingForAnotherUserAndKeepsThePasswordToItself)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has no logins: its file is opened read-only";
    DatabaseSettings wrong = settings();
    wrong.consolePassword = "clave-equivocada";
    closeDatabase();
    openDatabase(wrong);
    setLocals("usuario", 2);
    auto screen = console();
    const QString message = screen.message();
    EXPECT_TRUE(message.startsWith("No se pudo conectar con el usuario de consultas"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("clave-equivocada")) << message.toStdString();
    EXPECT_FALSE(message.contains(settings().password)) << message.toStdString();
    screen.expectMessage(message);
    EXPECT_FALSE(screen.isOpen());

    setLocals("usuario", 1); // the administrator's own login still serves
    auto administrator = console();
    EXPECT_EQ(administrator.title(), "Ejecución de consultas SQL");
    administrator.type("Ingrese la sentencia SQL", "SELECT UsuaNom FROM USUARI");
    administrator.press("F5");
    EXPECT_EQ(administrator.row(0).value(0), "ADMIN");
    administrator.press("Esc");
    EXPECT_EQ(audited(), (Rows{{1, "SQL->SELECT UsuaNom FROM USUARI"}})); // no login could tell it a read
}

TEST_F(SqlConsole, AScriptIsLoadedAsItWasWrittenOrRefusedNamingTheFile)
{
    setLocals("usuario", 2);
    auto screen = console();
    const QTemporaryDir folder;
    QString file = load(screen, folder,
                        "SELECT 'BODEGA A\xd1"
                        "EJA' AS nombre");
    screen.expectMessage("El archivo " + file + " no está escrito en UTF-8: se leyó como Windows-1252.");
    EXPECT_EQ(screen.text("Ingrese la sentencia SQL"), "SELECT 'BODEGA AÑEJA' AS nombre");
    file = load(screen, folder, "SELECT 'BODEGA AÑEJA' AS nombre");
    EXPECT_TRUE(screen.message().isEmpty()) << screen.message().toStdString();

    // A line as long as may be loads at once; a longer one is refused, and the box keeps what it had.
    const QByteArray longest = "SELECT '" + QByteArray(32 * 1024 - 10, 'x') + "'";
    QElapsedTimer loading;
    loading.start();
    load(screen, folder, longest);
    EXPECT_LT(loading.elapsed(), 5000);
    EXPECT_EQ(screen.text("Ingrese la sentencia SQL").size(), longest.size());
    load(screen, folder, longest + "  ");
    screen.expectMessage("El archivo " + file + " tiene una línea de más de 32768 caracteres: no se carga.");
    EXPECT_EQ(screen.text("Ingrese la sentencia SQL").size(), longest.size());
    load(screen, folder, QByteArray(1024 * 1024 + 1, '\n'));
    screen.expectMessage("El archivo " + file + " tiene 1025 KB: no se cargan guiones de más de 1024 KB.");
}

TEST_F(SqlConsole, AQuerySendsAtMostSoManyRowsSayingSoAndOneWithNoneSendsNothing)
{
    const QString many =
        "SELECT i FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
        "i < 100005) SELECT i FROM n) s";
    for (const int user : {2, 1}) {
        SCOPED_TRACE(user);
        setLocals("usuario", user);
        auto screen = console();
        screen.type("Ingrese la sentencia SQL", many);
        screen.press("F5");
        screen.expectMessage("La consulta dio más de 100000 filas: se muestran solo las primeras 100000.");
        EXPECT_NE(screen.title(), title);
        screen.press("Esc");

        // The text runs before the file is asked for: one that returned no rows asks for none.
        const QTemporaryDir folder;
        screen.type("Ingrese la sentencia SQL", "SELECT UsuaNom FROM USUARI WHERE UsuaCod < 0");
        screen.click("Exportar a Archivo");
        screen.expectMessage("La consulta no dio ninguna fila.");
        EXPECT_EQ(screen.title(), title);
        screen.press("F5");
        screen.expectMessage("La consulta no dio ninguna fila.");
        screen.type("Ingrese la sentencia SQL", "SELECT UsuaNom FROM USUARI WHERE UsuaCod = 1");
        screen.click("Exportar a Archivo");
        EXPECT_NE(screen.title(), title);
        screen.keys(folder.filePath("usuarios"));
        screen.press("F10");
        EXPECT_EQ(screen.title(), title);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
        screen.press("Esc");
    }
}

TEST_F(SqlConsole, TwoMillionRowsOnTheAdministratorsOwnLoginNeverSitInMemory)
{
    // The hash keeps the text from the read-only login, which fetches in blocks of its own.
    const QString huge = "SELECT i, '" + QString(200, u'x')
                         + "' AS t, (SELECT max(UsuaPwd) FROM USUARI) AS p FROM (WITH RECURSIVE n(i) AS "
                           "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000) SELECT i FROM n) s";
    setLocals("usuario", 1);
    auto screen = console();
    screen.type("Ingrese la sentencia SQL", huge);
    const qint64 before = megabytes("VmRSS");
    forgetPeak();
    screen.press("F5");
    screen.expectMessage("La consulta dio más de 100000 filas: se muestran solo las primeras 100000.");
    // The rows kept take some 60 MB; the whole result, whatever the driver holds it in, ten times that.
    const qint64 grown = megabytes("VmHWM") - before;
    EXPECT_LT(grown, 250) << grown << " MB";
    std::printf("Peak memory with two million rows on the administrator's login: %lld MB\n",
                qlonglong(grown));
}

TEST_F(SqlConsole, AHugeValueStopsTheReadAtTheMemoryBudgetAndALongOneIsShownCut)
{
    const auto repeated = [](int times) {
        return onSqlite() ? QString("SELECT printf('%.*c', %1, 'x') AS t").arg(times)
                          : QString("SELECT repeat('x', %1) AS t").arg(times);
    };
    const QString manyLongRows =
        QString(
            "SELECT i, %1 AS t FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
            "i < 99000) SELECT i FROM n) s")
            .arg(onSqlite() ? "printf('%.*c', 1000, 'y')" : "repeat('y', 1000)");
    for (const int user : {2, 1}) {
        SCOPED_TRACE(user);
        setLocals("usuario", user);
        auto screen = console();
        // One value beyond the budget: nothing of it is kept.
        screen.type("Ingrese la sentencia SQL", repeated(70'000'000));
        screen.press("F5");
        screen.expectMessage(
            "La consulta dio más datos de los 128 MB que caben en la memoria del programa: no se "
            "muestra ninguna fila.");
        EXPECT_EQ(screen.title(), title);

        // Rows that pass it together: those before it are shown.
        screen.type("Ingrese la sentencia SQL", manyLongRows);
        screen.press("F5");
        const QString told = screen.message();
        EXPECT_TRUE(told.startsWith("La consulta dio más datos de los 128 MB que caben en la memoria del "
                                    "programa: se muestran solo las primeras "))
            << told.toStdString();
        const int shown = told.section(' ', -2, -2).toInt();
        EXPECT_GT(shown, 30000);
        EXPECT_LT(shown, 99000);
        screen.expectMessage(told);
        EXPECT_NE(screen.title(), title);
        screen.press("Esc");

        // Within it, a cell draws no more than its first few thousand characters, and says so.
        screen.type("Ingrese la sentencia SQL", repeated(3'000'000));
        screen.press("F5");
        EXPECT_EQ(screen.row(0).value(0), QString(cellTextLimit, u'x') + cutMark);
        QElapsedTimer clock;
        clock.start();
        screen.window().grab();
        EXPECT_LT(clock.elapsed(), 3000);
        screen.press("Esc");
    }
}

TEST_F(SqlConsole, ALockOfTheServersOwnKindIsRefusedToBothLoginsAndNoneIsLeftHeld)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has no locks that outlive a statement";
    const auto locksHeld = [this] {
        qint64 count = -1;
        QElapsedTimer patience;
        patience.start();
        // A session that ends lets its locks go a moment later.
        do {
            atOtherStation([&] {
                count =
                    database()
                        .execute(
                            {.text =
                                 "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
                                 "(SELECT oid FROM pg_database WHERE datname = current_database())",
                             .effect = Statement::Effect::Reads,
                             .columns = {digits(10)}})
                        .rows.at(0)
                        .at(0)
                        .toInteger();
                rollback();
            });
        } while (count > 0 && !patience.hasExpired(5000));
        return count;
    };
    // Such a lock outlives its transaction, and a few thousand of them fill the server's table of locks, for
    // every session of the server: the server refuses them to both logins, whichever runs the text.
    for (const auto& [user, text] :
         {std::pair(2, "SELECT pg_advisory_lock(77), 'x'"), std::pair(1, "SELECT pg_advisory_lock(77), 'x'"),
          std::pair(1, "SELECT pg_advisory_lock(78), nextval('n')")}) {
        SCOPED_TRACE(text);
        if (user == 1)
            asSchemaOwner(
                {"CREATE SEQUENCE IF NOT EXISTS n", "GRANT ALL ON SEQUENCE n TO " + settings().user});
        setLocals("usuario", user);
        auto screen = console();
        screen.type("Ingrese la sentencia SQL", text);
        screen.press("F5");
        EXPECT_TRUE(screen.message().contains("permission denied for function pg_advisory_lock"))
            << screen.message().toStdString();
        screen.expectMessage(screen.message());
        EXPECT_EQ(screen.title(), title);
        EXPECT_EQ(locksHeld(), 0);
        screen.press("Esc");
    }
}

TEST_F(SqlConsole, TheServersWarningsReachTheUserEachCutAndNoMoreThanABoxHolds)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite gives no warnings about a statement";
    // A word too long for a text search is left out with a notice, on the read-only login as on the
    // administrator's, whose query is read measured; the rows are shown after it.
    for (const int user : {2, 1}) {
        SCOPED_TRACE(user);
        setLocals("usuario", user);
        auto screen = console();
        screen.type("Ingrese la sentencia SQL", "SELECT to_tsvector('simple', repeat('x', 3000)) AS v");
        screen.press("F5");
        const QString message = screen.message();
        EXPECT_TRUE(message.startsWith("El servidor de la base de datos avisó:\n\n")
                    && message.contains("word is too long to be indexed"))
            << message.toStdString();
        screen.expectMessage(message);
        EXPECT_NE(screen.title(), title); // its row
        screen.press("Esc");
        screen.press("Esc");
    }
    // Many long ones: cut, and only the first few words of them.
    setLocals("usuario", 1);
    auto screen = console();
    screen.type(
        "Ingrese la sentencia SQL",
        "DO $$ BEGIN FOR i IN 1..40 LOOP RAISE NOTICE 'aviso %: %', i, repeat('x', 100000); END LOOP; "
        "END $$");
    screen.press("F5");
    const QString message = screen.message();
    EXPECT_TRUE(message.contains("aviso 1: xxx") && !message.contains("aviso 40:") && message.size() < 20'000)
        << message.size() << ' '
        << QString(message).replace(QRegularExpression("x{20,}"), "x…").toStdString();
    screen.expectMessage(message);
    EXPECT_EQ(screen.title(), title);
}

TEST_F(SqlConsole, EscGivesUpAWaitForABusyFileAtOnceAndSaysThatNothingRan)
{
    if (!onSqlite())
        GTEST_SKIP() << "A server's lock is met by the statement, which its cancel stops";
    // Another station reads in a transaction that it holds for the whole test. The audit line goes in beside
    // it, but the administrator's change of the file's journal wants the file alone, and waits in the process
    // that runs it: Esc brings the console back while the file is still held.
    Connection other(settings());
    other.execute({"BEGIN"});
    other.execute(
        {.text = "SELECT count(*) FROM USUARI", .effect = Statement::Effect::Reads, .columns = {digits(10)}});
    auto screen = console();
    screen.type("Ingrese la sentencia SQL", "PRAGMA journal_mode = DELETE");
    noteEscape();
    screen.press("F5");
    screen.answer("Cancela el programa (S/N)?", Answer::Yes);
    // Only the process's own answer knows that the text was still waiting; one ended by the station would
    // know only that it was given up.
    screen.expectMessage("Se canceló la sentencia, que no se ejecutó: esperaba a que otro usuario dejara "
                         "libre el archivo de la base de datos "
                         + settings().sqliteFile + ".");
    EXPECT_EQ(screen.title(), title);
    other.execute({"ROLLBACK"});
    EXPECT_EQ(audited().back(), (std::vector<Value>{1, "SQL->PRAGMA journal_mode = DELETE"}));
}

} // namespace talmira
