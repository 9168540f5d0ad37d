#include "database/console/text_reader.h"

#include "database/console/logins.h"
#include "support/database_fixture.h"
#include "support/memory.h"

namespace talmira {
namespace {

using TextReader = DatabaseTest;

/// The process that reads a text gives back its rows and the server's words cut short; one that ends by its
/// memory's bound is told in our words, costs the station nothing, and the next text reads as before.
TEST_F(TextReader, GivesBackRowsAndCutWordsAndItsEndByItsBoundIsToldWhileTheStationGoesOn)
{
    const DatabaseSettings login = readOnlyLogin(settings());
    const Result rows = readInOwnProcess(login, "SELECT 1 AS uno, 'dos' AS dos", 10, 1024 * 1024, {});
    ASSERT_TRUE(rows.succeeded()) << rows.errorText.toStdString();
    EXPECT_EQ(rows.columnNames, QStringList({"uno", "dos"}));
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows.front(), (std::vector<Value>{1, "dos"}));

    // A refusal's words, however long, reach the station cut to a few kilobytes.
    const QString longName = "SELECT * FROM " + QString(20000, u'x');
    const Result refused = readInOwnProcess(login, longName, 10, 1024 * 1024, {});
    EXPECT_FALSE(refused.succeeded());
    EXPECT_LE(refused.errorText.size(), textReaderWords + 1);

#ifndef __SANITIZE_ADDRESS__
    if (onSqlite()) {
        // A value that the driver takes whole, unmeasured, and copies: past the process's bound.
        const qint64 before = megabytes("VmRSS");
        forgetPeak();
        EXPECT_THAT([&] { readInOwnProcess(login, "SELECT zeroblob(900000000) AS b", 0, 0, {}); },
                    testing::ThrowsMessage<DatabaseError>(testing::StartsWith(
                        "La consulta necesitó más memoria de la que el programa le permite, o el "
                        "controlador de la base de datos falló al leerla, y se detuvo sin dar filas.")));
        EXPECT_LT(megabytes("VmHWM") - before, 50);
        EXPECT_TRUE(readInOwnProcess(login, "SELECT 1 AS uno", 10, 1024, {}).succeeded());
    }
#endif
}

} // namespace
} // namespace talmira
