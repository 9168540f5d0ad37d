/*
 * Checks the separate logins that the SQL console uses in place of the program's own. The first
 * test derives both console logins from settings whose connection string carries the program's
 * credentials in several spellings, and looks for leftovers. The second compares the statements
 * that each dialect generates with the text given to a server's administrator, so that neither can
 * change alone. The last puts a scripted driver under a Connection, to see what is asked of SQL
 * Server about hidden columns and which answers lead to a warning.
 */
#include "database/console/logins.h"

#include "database/console/console_dialect.h"
#include "database/console/login_dialect.h"
#include "database/engines/driver.h"
#include "database/tables/security.h"
#include "support/printers.h"

#include <QFile>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace talmira {

TEST(ReadOnlyLogin, NeverTakesTheProgramsOwnLoginFromAConnectionString)
{
    const DatabaseSettings program{.engine = Engine::PostgreSql,
                                   .user = "orvenda",
                                   .password = "secreta",
                                   .consoleUser = "orvenda_consulta",
                                   .consolePassword = "de-consulta",
                                   .writerUser = "orvenda_sql",
                                   .writerPassword = "de-sql"};
    // The spellings vary the key (UID, User, Username), the case, the spaces around the equals
    // sign and the quoting. In ODBC braces a value may hold a semicolon, and a doubled closing
    // brace stands for one, so a plain split at semicolons would cut {se;c}}reta} and leave its
    // tail behind.
    for (const QString connection :
         {"Driver={PostgreSQL Unicode};Server=db;UID=orvenda;PWD=secreta;Database=bodega",
          "DSN=vursql;uid = orvenda ;Pwd={se;c}}reta}", "UID=orvenda;PWD=secreta", "DSN=vursql",
          "DSN=vursql;User=orvenda;Password=secreta", "DSN=vursql;Username = orvenda;password={se;creta}"}) {
        DatabaseSettings settings = program;
        settings.connectionString = connection;
        const DatabaseSettings login = readOnlyLogin(settings);
        EXPECT_FALSE(login.connectionString.contains("orvenda", Qt::CaseInsensitive)) << connection;
        // The tail is looked for rather than the whole password, because the braced spellings
        // never contain "secreta" in one piece.
        EXPECT_FALSE(login.connectionString.contains("reta")) << connection;
        EXPECT_EQ(login.user, "orvenda_consulta");
        EXPECT_EQ(login.password, "de-consulta");
        // Nor does the administrator's console login.
        const DatabaseSettings writer = writerLogin(settings);
        EXPECT_FALSE(writer.connectionString.contains("reta")) << connection;
        // Both logins start from the same cleaned string and differ in the user and password set
        // beside it.
        EXPECT_EQ(writer.connectionString, login.connectionString);
        EXPECT_EQ(writer.user, "orvenda_sql");
        EXPECT_EQ(writer.password, "de-sql");
    }
    DatabaseSettings named = program;
    // A login's name ends up in statement text, as in the DENY line further down, so one that is
    // more than a plain name must be refused before it gets there.
    named.consoleUser = "x; DROP ROLE orvenda";
    EXPECT_THROW(readOnlyLogin(named), DatabaseError);
    named.writerUser = "x; DROP ROLE orvenda";
    EXPECT_THROW(writerLogin(named), DatabaseError);
}

TEST(ReadOnlyLogin, TheReadmeTellsAServersAdministratorTheLinesThatCreateIt)
{
    const auto read = [](const QString& path) {
        QFile file(QString(QT_TESTCASE_SOURCEDIR) + "/../" + path);
        EXPECT_TRUE(file.open(QFile::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    };
    // On PostgreSQL the README points to the file that the tests' server is set up by, whose names and
    // passwords are psql's variables.
    const QString readme = read("README.md");
    EXPECT_TRUE(readme.contains("scripts/postgresql-administrator.sql"));
    // Puts this test's names where psql would put its variables: :"name" is quoted as an
    // identifier, :'name' as a string. Dropping the indentation after each line break lets a
    // statement that the script wraps or indents match the generated one.
    const QString file = read("scripts/postgresql-administrator.sql")
                             .replace(":\"login\"", "orvenda")
                             .replace(":\"console\"", "orvenda_consulta")
                             .replace(":'console_password'", "'clave'")
                             .replace(":\"writer\"", "orvenda_sql")
                             .replace(QRegularExpression("\n *"), "\n");
    for (const Dialect* dialect : {&postgreSqlDialect(), &sqlServerDialect()}) {
        // PostgreSQL's lines are looked for in the script, SQL Server's in the README itself.
        const QString& text = dialect == &postgreSqlDialect() ? file : readme;
        const QStringList lines = readOnlyLoginCreation(*dialect, "orvenda_consulta", "clave");
        // Without this an empty list would pass the loop with nothing compared.
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& line : lines)
            EXPECT_TRUE(text.contains(line + ";\n")) << line.toStdString();
        // The same bound of temporary files on the administrator's console login, which the README tells.
        if (dialect == &postgreSqlDialect()) {
            // The README may wrap this sentence anywhere, since simplified() turns each line break
            // into one space.
            EXPECT_TRUE(readme.simplified().contains(
                QString("both console logins to %1 MB of temporary files").arg(consoleTempFileMegabytes)));
            EXPECT_TRUE(text.contains(QString("ALTER ROLE orvenda_sql SET temp_file_limit = '%1MB';\n")
                                          .arg(consoleTempFileMegabytes)));
        }
        // And what only a server's administrator may do of what creating the schema does.
        for (const QString& line : dialect->logins().serverRevocations())
            EXPECT_TRUE(text.contains(line + ";\n")) << line.toStdString();
        // The shape is made up here with one readable and one hidden column. Of the statements
        // that it yields, the DENY lines alone must stand in the text; a dialect that yields none
        // has nothing to match.
        for (const QString& line : dialect->logins().readOnlyLoginGrants(
                 "orvenda_consulta", {{.name = "USUARI", .columns = {"UsuaCod"}, .hidden = {"UsuaPwd"}}}))
            if (line.startsWith("DENY")) {
                EXPECT_TRUE(text.contains(line + ";\n")) << line.toStdString();
            }
    }
}

namespace {

/// A SQL Server that gives one answer to every question, or refuses them all.
class AnsweringServer : public Driver {
public:
    // The statements go into the caller's vector because the Connection takes ownership of this
    // driver. That vector must outlive the connection, so the tests declare it first.
    AnsweringServer(std::optional<int> answer, std::vector<Statement>& asked)
        : m_answer(answer), m_asked(asked)
    {
    }

    Result run(const Statement& statement) override
    {
        // Recorded before the answer is chosen, so a refused question counts as asked too.
        m_asked.push_back(statement);
        if (!m_answer)
            return {.outcome = Outcome::Failed, .errorText = "Cannot execute as the database principal."};
        return {.rows = {{Value(qint64(*m_answer))}}};
    }
    Result endTransaction(bool) override { return {}; }
    Result setAutoCommit(bool) override { return {}; }

private:
    std::optional<int> m_answer;
    std::vector<Statement>& m_asked;
};

} // namespace

TEST(ReadOnlyLogin, AtStartASqlServerWhoseConsoleLoginReadsTheHashesNamesTheLineThatDeniesIt)
{
    const DatabaseSettings settings{.engine = Engine::SqlServer, .consoleUser = "orvenda_consulta"};
    const struct {
        std::optional<int> answer; ///< None: the program's login may not ask.
        bool told;
    } cases[] = {{1, true}, {0, false}, {2, false}, {std::nullopt, false}};
    // An answer of exactly 1 brings the warning. Both 0 and the unexpected 2 stay silent, and so
    // does a refusal, which must not stop the program from starting.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer.value_or(-1));
        std::vector<Statement> asked;
        Connection server(settings, std::make_unique<AnsweringServer>(each.answer, asked));
        const QString told = readableHiddenColumns(server, {&USUARI});
        // Fatal, since the checks below take the first statement and there must be one.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked.front().parameters,
                  (std::vector<Value>{QString("orvenda_consulta"), QString("orvenda_consulta")}));
        // REVERT ends the impersonation that EXECUTE AS began; without it the connection would go
        // on with the console login's rights.
        EXPECT_THAT(asked.front().text.toStdString(),
                    testing::AllOf(testing::HasSubstr("EXECUTE AS USER = ?"),
                                   testing::HasSubstr("HAS_PERMS_BY_NAME(N'USUARI', N'OBJECT', N'SELECT', "
                                                      "N'UsuaPwd', N'COLUMN'); REVERT")));
        if (each.told)
            EXPECT_EQ(told,
                      "El usuario de consulta orvenda_consulta puede leer USUARI.UsuaPwd, las claves de "
                      "los usuarios, en la consola SQL. Un administrador del servidor debe ejecutar en "
                      "la base de datos del programa: DENY SELECT ON USUARI (UsuaPwd) TO "
                      "[orvenda_consulta];");
        else
            EXPECT_EQ(told, "");
    }
    // Elsewhere the login's grants are the server's whole answer.
    std::vector<Statement> asked;
    // The driver would answer 1, which brings the warning on SQL Server, so silence with nothing
    // asked shows that the engine is looked at first.
    Connection other({.engine = Engine::PostgreSql, .consoleUser = "orvenda_consulta"},
                     std::make_unique<AnsweringServer>(1, asked));
    EXPECT_EQ(readableHiddenColumns(other, {&USUARI}), "");
    EXPECT_TRUE(asked.empty());
}

} // namespace talmira
