#include "database/connection.h"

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

} // namespace

} // namespace talmira
