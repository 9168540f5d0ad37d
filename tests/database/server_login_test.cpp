#include "database/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace talmira {

namespace {

using testing::HasSubstr;
using testing::Not;

/// Connection strings that the driver manager cannot follow, each of which it quotes back in its refusal
/// together with what follows the driver's name: the login's password among it.
TEST(ServerLogin, ARefusedConnectionNeverShowsThePassword)
{
    const QString password = "Clave-9x;{Q}";
    for (const QString& connectionString : {QString("Driver={PostgreSQL"), QString("Driver=NoSuchDriver"),
                                            QString("DSN=nowhere;Driver={Falta")}) {
        SCOPED_TRACE(connectionString.toStdString());
        const DatabaseSettings settings{.engine = Engine::PostgreSql,
                                        .connectionString = connectionString,
                                        .user = "orvenda",
                                        .password = password};
        try {
            Connection connection(settings);
            FAIL() << "connected";
        } catch (const DatabaseError& refusal) {
            const std::string text = refusal.what();
            EXPECT_THAT(text, HasSubstr("No se pudo conectar"));
            EXPECT_THAT(text, Not(HasSubstr("Clave-9x")));
        }
    }
}

} // namespace

} // namespace talmira
