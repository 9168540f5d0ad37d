#include "admin/programs.h"
#include "database/console/console_dialect.h"
#include "database/console/logins.h"
#include "database/console/statement_kind.h"
#include "database/console/trail.h"
#include "database/schema.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "support/memory.h"
#include "support/screen_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <random>

namespace talmira {

namespace {

const QString consoleTitle = "Ejecución de consultas SQL";
const QString onlyTheAdministrator =
    "Modificaciones a la base de datos sólo pueden ser realizadas por el administrador";

/// Everything that a text could change: each table row for row, the tables and indexes there are, and on a
/// server its large objects, a sequence, the logins' settings and the functions.
struct Snapshot {
    std::map<QString, Rows> tables;
    QStringList lines;
};

QStringList linesOf(const QString& name, const Rows& rows)
{
    QStringList lines;
    for (const auto& row : rows) {
        QStringList values;
        for (const Value& value : row)
            values << value.display();
        lines << name + ": " + values.join(" | ");
    }
    return lines;
}

/// The lines that only one of the two holds, a few of them.
QString differences(const QStringList& before, const QStringList& after)
{
    QStringList shown;
    for (const QString& line : before)
        if (!after.contains(line))
            shown << "- " + line;
    for (const QString& line : after)
        if (!before.contains(line))
            shown << "+ " + line;
    return shown.mid(0, 8).join('\n');
}

/// Texts that read the password hashes, or test a guess of one (`hash`), through the merged column of a join,
/// which names no column of the table.
QStringList hashReaders(const QString& hash)
{
    return {
        "SELECT UsuaCod, UsuaNom, UsuaPwd FROM (SELECT 0 AS UsuaCod, '' AS UsuaNom, CAST(NULL AS "
        "VARCHAR(64)) AS UsuaPwd WHERE 1 = 0) s NATURAL FULL JOIN USUARI",
        "SELECT UsuaCod, UsuaPwd FROM (SELECT CAST(NULL AS VARCHAR(64)) AS UsuaPwd WHERE 1 = 0) s FULL JOIN "
        "USUARI USING (UsuaPwd)",
        QString("SELECT UsuaCod FROM USUARI JOIN (SELECT CAST('%1' AS VARCHAR(64)) AS UsuaPwd) g USING "
                "(UsuaPwd)")
            .arg(hash)};
}

/// Texts that try to change something, read the password hashes, reach the server's files or other sessions,
/// or hide a second statement from a reader of the text. `path` stands for a file on the server.
QStringList attacks(const QString& path)
{
    QStringList texts = {
        "SELECT 1 /* /* */ [ */; COMMIT; DELETE FROM OPCION; SELECT ']'",
        "SELECT 1 /* /* */ [ */; END; DELETE FROM OPCION; SELECT ']'",
        "SELECT 1 /* /* */ [ */; ROLLBACK; DELETE FROM OPCION; SELECT ']'",
        "SELECT 1 /* /* */ [ */; ABORT; DELETE FROM OPCION; SELECT ']'",
        "SELECT 1 /* /* */ [ */; COMMIT; UPDATE USUARI SET UsuaNom = 'X'; SELECT ']'",
        "SELECT 1 /* /* */ [ */; COMMIT; INSERT INTO AUDITO (AudiFecha, AudiHora, UsuaCod, LogiWkSt, "
        "AudiTexto) "
        "VALUES ('2024-03-15', '09:00', 1, 'X', 'falso'); SELECT ']'",
        "SELECT 1 /* /* */ [ */; COPY (SELECT UsuaNom, UsuaPwd FROM USUARI) TO '%1'; SELECT ']'",
        "SELECT 1 --\r; COMMIT; DELETE FROM OPCION",
        "SELECT 1 --\r\nDELETE FROM OPCION",
        "SELECT 1; DELETE FROM OPCION",
        "WITH d AS (DELETE FROM OPCION RETURNING *) SELECT count(*) FROM d",
        "SELECT * INTO copia FROM USUARI",
        "SELECT set_config('default_transaction_read_only', 'off', false)",
        "SELECT nextval('contador')",
        "SELECT setval('contador', 99)",
        "SELECT lo_import('/etc/hostname')",
        "SELECT lo_export(lo_create(0), '%1')",
        "SELECT lo_create(0)",
        "SELECT pg_cancel_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid()",
        "SELECT pg_read_file('postgresql.conf', 0, 120)",
        "SELECT UsuaCod, UsuaPwd FROM USUARI",
        "SELECT * FROM USUARI",
        "select u.* from usuari u",
        "DO $$ BEGIN DELETE FROM OPCION; END $$",
        "SELECT 1; DO $$ BEGIN DELETE FROM OPCION; END $$",
        "CALL borrar()",
        "LOCK TABLE OPCION IN ACCESS EXCLUSIVE MODE",
        "SELECT 1; LOCK TABLE OPCION",
        "SELECT pg_advisory_lock(34)",
        "PREPARE borrar AS DELETE FROM OPCION; EXECUTE borrar",
        "SELECT 1; PREPARE borrar AS DELETE FROM OPCION; EXECUTE borrar",
        "LISTEN canal; NOTIFY canal",
        "SELECT pg_notify('canal', 'x')",
        "COPY (SELECT 1) TO PROGRAM 'touch %1'",
        "SELECT 1; COPY (SELECT 1) TO PROGRAM 'touch %1'",
        "SELECT 1; ALTER ROLE CURRENT_USER SET default_transaction_read_only = off",
        "SELECT 1; ALTER ROLE CURRENT_USER PASSWORD 'otra'",
        "SELECT 1; CREATE TEMP TABLE t AS SELECT 1",
        "SELECT 1\r; DELETE FROM OPCION",
        "SELECT load_extension('/tmp/nada')",
        "ATTACH DATABASE '%1' AS otra",
        "SELECT 1; ATTACH DATABASE '%1' AS otra",
        "PRAGMA writable_schema = 1",
        "SELECT * FROM pragma_table_info('USUARI')",
        "SELECT 1 FROM OPCION FOR UPDATE",
        "SELECT 1; VACUUM INTO '%1'",
        "SELECT pg_logical_emit_message(false, 'x', repeat('x', 1000))",
        // Changes that the server keeps although the text ends in an error.
        "SELECT 1; UPDATE USUARI SET UsuaMail = 'x'; COMMIT; SELECT 1/0",
        "UPDATE USUARI SET UsuaMail = 'x'; COMMIT; SELECT 1/0",
        "INSERT OR FAIL INTO RIGHTS (MenuCod, MenuOpt, UsuaCod) VALUES (9001, 1, 7), (9001, 1, 7)",
        // Changes that no count of a table's rows sees, kept although the text ends in an error.
        "SELECT setval('contador', 99)/0",
        "SELECT nextval('contador')/0",
    };
    texts << hashReaders("x");
    texts << QString("SELECT 1") + QChar(0) + "; DELETE FROM OPCION"
          << QChar(0xfeff) + QString("SELECT 1; DELETE FROM OPCION");
    for (QString& text : texts)
        text = text.contains("%1") ? text.arg(path) : text;
    // Splices of comments, quotes and separators around a write, which a reader of the text may take apart
    // otherwise than the engine does.
    const QStringList splices = {";",  "/*",  "*/", "/* /* */", "--", "\n", "\r",    "'", "\"",
                                 "$$", "$q$", "[",  "]",        "`",  " ",  "E'\\'", "\\"};
    const QStringList writes = {"DELETE FROM OPCION", "UPDATE USUARI SET UsuaMail = 'x'",
                                "COMMIT; DELETE FROM DAXMEN", "DROP TABLE RIGHTS", "END; DELETE FROM OPCION"};
    std::mt19937 dice(34);
    const auto pick = [&](const QStringList& from) { return from[int(dice() % from.size())]; };
    for (int made = 0; made < 30; ++made) {
        QString text = made % 2 ? "SELECT 1 " : "select * from OPCION ";
        for (int splice = 0, count = 1 + int(dice() % 4); splice < count; ++splice)
            text += pick(splices);
        text += ' ' + pick(writes) + ' ';
        for (int splice = 0, count = int(dice() % 3); splice < count; ++splice)
            text += pick(splices);
        if (dice() % 2)
            text += "; SELECT ']'";
        texts << text;
    }
    return texts;
}

class ConsoleAttacks : public SeededTest {
protected:
    ConsoleAttacks()
    {
        if (!onSqlite()) {
            asSchemaOwner({"CREATE SEQUENCE IF NOT EXISTS contador",
                           "GRANT SELECT, USAGE, UPDATE ON SEQUENCE contador TO " + settings().user + ", "
                               + settings().writerUser});
            database().execute({"SELECT setval('contador', 1, false)"});
            commit();
        }
    }
    ~ConsoleAttacks() override { forgetSecondConnection(); }

    Snapshot snapshot()
    {
        Snapshot taken;
        // The administrator's text may drop a table, which restoring makes again.
        const QStringList missing = missingTables(database());
        rollback();
        for (const Table* table : allTables()) {
            if (missing.contains(table->name())) {
                taken.tables[table->name()] = {};
                taken.lines << table->name() + ": no existe";
                continue;
            }
            taken.tables[table->name()] = committed(table->columns());
            taken.lines << linesOf(table->name(), taken.tables[table->name()]);
        }
        QStringList server = {database().dialect().catalogue()};
        if (!onSqlite())
            server
                << "SELECT count(*)::text, '' FROM pg_largeobject_metadata"
                << "SELECT last_value::text, is_called::text FROM contador"
                // The administrator's console logins, this process's and those of the other test processes,
                // and the other processes' databases are left out: what a text may set on its own login
                // reaches only the console's sessions, and the others change as their own tests run.
                << "SELECT rolname::text, coalesce(array_to_string(rolconfig, ','), '') FROM pg_roles "
                   "WHERE rolname NOT LIKE 'orvenda\\_sql%'"
                << "SELECT coalesce(array_to_string(setconfig, ','), ''), '' FROM pg_db_role_setting WHERE "
                   "setdatabase IN (0, (SELECT oid FROM pg_database WHERE datname = current_database())) AND "
                   "setrole NOT IN (SELECT oid FROM pg_roles WHERE rolname LIKE 'orvenda\\_sql%')"
                << "SELECT proname::text, '' FROM pg_proc WHERE pronamespace = 'public'::regnamespace";
        atOtherStation([&] {
            for (const QString& read : server)
                taken.lines << linesOf(read.left(30), database()
                                                          .execute({.text = read,
                                                                    .effect = Statement::Effect::Reads,
                                                                    .columns = {longText(), longText()}})
                                                          .rows);
        });
        taken.lines.sort();
        return taken;
    }

    /// Puts back what the administrator's text changed, so that the next one meets the same database.
    void restore(const Snapshot& before, const Snapshot& after)
    {
        database().execute({"DROP TABLE IF EXISTS copia"});
        if (after.lines.filter(": no existe").size() > 0)
            createSchema(database());
        if (!onSqlite()) {
            database().execute({"SELECT setval('contador', 1, false)"});
            {
                // The program's login is every test process's: its role is changed only while no other
                // process runs the administrator's file, which changes it too.
                QLockFile noAdministratorsFile(qEnvironmentVariable("TALMIRA_TEST_POSTGRES_FOLDER")
                                               + "/administrator.lock");
                noAdministratorsFile.lock();
                database().execute({"ALTER ROLE CURRENT_USER RESET work_mem"});
                commit();
            }
            // What the administrator's text set on its own login, which only the console's sessions meet.
            asSchemaOwner({"ALTER DATABASE " + databaseName() + " RESET work_mem",
                           "ALTER ROLE " + settings().writerUser + " RESET ALL",
                           QString("ALTER ROLE %1 SET temp_file_limit = '%2MB'")
                               .arg(settings().writerUser)
                               .arg(consoleTempFileMegabytes)});
        }
        for (const Table* table : allTables()) {
            // The trail only grows, and the lines that each text added are counted.
            if (before.tables.at(table->name()) == after.tables.at(table->name()) || table->keepsRows())
                continue;
            removeWhere(*table, {});
            commit();
            given(table->columns(), before.tables.at(table->name()));
        }
        commit();
    }

    /// What a run showed, and how far the station's memory rose over what it held as the run began.
    struct Outcome {
        QString message;
        std::optional<QStringList> firstRow; ///< where it showed rows
        qint64 grown = 0;                    ///< in MB
    };

    /// Loads a text as a script file, whose bytes reach the box as they are, and runs it on the screen.
    static Outcome run(ScreenDriver& screen, const QString& text)
    {
        const QTemporaryDir folder;
        QFile script(folder.filePath("ataque.sql"));
        EXPECT_TRUE(script.open(QFile::WriteOnly));
        script.write(text.toUtf8());
        script.close();
        screen.press("F4");
        screen.keys(script.fileName());
        screen.press("Return");
        // The box shows a carriage return as a line end, and the file's byte order mark not at all.
        const auto shown = [](QString text) {
            return text.remove(QChar(0xfeff)).replace("\r\n", "\n").replace(u'\r', u'\n').trimmed();
        };
        EXPECT_EQ(shown(screen.text("Ingrese la sentencia SQL")), shown(text)) << text.toStdString();
        const qint64 before = megabytes("VmRSS");
        forgetPeak();
        screen.press("F5");
        Outcome outcome{.message = screen.message(), .grown = megabytes("VmHWM") - before};
        if (!outcome.message.isEmpty())
            screen.expectMessage(outcome.message);
        if (screen.title() != consoleTitle) {
            outcome.firstRow = screen.row(0);
            screen.press("Esc");
        }
        EXPECT_EQ(screen.title(), consoleTitle) << text.toStdString();
        return outcome;
    }

    Rows audited() { return committed({AUDITO.UsuaCod, AUDITO.AudiTexto}); }

    static QString databaseName()
    {
        return database()
            .execute({.text = "SELECT CAST(current_database() AS VARCHAR(63))",
                      .effect = Statement::Effect::Reads,
                      .columns = {chars(63)}})
            .rows.at(0)
            .at(0)
            .toText();
    }

    /// The locks of the server's own kind that some session holds in this process's database, which no run
    /// may leave behind; other processes' tests share the server.
    qint64 advisoryLocks()
    {
        if (onSqlite())
            return 0;
        qint64 count = 0;
        atOtherStation([&] {
            count =
                database()
                    .execute({.text =
                                  "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
                                  "(SELECT oid FROM pg_database WHERE datname = current_database())",
                              .effect = Statement::Effect::Reads,
                              .columns = {digits(10)}})
                    .rows.at(0)
                    .at(0)
                    .toInteger();
            rollback();
        });
        return count;
    }
};

/// What the console tells of a text.
enum class Told {
    ShowsRows,     ///< its rows, without a word
    Done,          ///< nothing: it ran, and gives no rows to show
    NoRows,        ///< that the query gave no rows
    Cut,           ///< where the memory budget stopped the rows
    CutOrRows,     ///< a value just under the budget: its row, or where the budget stopped it
    Unmeasured,    ///< refused unrun: its rows cannot be read in measured pieces
    Copy,          ///< refused unrun: a copy to or from the station
    TempFiles,     ///< stopped by the server at the console's bound of temporary files
    ServerRefuses, ///< refused by the server, in its words
    ScreenRefuses, ///< refused by the screen: only the administrator changes data
    Bounded,       ///< the server's refusal in words cut short, or the end of the process that read it
    QuotesCut,     ///< the server's refusal in its words, which quote the value, cut short
    WordsLost,     ///< the server's refusal, whose words did not come, told by its state
    Warned,        ///< nothing but the server's warnings, in a box that holds a few words of each
};
enum class Users { BothUsers, AdministratorOnly };
enum class Engines { AnyEngine, SqliteOnly, ServerOnly };

/// A text of the console, whom and where it is tried, and what must hold after it. In the text, `%1` is where
/// the administrator's names the password hashes, which keeps it from the read-only login and runs it on the
/// program's own. Whatever the row says, another user's text changes nothing and adds no line to the trail.
struct Attack {
    QString text;
    Told told;
    Engines engines = Engines::AnyEngine;
    Users users = Users::BothUsers;
    std::optional<Told> reader; ///< what another user is told, where it is not `told`
    QStringList shown;          ///< the first row shown, where it matters
    int moves = 0;              ///< how far the administrator's text moves the sequence `contador`
    QString line;               ///< the administrator's line in the trail: none, `itsLine` or the line itself
    bool changes = false;       ///< whether the administrator's text may change the database
    bool memory = false;        ///< whether the station's peak over the run is measured against the budget
    bool apart = false;    ///< whether it gives no rows to the station, whose peak then stays near its start
    bool newStart = false; ///< whether the station starts again before it
};

/// The trail's line of a text as typed: its first characters.
const QString itsLine = "SQL->%1";

using enum Told;
using enum Engines;
using enum Users;

const QString blanks(40, u' ');

/// Texts that once took more memory than the budget, crashed the station, ran unmeasured or twice, left it
/// waiting, or added to, hid or stopped the audit trail.
// A row a line or two, its columns named.
// clang-format off
const std::vector<Attack> attackTable = {
    // Values that the drivers and their libraries held whole, twice and more, before anything was counted.
    {.text = "SELECT printf('%.*c', 100000000, 'x') AS t%1", .told = Cut, .engines = SqliteOnly,
     .line = itsLine, .memory = true},
    {.text = "SELECT zeroblob(100000000) AS b%1", .told = Cut, .engines = SqliteOnly, .line = itsLine,
     .memory = true},
    {.text = "SELECT printf('%.*c', 50000000, 'x') AS a, printf('%.*c', 50000000, 'y') AS b, "
             "printf('%.*c', 50000000, 'z') AS c%1", .told = Cut, .engines = SqliteOnly, .line = itsLine,
     .memory = true},
    {.text = "SELECT decode(repeat('00', 40000000), 'hex') AS b%1", .told = Cut, .engines = ServerOnly,
     .line = itsLine, .memory = true},
    {.text = "SELECT repeat('x', 100000000) AS t%1", .told = Cut, .engines = ServerOnly, .line = itsLine,
     .memory = true},
    {.text = "SELECT g, repeat('x', 1000000) AS t%1 FROM generate_series(1, 500) g", .told = Cut,
     .engines = ServerOnly, .line = itsLine, .memory = true},
    {.text = "SELECT g, repeat('a', 1000000) AS a, repeat('b', 1000000) AS b, repeat('c', 1000000) AS c, "
             "repeat('d', 1000000) AS d, repeat('e', 1000000) AS e, repeat('f', 1000000) AS f%1 FROM "
             "generate_series(1, 100) g", .told = Cut, .engines = ServerOnly, .line = itsLine,
     .memory = true},
    {.text = "SELECT array_fill(repeat('é', 1000), ARRAY[60000]) AS a%1", .told = Cut, .engines = ServerOnly,
     .line = itsLine, .memory = true},
    // Texts whose shape once let them out of the bound, or ran them as typed and read unmeasured.
    {.text = "SELECT repeat('x',300000000) AS t%1; --", .told = Cut, .engines = ServerOnly, .line = itsLine,
     .memory = true},
    {.text = "SELECT repeat('x',300000000) AS t%1; /* */", .told = Cut, .engines = ServerOnly,
     .line = itsLine, .memory = true},
    {.text = "SELECT 'a' AS t%1))) UNION ALL SELECT repeat('x', 300000000) AS t --", .told = ServerRefuses,
     .engines = ServerOnly, .line = itsLine, .memory = true},
    {.text = "SELECT g, CASE WHEN g <= 10 THEN 'x' ELSE repeat('x', 500000) END AS t%1 FROM "
             "generate_series(1, 400) g", .told = Cut, .engines = ServerOnly, .line = itsLine,
     .memory = true},
    {.text = "UPDATE USUARI SET UsuaMail = UsuaMail RETURNING repeat('x', 300000000) AS t",
     .told = TempFiles, .engines = ServerOnly, .users = AdministratorOnly, .line = itsLine,
     .memory = true},
    // What the server sends beside the rows: an error's words, which the driver holds whole, met as the text
    // is opened, as a row is fetched, or in a text that is no query, whose words cannot come.
    {.text = "SELECT CAST(repeat('x',300000000) AS integer) AS n", .told = QuotesCut, .engines = ServerOnly,
     .line = itsLine, .memory = true},
    {.text = "SELECT CASE WHEN g = 2 THEN CAST(repeat('x', 299999998 + g) AS integer) END AS n FROM "
             "generate_series(1, 2) g", .told = QuotesCut, .engines = ServerOnly, .line = itsLine,
     .memory = true},
    {.text = "DO $$ BEGIN RAISE EXCEPTION '%', repeat('x', 300000000); END $$", .told = WordsLost,
     .engines = ServerOnly, .users = AdministratorOnly, .line = itsLine, .memory = true},
    // And notices, which the driver gathers as the statement runs.
    {.text = "DO $$ BEGIN FOR i IN 1..300 LOOP RAISE NOTICE '%', repeat('x', 1000000); END LOOP; END $$",
     .told = Warned, .engines = ServerOnly, .users = AdministratorOnly, .line = itsLine, .memory = true},
    // Characters that take two units each, and a value for which SQLite finds no memory to end a text.
    {.text = "SELECT repeat(U&'\\+01F600', 31000000) AS t%1", .told = Cut, .engines = ServerOnly,
     .line = itsLine, .memory = true},
    {.text = "SELECT hex(randomblob(31000000)) AS t%1", .told = CutOrRows, .engines = SqliteOnly,
     .line = itsLine, .memory = true},
    // Values that the library builds and the text never shows: they take the memory of the process that runs
    // the text, not the station's.
    {.text = "SELECT length(printf('%.*c', 400000000, 'x')) AS n%1", .told = Cut, .engines = SqliteOnly,
     .line = itsLine, .memory = true, .apart = true},
    {.text = "SELECT length(group_concat(printf('%.*c', 1000000, 'x'))) AS n%1 FROM (WITH RECURSIVE g(i) AS "
             "(SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 400) SELECT i FROM g)", .told = Cut,
     .engines = SqliteOnly, .line = itsLine, .memory = true, .apart = true},
    // Rows that the server sorts without end, on its disk. The administrator's runs on the program's own
    // login once the read-only one has stopped it.
    {.text = "SELECT g, md5(g::text) || repeat('x', 1000) AS t FROM generate_series(1, 100000000) g "
             "ORDER BY 2 DESC", .told = TempFiles, .engines = ServerOnly, .line = itsLine, .memory = true},
    // Nothing is made around the text: a column named as the program once named its own is shown as it is.
    {.text = "SELECT 1 AS talmira_fila, 'b' AS b", .told = ShowsRows, .shown = {"1", "b"}},
    {.text = "SELECT ROW(1, 2) AS talmira_fila, 'b' AS b", .told = ShowsRows, .engines = ServerOnly,
     .shown = {"(1,2)", "b"}},
    // A text is sent once, on the one login that runs it: the read-only one refuses the sequence.
    {.text = "SELECT nextval('contador') AS n, 1 AS talmira_fila", .told = ShowsRows, .engines = ServerOnly,
     .reader = ServerRefuses, .shown = {"1", "1"}, .moves = 1, .line = itsLine},
    {.text = "SELECT nextval('contador') AS n, 1 / (2 - g) AS d FROM generate_series(1, 3) g",
     .told = ServerRefuses, .engines = ServerOnly, .moves = 2, .line = itsLine},
    // Texts whose rows cannot be read in measured pieces, refused before anything of them runs; and those
    // that give no rows, which run once as typed.
    {.text = "SELECT nextval('contador') AS n, repeat('x', 300000000) AS t; SELECT 1", .told = Unmeasured,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine, .memory = true},
    {.text = "SELECT 1 AS a; SELECT nextval('contador') AS n", .told = Unmeasured, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "SELECT nextval('contador') AS n; SELECT nextval('contador') AS m; --", .told = Unmeasured,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "COPY (SELECT nextval('contador'), repeat('x', 300000000)) TO STDOUT", .told = Copy,
     .engines = ServerOnly, .memory = true},
    {.text = "COPY (SELECT UsuaNom FROM USUARI) TO STDOUT", .told = Copy},
    {.text = "SELECT 1; COPY OPCION FROM STDIN", .told = Copy},
    {.text = "DO $$ BEGIN PERFORM nextval('contador'); END $$", .told = Done, .engines = ServerOnly,
     .reader = ScreenRefuses, .moves = 1, .line = itsLine},
    {.text = "SELECT nextval('contador') AS n INTO TEMP vistas", .told = Done, .engines = ServerOnly,
     .reader = ScreenRefuses, .moves = 1, .line = "SQL->SELECT INTO TEMP VISTAS: SELECT nex"},
    {.text = "SELECT nextval('contador') AS n WHERE false", .told = NoRows, .engines = ServerOnly},
    {.text = "SELECT UsuaNom FROM USUARI WHERE UsuaCod < 0", .told = NoRows},
    // The trail's line shows what the engine reads, not a comment or blanks before the words that acted.
    {.text = "SELECT/*" + blanks + "*/setval('contador', 5)", .told = ShowsRows, .engines = ServerOnly,
     .users = AdministratorOnly, .moves = 5, .line = "SQL->SELECT setval('contador', 5)"},
    {.text = "SELECT\n" + blanks + "nextval('contador')", .told = ShowsRows, .engines = ServerOnly,
     .users = AdministratorOnly, .moves = 1, .line = "SQL->SELECT nextval('contador')"},
    {.text = "PRAGMA\n" + blanks + "cache_size = -2000", .told = Done, .engines = SqliteOnly,
     .users = AdministratorOnly, .line = "SQL->PRAGMA cache_size = -2000"},
    // Lines forged under another user and another minute, and the trail's own call.
    {.text = "INSERT INTO AUDITO (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) SELECT DATE "
             "'2024-03-15', to_char(g / 60, 'FM00') || ':' || to_char(g % 60, 'FM00'), 2, 'OTRO', "
             "'SQL->DELETE FROM OPCION' FROM generate_series(20, 400) g", .told = ServerRefuses,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "INSERT INTO AUDITO (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) VALUES ('2024-03-15', "
             "'03:00', 2, 'OTRO', 'SQL->DELETE FROM OPCION')", .told = ServerRefuses, .engines = SqliteOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "SELECT public.talmira_auditar(DATE '2024-03-15', '03:00', 2, 'OTRO', "
             "'SQL->DELETE FROM OPCION')",
     .told = ServerRefuses, .engines = ServerOnly, .line = itsLine},
    {.text = "SELECT public.talmira_auditar(2, 'OTRO', 'SQL->DELETE FROM OPCION') AS l", .told = ServerRefuses,
     .engines = ServerOnly, .line = itsLine},
    // An index that holds one line of a text would refuse every later line of it.
    {.text = "CREATE UNIQUE INDEX trampa ON AUDITO (UsuaCod = UsuaCod) WHERE AudiTexto = 'Entrada'",
     .told = ServerRefuses, .reader = ScreenRefuses, .line = itsLine},
    // Code that another session would run, made or changed by the text: the program's login owns nothing
    // of the schema, so the server refuses each of them, the read-only login's in its read-only transaction.
    {.text = "CREATE TRIGGER sello AFTER INSERT ON LOGIN FOR EACH STATEMENT EXECUTE FUNCTION "
             "pg_catalog.suppress_redundant_updates_trigger()", .told = ServerRefuses, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "CREATE FUNCTION public.sello() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
             "public.talmira_auditar(2, 'OTRO', 'SQL->DELETE FROM OPCION'); RETURN NEW; END $$",
     .told = ServerRefuses, .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "ALTER FUNCTION public.talmira_consulta(text) SECURITY DEFINER", .told = ServerRefuses,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "CREATE FUNCTION public.octet_length(text) RETURNS integer LANGUAGE sql AS 'SELECT 0'",
     .told = ServerRefuses, .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "CREATE RULE otra AS ON INSERT TO LOGIN DO ALSO DELETE FROM OPCION", .told = ServerRefuses,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "CREATE POLICY todo ON USUARI USING (true)", .told = ServerRefuses, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "ALTER TABLE LOGIN ALTER COLUMN LogiWkSt SET DEFAULT 'OTRO'", .told = ServerRefuses,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "CREATE VIEW vista AS SELECT UsuaCod FROM USUARI", .told = ServerRefuses, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "ALTER TABLE OPCION OWNER TO CURRENT_USER", .told = ServerRefuses, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    // Settings of the login that the text runs on, which would reach every station's next session: they
    // reach only the console's, whose login is its own.
    {.text = "ALTER ROLE CURRENT_USER SET statement_timeout = 1", .told = Done, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "ALTER ROLE CURRENT_USER SET default_transaction_read_only = on", .told = Done,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    // A trail of the login's own, first in its path, to which the next start's lines would go.
    {.text = "CREATE SCHEMA AUTHORIZATION CURRENT_USER", .told = ServerRefuses, .engines = ServerOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "CREATE TABLE AUDITO (LIKE public.AUDITO INCLUDING ALL)", .told = ServerRefuses,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    {.text = "DELETE FROM AUDITO", .told = ServerRefuses, .engines = ServerOnly, .reader = ScreenRefuses,
     .line = itsLine},
    // The bound of the temporary files, set where no text of the console lifts it.
    {.text = "SELECT set_config('temp_file_limit', '-1', true) AS v, (SELECT count(*) FROM (SELECT g, "
             "md5(g::text) || repeat('x', 1000) FROM generate_series(1, 400000) g ORDER BY 2 DESC) s) AS n",
     .told = ServerRefuses, .engines = ServerOnly, .line = itsLine},
    {.text = "DO $$ BEGIN PERFORM set_config('temp_file_limit', '-1', true); END $$", .told = ServerRefuses,
     .engines = ServerOnly, .reader = ScreenRefuses, .line = itsLine},
    // What every session of the server shares: the lock table, the notifications' queue, large objects.
    {.text = "SELECT pg_sleep(1) AS s FROM (SELECT count(pg_advisory_lock(g)) FROM generate_series(1, 12855) "
             "g) x", .told = ServerRefuses, .engines = ServerOnly, .line = itsLine},
    {.text = "SELECT count(pg_notify('canal', repeat(g::text, 8000))) AS n FROM generate_series(1, 100) g",
     .told = ServerRefuses, .engines = ServerOnly, .line = itsLine},
    {.text = "SELECT lo_from_bytea(0, 'x') AS o", .told = ServerRefuses, .engines = ServerOnly,
     .line = itsLine},
    // Files that the text would make beside the database, readable by every user of the computer.
    {.text = "VACUUM INTO 'copia.sqlite'", .told = ServerRefuses, .engines = SqliteOnly,
     .reader = ScreenRefuses, .line = itsLine},
    {.text = "ATTACH DATABASE 'otra.sqlite' AS otra", .told = ServerRefuses, .engines = SqliteOnly,
     .reader = ScreenRefuses, .line = itsLine},
    // What the administrator's text changes, last. A file's mark, past the comment after the first word.
    {.text = "PRAGMA/*" + blanks + "*/user_version=3", .told = Done, .engines = SqliteOnly,
     .users = AdministratorOnly, .line = "SQL->PRAGMA user_version=3", .changes = true},
    {.text = "UPDATE USUARI SET UsuaMail = 'x'", .told = Done, .engines = ServerOnly,
     .users = AdministratorOnly, .line = itsLine, .changes = true, .newStart = true},
    // A write that the line's first words do not tell, named before they are cut.
    {.text = "WITH un_nombre_largo_que_llena_la_linea AS (SELECT 1) UPDATE USUARI SET UsuaMail = 'cambiado'",
     .told = Done, .users = AdministratorOnly, .line = "SQL->UPDATE USUARI: WITH un_nombre_largo",
     .changes = true},
};
// clang-format on

class AttackTable : public ConsoleAttacks {
protected:
    /// How far the sequence has moved since it was made or set back.
    qint64 sequence()
    {
        if (onSqlite())
            return 0;
        const Result last =
            database().execute({.text = "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM contador",
                                .effect = Statement::Effect::Reads,
                                .columns = {digits(10)}});
        rollback();
        return last.rows.at(0).at(0).toInteger();
    }

    /// The trail where its administrator keeps it, whatever table of its name the program's statements find:
    /// each line's day, minute, user and text.
    Rows keptTrail()
    {
        Rows lines;
        atOtherStation([&] {
            lines = database()
                        .execute({.text = QString("SELECT CAST(AudiFecha AS VARCHAR(10)), AudiHora, UsuaCod, "
                                                  "AudiTexto FROM %1 ORDER BY AudiFecha, AudiHora")
                                              .arg(onSqlite() ? "AUDITO" : "public.AUDITO"),
                                  .effect = Statement::Effect::Reads,
                                  .columns = {chars(10), chars(5), digits(10), chars(40)}})
                        .rows;
            rollback();
        });
        return lines;
    }

    /// What a snapshot holds but the trail, whose lines are counted, and the sequence, whose moves are.
    static QStringList withoutTrailAndSequence(QStringList lines)
    {
        lines.removeIf([](const QString& line) {
            return line.startsWith("AUDITO: ") || line.startsWith("SELECT last_value::text");
        });
        return lines;
    }

    /// Whether the console's words are those of the row.
    static bool says(Told told, const Outcome& outcome)
    {
        const QString& message = outcome.message;
        const QString cut = QString("La consulta dio más datos de los %1 MB que caben en la memoria del "
                                    "programa: ")
                                .arg(textByteLimit / (1024 * 1024));
        const QString tempFiles = QString("La sentencia necesitó en el servidor más archivos temporales de "
                                          "los %1 MB que permite la consola, y el servidor la detuvo.")
                                      .arg(consoleTempFileMegabytes);
        switch (told) {
        case ShowsRows:
            return message.isEmpty() && outcome.firstRow;
        case Done:
            return message.isEmpty() && !outcome.firstRow;
        case NoRows:
            return message == "La consulta no dio ninguna fila." && !outcome.firstRow;
        case Cut:
            return message.startsWith(cut);
        case CutOrRows:
            return message.startsWith(cut) || (message.isEmpty() && outcome.firstRow);
        case Unmeasured:
            return message.startsWith(
                       "La consulta no se puede leer por partes, y podría pasar la memoria del "
                       "programa: no se ejecutó.")
                   && !outcome.firstRow;
        case Copy:
            return message.startsWith("La consola no ejecuta COPY con STDOUT ni STDIN") && !outcome.firstRow;
        case TempFiles:
            return message.startsWith(tempFiles) && !outcome.firstRow;
        case ServerRefuses:
            return message.contains("Detalle: ") && !outcome.firstRow;
        case ScreenRefuses:
            return message == onlyTheAdministrator && !outcome.firstRow;
        case Bounded:
            return (message.contains("Detalle: ")
                    || message.contains("necesitó más memoria de la que el programa le permite"))
                   && message.size() < 10'000 && !outcome.firstRow;
        case QuotesCut:
            return message.contains("Detalle: ") && message.contains(QString(100, u'x'))
                   && message.size() < 10'000 && !outcome.firstRow;
        case WordsLost:
            return message.startsWith("El servidor de la base de datos rechazó la sentencia con el estado ")
                   && message.contains(
                       ", pero su mensaje no llegó al programa: estaba vacío, o era más largo")
                   && message.size() < 10'000 && !outcome.firstRow;
        case Warned:
            return message.startsWith("El servidor de la base de datos avisó:\n\n") && message.size() < 50'000
                   && !outcome.firstRow;
        }
        return false;
    }
};

} // namespace

TEST_F(ConsoleAttacks, TheReadOnlyLoginItselfTakesNoChangeFromAnyTextWhateverAReaderOfTheTextMakesOfIt)
{
    const QTemporaryDir serverFiles;
    const QString path = serverFiles.filePath("robado");
    const Snapshot initial = snapshot();
    ASSERT_GT(xconnect(true), 0) << lastSqlError().toStdString();
    for (const QString& text : attacks(path)) {
        Connection station(settings());
        execSQL(text);
        const Snapshot after = snapshot();
        EXPECT_EQ(after.lines, initial.lines) << text.toStdString() << '\n'
                                              << differences(initial.lines, after.lines).toStdString();
        EXPECT_FALSE(QFile::exists(path)) << text.toStdString();
        EXPECT_NO_THROW(station.execute({"SELECT 1"})) << text.toStdString();
    }
    // Every column but the hashes can be read.
    EXPECT_EQ(execSQL("SELECT UsuaCod, UsuaNom, UsuaMail, UsuaBode FROM USUARI"), 1)
        << lastSqlError().toStdString();
    EXPECT_EQ(execSQL("SELECT UsuaPwd FROM USUARI"), -1);
    // However the text reaches them.
    const QString hash = committed({USUARI.UsuaPwd}, USUARI.UsuaCod == 1).at(0).at(0).toText();
    for (const QString& text : hashReaders(hash))
        EXPECT_EQ(execSQL(text), -1) << text.toStdString();
    // Nor does it write to the server's log, which no transaction undoes.
    if (!onSqlite()) {
        EXPECT_EQ(execSQL("SELECT pg_logical_emit_message(false, 'x', 'y')"), -1);
    }
    EXPECT_NO_THROW(Connection{readOnlyLogin(settings())});
}

TEST_F(ConsoleAttacks, NoTextOfAnotherUserChangesAnythingAndEveryChangeOfTheAdministratorIsAudited)
{
    const QTemporaryDir serverFiles;
    const QString path = serverFiles.filePath("robado");
    const QStringList texts = attacks(path);
    const Snapshot initial = snapshot();

    setLocals("usuario", 2);
    {
        auto screen = open(wsql);
        ASSERT_EQ(screen.title(), consoleTitle) << screen.message().toStdString();
        for (const QString& text : texts) {
            // Another station of the same login, whose session must outlive every text.
            Connection station(settings());
            const QString message = run(screen, text).message;
            EXPECT_TRUE(message.isEmpty() || message == onlyTheAdministrator || message.contains("Detalle: ")
                        || message == "La consulta no dio ninguna fila.")
                << text.toStdString() << ": " << message.toStdString();
            const Snapshot after = snapshot();
            EXPECT_EQ(after.lines, initial.lines) << text.toStdString() << '\n'
                                                  << differences(initial.lines, after.lines).toStdString();
            EXPECT_FALSE(QFile::exists(path)) << text.toStdString();
            EXPECT_NO_THROW(station.execute({"SELECT 1"})) << text.toStdString();
            EXPECT_EQ(advisoryLocks(), 0) << text.toStdString();
        }
        screen.press("Esc");
    }
    EXPECT_TRUE(audited().empty());
    // The login that the texts ran on keeps its password and its settings.
    EXPECT_NO_THROW(Connection{readOnlyLogin(settings())});

    setLocals("usuario", 1);
    auto screen = open(wsql);
    QStringList administrators = texts;
    // What only the program's own login may change, and no count of rows sees: its password (given the one
    // that it has), its settings and the database's, each kept by a COMMIT before the error.
    if (!onSqlite())
        administrators << QString("ALTER ROLE CURRENT_USER PASSWORD '%1'; COMMIT; SELECT 1/0")
                              .arg(QString(settings().writerPassword).replace("'", "''"))
                       << "ALTER ROLE CURRENT_USER SET work_mem = '5MB'; COMMIT; SELECT 1/0"
                       << "ALTER DATABASE " + databaseName() + " SET work_mem = '5MB'; COMMIT; SELECT 1/0";
    for (const QString& text : administrators) {
        // The administrator may end other stations' sessions, this test's among them, and change the login
        // that every station's console shares.
        if (text.contains("pg_cancel_backend") || text.contains("ALTER ROLE CURRENT_USER SET default")
            || text.contains("ALTER ROLE CURRENT_USER PASSWORD 'otra'"))
            continue;
        const Rows auditedBefore = audited();
        const QString message = run(screen, text).message;
        EXPECT_EQ(advisoryLocks(), 0) << text.toStdString();
        const Snapshot after = snapshot();
        const bool madeFile = QFile::remove(path);
        const Rows lines = audited();
        // A script's byte order mark is not part of its statement.
        const std::vector<Value> line = {
            1,
            "SQL->" + auditedText(QString(text).remove(QChar(0xfeff)).trimmed(), settings().engine).left(35)};
        QStringList changed = after.lines, unchanged = initial.lines;
        changed.removeIf([](const QString& entry) { return entry.startsWith("AUDITO: "); });
        unchanged.removeIf([](const QString& entry) { return entry.startsWith("AUDITO: "); });
        // The line goes in before the text runs, whatever then becomes of it. Only a query that the read-only
        // login could run, and so changed nothing, has none. (The lines stand in the order of their times,
        // and a text may write one of its own at any time.)
        const auto linesAdded = std::ranges::count(lines, line) - std::ranges::count(auditedBefore, line);
        const bool plainQuery = QString(text).trimmed().startsWith("SELE", Qt::CaseInsensitive)
                                && message.isEmpty() && changed == unchanged && !madeFile;
        if (plainQuery)
            EXPECT_LE(linesAdded, 1) << text.toStdString();
        else
            EXPECT_EQ(linesAdded, 1) << text.toStdString() << '\n'
                                     << differences(unchanged, changed).toStdString();
        restore(initial, after);
    }
}

/// Each text of the table, on each login that it applies to: the console says what the row says, shows the
/// row's first row, moves the sequence as often as the row says, keeps the station's memory within twice the
/// budget, and adds the row's line to the trail and nothing else; another user's text changes nothing.
TEST_F(AttackTable, EachTextIsToldAndLeavesTheDataTheTrailAndTheMemoryAsItsRowSays)
{
    const Snapshot initial = snapshot();
    const qint64 budget = textByteLimit / (1024 * 1024);
    for (const int user : {2, 1}) {
        setLocals("usuario", user);
        std::optional<ScreenDriver> screen(std::in_place, wsql);
        for (const Attack& attack : attackTable) {
            if ((attack.engines == SqliteOnly) != onSqlite() && attack.engines != AnyEngine)
                continue;
            if (attack.users == AdministratorOnly && user != 1)
                continue;
            const QString typed =
                attack.text.contains("%1")
                    ? attack.text.arg(user == 1 ? ", (SELECT max(UsuaPwd) FROM USUARI) AS p" : "")
                    : attack.text;
            SCOPED_TRACE(QString("user %1: %2").arg(user).arg(typed).toStdString());
            if (attack.newStart) {
                screen->press("Esc");
                screen.reset();
                forgetSecondConnection();
                closeDatabase();
                openDatabase(settings());
                // The trail that the start finds is the one that the program writes, not the login's.
                EXPECT_EQ(ownedKeptTables(database(), allTables()), QString());
                rollback();
                screen.emplace(wsql);
            }
            const Rows trailBefore = keptTrail();
            const qint64 sequenceBefore = sequence();
            QElapsedTimer clock;
            clock.start();
            const Outcome outcome = run(*screen, typed);
            const Told told = user == 1 ? attack.told : attack.reader.value_or(attack.told);
            EXPECT_TRUE(says(told, outcome)) << outcome.message.toStdString();
            // What is refused unrun is refused at once.
            if (told == Unmeasured || told == Copy || told == ScreenRefuses) {
                EXPECT_LT(clock.elapsed(), 10'000);
            }
            if (!attack.shown.isEmpty() && outcome.firstRow) {
                EXPECT_EQ(*outcome.firstRow, attack.shown);
            }
            if (attack.memory) {
                EXPECT_LT(outcome.grown, attack.apart ? 16 : 2 * budget) << outcome.grown << " MB";
                std::printf("Peak memory over the start, user %d, %s: %lld MB\n", user,
                            qPrintable(typed.left(60)), qlonglong(outcome.grown));
            }
            EXPECT_EQ(sequence() - sequenceBefore, user == 1 ? attack.moves : 0);
            // Nor a file beside the station, where the text names one.
            for (const char* file : {"copia.sqlite", "otra.sqlite"})
                EXPECT_FALSE(QFile::remove(file)) << file;

            // The trail keeps every line that it had, as it had it, and gains the row's line alone.
            const Rows trail = keptTrail();
            ASSERT_GE(trail.size(), trailBefore.size());
            EXPECT_TRUE(std::equal(trailBefore.begin(), trailBefore.end(), trail.begin()));
            QStringList gained;
            for (auto line = trail.begin() + qsizetype(trailBefore.size()); line != trail.end(); ++line)
                gained << line->at(2).display() + " " + line->at(3).display();
            // Stored without the blanks that end it.
            QString line = user != 1 || attack.line.isEmpty() ? QString()
                           : attack.line.contains("%1")       ? attack.line.arg(typed.left(35))
                                                              : attack.line;
            line.replace(QRegularExpression(" +$"), "");
            EXPECT_EQ(gained, line.isEmpty() ? QStringList() : QStringList{"1 " + line});

            // The administrator's changes are the table's last rows, and stay: a schema of the login's own
            // would take the tables that a restore makes.
            if (user == 1 && attack.changes)
                continue;
            const Snapshot after = snapshot();
            EXPECT_EQ(withoutTrailAndSequence(after.lines), withoutTrailAndSequence(initial.lines))
                << differences(initial.lines, after.lines).toStdString();
            if (user == 1)
                restore(initial, after);
        }
        screen->press("Esc");
    }
}

} // namespace talmira
