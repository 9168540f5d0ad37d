#include "database/tables/vineyard.h"
#include "runtime/export/cursor.h"
#include "runtime/sql/second_connection.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

class SecondConnection : public ScreenTest {
protected:
    SecondConnection() { given({SUELOS.SuelNro, SUELOS.SuelDes}, {{1, "Ñandubay"}}); }
    ~SecondConnection() override { forgetSecondConnection(); }
};

} // namespace

TEST_F(SecondConnection, RunsFreeTextAndOnlyAFinishedUnitOfWorkLasts)
{
    EXPECT_EQ(execSQL("SELECT 1"), -1);
    ASSERT_GT(xconnect(), 0);
    prepareSQL("SELECT SuelNro, SuelDes FROM SUELOS");
    EXPECT_EQ(execSQL(), 1);
    EXPECT_EQ(xvalue("SuelDes"), "Ñandubay");
    EXPECT_EQ(execSQL("INSERT INTO SUELOS (SuelNro) VALUES (1)"), -1);
    EXPECT_TRUE(lastSqlError().startsWith("Error:"));

    beginWork();
    execSQL("INSERT INTO SUELOS (SuelNro) VALUES (2)");
    EXPECT_EQ(committed({SUELOS.SuelNro}).size(), 1u);
    commitWork();
    beginWork(true);
    execSQL("DELETE FROM SUELOS");
    xconnect();
    EXPECT_EQ(committed({SUELOS.SuelNro}), (Rows{{1}, {2}}));
}

TEST_F(SecondConnection, TheBrowserTakesOnlyANameAndOpensItsOwnConnection)
{
    auto screen = open([] { xbrowse("../clave"); });
    screen.expectMessage("Nombre de tabla no válido: ../clave");
    xconnect();
    xdisconnect();
    screen.run([] { xbrowse("SUELOS; DROP TABLE SUELOS"); });
    screen.expectMessage("Nombre de tabla no válido: SUELOS; DROP TABLE SUELOS");
    screen.run([] { xbrowse(" Suelos "); });
    EXPECT_EQ(screen.row(0), QStringList({"1", "Ñandubay"}));
}

} // namespace talmira
