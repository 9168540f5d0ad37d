#include "database/connection.h"
#include "support/database_fixture.h"

#include <QCoreApplication>
#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace talmira {

namespace {

using testing::HasSubstr;
using testing::Not;

/// Connection strings that the driver manager cannot follow, each of which it quotes back in its refusal
/// together with what follows the driver's name: the login's name and password among it, in each spelling
/// that the drivers take.
TEST(ServerLogin, ARefusedConnectionNeverShowsTheLogin)
{
    const QString password = "Clave-9x;{Q}";
    for (const QString& connectionString :
         {QString("Driver={PostgreSQL"), QString("Driver=NoSuchDriver"), QString("DSN=nowhere;Driver={Falta"),
          QString("Driver=NoSuchDriver;Password={Clave-9x;{Q}}};Server=db"),
          QString("Driver=NoSuchDriver;password = Clave-9x"), QString("Driver=NoSuchDriver;User=Quien-7"),
          QString("Driver=NoSuchDriver;Username={Quien-7};Pwd=Clave-9x"),
          QString("Driver=NoSuchDriver;uid=Quien-7")}) {
        SCOPED_TRACE(connectionString.toStdString());
        const DatabaseSettings settings{.engine = Engine::PostgreSql,
                                        .connectionString = connectionString,
                                        .user = "Quien-7",
                                        .password = password};
        try {
            Connection connection(settings);
            FAIL() << "connected";
        } catch (const DatabaseError& refusal) {
            const std::string text = refusal.what();
            EXPECT_THAT(text, HasSubstr("No se pudo conectar"));
            EXPECT_THAT(text, Not(HasSubstr("Clave-9x")));
            EXPECT_THAT(text, Not(HasSubstr("Quien-7")));
        }
    }
}

/// The driver's log names the program, the user and the process; the system's driver list may turn it on.
TEST(ServerLogin, APostgreSqlSessionLeavesNoLogOfTheDriverBehind)
{
    if (DatabaseTest::onSqlite())
        GTEST_SKIP() << "A file has no driver of a server.";
    {
        Connection connection(DatabaseTest::settings());
        connection.execute({.text = "SELECT 1", .columns = {digits(1)}});
    }
    // The driver writes it into /tmp, whatever TMPDIR says.
    const QString process = QString::number(QCoreApplication::applicationPid());
    for (const QString& folder : {QDir::tempPath(), QString("/tmp")}) {
        EXPECT_THAT(
            QDir(folder)
                .entryList({"psqlodbc_*" + process + ".log", "mylog_*" + process + ".log"}, QDir::Files)
                .join(' ')
                .toStdString(),
            testing::IsEmpty())
            << folder.toStdString();
    }
}

} // namespace

} // namespace talmira
