/*
 * Checks how the console's read-only login is derived from the program's settings, and that the
 * README gives administrators the statements that create it. The first test runs connection
 * strings through readOnlyLogin and inspects the result. The second compares what the server
 * dialects generate with the README's text, so a change to either must be made in both.
 */
#include "database/read_only_login.h"

#include "support/printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace talmira {

TEST(ReadOnlyLogin, NeverTakesTheProgramsOwnLoginFromAConnectionString)
{
    const DatabaseSettings program{.engine = Engine::PostgreSql,
                                   .user = "orvenda",
                                   .password = "secreta",
                                   .consoleUser = "orvenda_consulta",
                                   .consolePassword = "de-consulta"};
    for (const QString connection :
         {"Driver={PostgreSQL Unicode};Server=db;UID=orvenda;PWD=secreta;Database=bodega",
          "DSN=vursql;uid = orvenda ;Pwd={se;c}}reta}", "UID=orvenda;PWD=secreta", "DSN=vursql",
          "DSN=vursql;User=orvenda;Password=secreta", "DSN=vursql;Username = orvenda;password={se;creta}"}) {
        DatabaseSettings settings = program;
        settings.connectionString = connection;
        const DatabaseSettings login = readOnlyLogin(settings);
        // The console's own name also contains "orvenda", so this fails too if that name is
        // written into the string instead of the user field.
        EXPECT_FALSE(login.connectionString.contains("orvenda", Qt::CaseInsensitive)) << connection;
        // The tail of the password in every spelling: cutting "{se;c}}reta}" at its inner
        // semicolon or doubled brace would leave "reta" behind.
        EXPECT_FALSE(login.connectionString.contains("reta")) << connection;
        EXPECT_EQ(login.user, "orvenda_consulta");
        EXPECT_EQ(login.password, "de-consulta");
    }
    DatabaseSettings named = program;
    named.consoleUser = "x; DROP ROLE orvenda";
    EXPECT_THROW(readOnlyLogin(named), DatabaseError);
}

TEST(ReadOnlyLogin, TheReadmeTellsAServersAdministratorTheLinesThatCreateIt)
{
    QFile readme(QString(QT_TESTCASE_SOURCEDIR) + "/../README.md");
    ASSERT_TRUE(readme.open(QFile::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    for (const Dialect* dialect : {&postgreSqlDialect(), &sqlServerDialect()}) {
        const QStringList lines = readOnlyLoginCreation(*dialect, "orvenda_consulta", "clave");
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& line : lines)
            EXPECT_TRUE(text.contains(line + ";\n")) << line.toStdString();
        // And what only a server's administrator may do of what creating the schema does.
        for (const QString& line : dialect->serverRevocations())
            EXPECT_TRUE(text.contains(line + ";\n")) << line.toStdString();
        // Only the DENY lines for this sample table must appear in the README; other grants are
        // skipped.
        for (const QString& line : dialect->readOnlyLoginGrants(
                 "orvenda_consulta", {{.name = "USUARI", .columns = {"UsuaCod"}, .hidden = {"UsuaPwd"}}}))
            if (line.startsWith("DENY")) {
                EXPECT_TRUE(text.contains(line + ";\n")) << line.toStdString();
            }
    }
}

} // namespace talmira
