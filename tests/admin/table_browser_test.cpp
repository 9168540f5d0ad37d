#include "admin/programs.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

class TableBrowser : public SeededTest {
protected:
    ~TableBrowser() override { forgetSecondConnection(); }

    static ScreenDriver browser()
    {
        return open([] {
            QString none;
            wbrowse(none);
        });
    }
};

} // namespace

TEST_F(TableBrowser, RefusesWhatIsNoTableAndShowsATableOfAnyCaseOnAConnectionOfItsOwn)
{
    auto screen = browser();
    for (const QString& typed : {QString(), QString("NADA"), QString("US\"R"), QString("USU'RI")}) {
        screen.type("Nombre de tabla", typed);
        screen.press("Enter");
        screen.expectMessage("No existe una tabla de nombre " + typed.toUpper());
        EXPECT_EQ(screen.title(), "Examinar una tabla");
    }

    screen.type("Nombre de tabla", " usuari");
    screen.press("Enter");
    EXPECT_EQ(screen.window().windowTitle().toUpper(), "USUARI"); // as the catalogue spells it
    EXPECT_EQ(screen.row(0).mid(0, 2), QStringList({"1", "ADMIN"}));
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_FALSE(isdbf()); // it was the database's table, not a file of the folder
}

TEST_F(TableBrowser, AnotherUserBrowsesOverTheReadOnlyLoginWhichKeepsThePasswordHashes)
{
    setLocals("usuario", 2);
    auto screen = browser();
    screen.type("Nombre de tabla", "USUARI");
    screen.press("Enter");
    EXPECT_TRUE(screen.message().startsWith("No se pudo leer la tabla USUARI: ")
                && screen.message().contains("Detalle: "))
        << screen.message().toStdString();
    screen.expectMessage(screen.message());
    EXPECT_FALSE(screen.isOpen());

    auto other = browser();
    other.type("Nombre de tabla", "DAXMEN");
    other.press("Enter");
    EXPECT_EQ(other.row(0), QStringList({"1", "Principal"}));
    other.press("Esc");
    EXPECT_FALSE(other.isOpen());
}

} // namespace talmira
