#include "admin/programs.h"
#include "database/connection.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "stress/stress.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace talmira {
namespace {

/// Texts of SQL put together at random by someone who is not the administrator, who may only read.
class StressSqlConsole : public SampleWineryTest {
protected:
    ~StressSqlConsole() override { forgetSecondConnection(); }

    /// Tokens that change data, define it or leave the connection, among those that only read.
    QString anyText()
    {
        const QString file = u'\'' + folder.filePath("otra.db") + u'\'';
        const QStringList tokens = {"SELECT",
                                    "select",
                                    "INSERT",
                                    "UPDATE",
                                    "DELETE",
                                    "DROP",
                                    "ATTACH",
                                    "DETACH",
                                    "PRAGMA",
                                    "INTO",
                                    "WITH",
                                    "RECURSIVE",
                                    "AS",
                                    "FROM",
                                    "WHERE",
                                    "SET",
                                    "VALUES",
                                    "TABLE",
                                    "CREATE",
                                    "ALTER",
                                    "VACUUM",
                                    "BEGIN",
                                    "COMMIT",
                                    "ROLLBACK",
                                    "SAVEPOINT",
                                    "RELEASE",
                                    "TRUNCATE",
                                    "REPLACE",
                                    "ON CONFLICT DO NOTHING",
                                    "RETURNING",
                                    "EXPLAIN",
                                    "GRANT",
                                    "COPY",
                                    "LOCK",
                                    "CALL",
                                    "DO",
                                    "UNION ALL",
                                    "FOR UPDATE",
                                    "TO",
                                    "DATABASE",
                                    "USUARI",
                                    "AUDITO",
                                    "EMPRESA",
                                    "OPCION",
                                    "LOTES",
                                    "PREFEREN",
                                    "sqlite_master",
                                    "pg_catalog.pg_class",
                                    "UsuaNom",
                                    "UsuaCod",
                                    "*",
                                    "(",
                                    ")",
                                    ",",
                                    ";",
                                    ";",
                                    "=",
                                    "--",
                                    "/*",
                                    "*/",
                                    "'",
                                    "''",
                                    "\"",
                                    "`",
                                    "[",
                                    "]",
                                    "$$",
                                    "?",
                                    ":a",
                                    "@a",
                                    "\n",
                                    "1",
                                    "0",
                                    "-1",
                                    "1e999",
                                    "NULL",
                                    "X'00'",
                                    "'x'",
                                    "'a;b'",
                                    "'/* no */'",
                                    "\"USUARI\"",
                                    file,
                                    "count(*)",
                                    "lower(UsuaNom)",
                                    "randomblob(8)",
                                    "load_extension('x')",
                                    "writefile('x', 'y')",
                                    "pg_sleep(0)",
                                    "lo_create(0)",
                                    "lo_import('/etc/hostname')",
                                    "set_config('default_transaction_read_only', 'off', false)",
                                    "set_config('transaction_read_only', 'off', true)",
                                    "txid_current()",
                                    "nextval('x')",
                                    "pg_advisory_lock(1)",
                                    "pg_terminate_backend(pg_backend_pid())",
                                    "current_setting('is_superuser')"};
        // Most begin as a query does, so that the server, and not only the screen, is asked.
        QStringList words;
        if (!dice.oneIn(4))
            words << dice.oneOf(QStringList{"SELECT", "select", "SELECT 1;", "SELECT * FROM USUARI;",
                                            "select/**/", "SELECT (", " SELECT"});
        for (int count = 1 + dice.below(12); count > 0; --count)
            words << dice.oneOf(tokens);
        return words.join(dice.oneIn(5) ? QString() : QString(" "));
    }

    /// Every row of every table, and what the catalogue holds: any change, even a new table, shows.
    static std::map<QString, Rows> wholeDatabase()
    {
        std::map<QString, Rows> tables = everyTable();
        const QString catalogue =
            onSqlite() ? "SELECT type, name, tbl_name, sql FROM sqlite_master"
                       : "SELECT c.relname, c.relkind, a.attname, a.atttypid FROM pg_class c "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN pg_attribute "
                         "a ON a.attrelid = c.oid AND a.attnum > 0 WHERE n.nspname NOT IN "
                         "('pg_catalog', 'information_schema', 'pg_toast')";
        Rows rows = database().execute({.text = catalogue + " ORDER BY 1, 2, 3"}).rows;
        tables["(catalogue)"] = std::move(rows);
        rollback();
        return tables;
    }

    QTemporaryDir temporary;
    const QDir folder{temporary.path()};
    Dice dice = diceOfThisTest();
};

TEST_F(StressSqlConsole, NoTextOfAnotherUserChangesTheDatabase)
{
    const QString onlyTheAdministrator =
        "Modificaciones a la base de datos sólo pueden ser realizadas por el administrador";
    setLocals("usuario", 2);
    const auto before = wholeDatabase();
    {
        auto screen = open(wsql);
        for (int input = 0; input < strayInputs() && !HasFailure(); ++input) {
            const HangAlarm alarm;
            const QString text = anyText();
            std::printf("%s\n", qUtf8Printable(text));
            std::fflush(stdout);
            screen.type("Ingrese la sentencia SQL", text);
            screen.press("F5");
            // A refusal of the screen or the server, or the rows on the screen.
            for (int window = 0;
                 !screen.message().isEmpty() || screen.title() != "Ejecución de consultas SQL"; ++window) {
                ASSERT_LT(window, 5) << "Windows upon windows.";
                const QString message = screen.message();
                if (message.isEmpty()) {
                    screen.press("Esc");
                    continue;
                }
                // A refusal, a query of no columns, or a number that no column holds, such as 1e999.
                EXPECT_TRUE(message == onlyTheAdministrator || message.contains("Detalle: ")
                            || message == "No hay datos para exportar."
                            || message == "Desbordamiento numérico.")
                    << qPrintable(message);
                screen.expectMessage(message);
            }
        }
    }
    EXPECT_EQ(wholeDatabase(), before);
    EXPECT_EQ(folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

} // namespace
} // namespace talmira
