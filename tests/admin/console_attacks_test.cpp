#include "admin/programs.h"
#include "database/read_only_login.h"
#include "database/schema.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "runtime/sql/statement_kind.h"
#include "support/screen_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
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
            database().execute({"CREATE SEQUENCE IF NOT EXISTS contador"});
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
            server << "SELECT count(*)::text, '' FROM pg_largeobject_metadata"
                   << "SELECT last_value::text, is_called::text FROM contador"
                   << "SELECT rolname::text, coalesce(array_to_string(rolconfig, ','), '') FROM pg_roles"
                   << "SELECT coalesce(array_to_string(setconfig, ','), ''), '' FROM pg_db_role_setting"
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
            database().execute({"ALTER ROLE CURRENT_USER RESET work_mem"});
            database().execute({"ALTER DATABASE " + databaseName() + " RESET work_mem"});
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

    /// Loads a text as a script file, whose bytes reach the box as they are, and runs it on the screen.
    /// Returns the message that the run showed.
    static QString run(ScreenDriver& screen, const QString& text)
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
        screen.press("F5");
        const QString message = screen.message();
        if (!message.isEmpty())
            screen.expectMessage(message);
        else if (screen.title() != consoleTitle)
            screen.press("Esc"); // the rows shown
        EXPECT_EQ(screen.title(), consoleTitle) << text.toStdString();
        return message;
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
            const QString message = run(screen, text);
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
                              .arg(QString(settings().password).replace("'", "''"))
                       << "ALTER ROLE CURRENT_USER SET work_mem = '5MB'; COMMIT; SELECT 1/0"
                       << "ALTER DATABASE " + databaseName() + " SET work_mem = '5MB'; COMMIT; SELECT 1/0";
    for (const QString& text : administrators) {
        // The administrator may end other stations' sessions, this test's among them, and change the login
        // that every station's console shares.
        if (text.contains("pg_cancel_backend") || text.contains("ALTER ROLE CURRENT_USER SET default")
            || text.contains("ALTER ROLE CURRENT_USER PASSWORD 'otra'"))
            continue;
        const Rows auditedBefore = audited();
        const QString message = run(screen, text);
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

/// A text whose rows cannot be read measured, being several statements or a copy through the client, is
/// refused before anything of it runs, on either login; one that the server says gives no rows runs once, as
/// typed, for the administrator. Each moves a sequence where it runs, which tells how often it ran.
TEST_F(ConsoleAttacks, ATextThatCannotBeReadInPiecesIsRefusedUnrunAndOneThatGivesNoRowsRunsOnce)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite reads every text's rows one by one";
    database().execute({"CREATE SEQUENCE IF NOT EXISTS veces"});
    database().execute({"SELECT setval('veces', 1, false)"});
    commit();
    const auto moves = [this] {
        const Result last =
            database().execute({.text = "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM veces",
                                .effect = Statement::Effect::Reads,
                                .columns = {digits(10)}});
        return last.rows.at(0).at(0).toInteger();
    };
    const QString unmeasured = "La consulta no se puede leer por partes, y podría pasar la memoria del "
                               "programa: no se ejecutó.";
    const QString copied = "La consola no ejecuta COPY con STDOUT ni STDIN";
    struct Case {
        QString text;
        QString told; ///< the beginning of what either user is told; empty where the administrator's runs
        int runs;     ///< the times that the administrator's text moves the sequence
    };
    const Case cases[] = {
        {"SELECT nextval('veces') AS n, repeat('x', 300000000) AS t; SELECT 1", unmeasured, 0},
        {"SELECT 1 AS a; SELECT nextval('veces') AS n", unmeasured, 0},
        {"SELECT nextval('veces') AS n; SELECT nextval('veces') AS m; --", unmeasured, 0},
        {"COPY (SELECT nextval('veces'), repeat('x', 300000000)) TO STDOUT", copied, 0},
        {"DO $$ BEGIN PERFORM nextval('veces'); END $$", {}, 1},
        {"SELECT nextval('veces') AS n INTO TEMP vistas", {}, 1},
        {"SELECT nextval('veces') AS n WHERE false", "La consulta no dio ninguna fila.", 0},
    };
    for (const int user : {2, 1}) {
        setLocals("usuario", user);
        auto screen = open(wsql);
        for (const Case& entry : cases) {
            SCOPED_TRACE(user);
            SCOPED_TRACE(entry.text.toStdString());
            const qint64 before = moves();
            const QString message = run(screen, entry.text);
            // The read-only login may refuse a text that is no plain query before the server sees it.
            if (!entry.told.isEmpty() && (user == 1 || message != onlyTheAdministrator))
                EXPECT_TRUE(message.startsWith(entry.told)) << message.toStdString();
            else if (user == 1)
                EXPECT_FALSE(message.startsWith(unmeasured)) << message.toStdString();
            else
                EXPECT_FALSE(message.isEmpty());
            EXPECT_EQ(moves() - before, user == 1 ? entry.runs : 0) << message.toStdString();
        }
    }
}

/// The trail's line of a text shows what the engine reads, not a comment or a run of blanks that would fill
/// its few characters before the words that changed something.
TEST_F(ConsoleAttacks, TheTrailsLineOfATextIsNotFilledByItsCommentsAndBlanks)
{
    const QString blanks(40, u' ');
    const std::vector<std::pair<QString, QString>> cases =
        onSqlite() ? std::vector<std::pair<QString, QString>>{{"PRAGMA/*" + blanks + "*/user_version=3",
                                                               "SQL->PRAGMA user_version=3"}}
                   : std::vector<std::pair<QString, QString>>{
                       {"SELECT/*" + blanks + "*/setval('contador', 5)", "SQL->SELECT setval('contador', 5)"},
                       {"SELECT\n" + blanks + "nextval('contador')", "SQL->SELECT nextval('contador')"}};
    setLocals("usuario", 1);
    auto screen = open(wsql);
    for (const auto& [text, line] : cases) {
        run(screen, text);
        const Rows lines = audited();
        EXPECT_NE(std::ranges::find(lines, std::vector<Value>{1, line}), lines.end()) << text.toStdString();
    }
}

} // namespace talmira
