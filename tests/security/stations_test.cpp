/*
 * Drives the station list and the windows it opens by keys, clicks and visible texts, then reads
 * the committed rows back. The fixture's constructor seeds one user and three stations before each
 * test, and list() opens the program on them. Each press works on the window that the one before
 * left in front, so the order of the steps matters.
 */
#include "database/tables/security.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

class StationList : public SeededTest {
protected:
    StationList()
    {
        // The three stations cover the cases of the "Usuario" column: user 2 exists and shows ANA,
        // user 7 has no row here, and 0 names nobody. The last two come out blank.
        given({USUARI.UsuaCod, USUARI.UsuaNom}, {{2, "ANA"}});
        given({LOGIN.LogiWkSt, LOGIN.WkStDesc, LOGIN.WkstUsua, LOGIN.WkstMovil},
              {{"LABO", "Laboratorio", 2, "N"},
               {"OFI", "oficina", 7, "N"},
               {"PORTATIL", "DETECTADA POR Talmira", 0, "N"}});
    }

    static ScreenDriver list()
    {
        return open([] {
            QString none;
            wpuestos(none);
        });
    }
};

} // namespace

TEST_F(StationList, ShowsWhoIsLoggedOnAndFiltersByTheDescriptionsBeginningInItsCase)
{
    auto screen = list();
    EXPECT_EQ(screen.column("Puesto"), QStringList({"LABO", "OFI", "PORTATIL"}));
    EXPECT_EQ(screen.column("Usuario"), QStringList({"ANA", "", ""}));
    EXPECT_FALSE(screen.isEnabled("Eliminar información"));

    // The capital "O" does not find "oficina", because case counts. Below, "%" stands for any
    // beginning, and "%A" finds the capital A in "DETECTADA".
    screen.enter("Nombre ::", "O");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    // An empty list gives its programs an empty station's name.
    screen.click("1 = Modificar el puesto seleccionado");
    EXPECT_EQ(screen.title(), "Puestos de Trabajo");
    EXPECT_EQ(screen.text("Puesto"), "");
    screen.press("Esc");
    screen.click("2 = Ver auditoría");
    EXPECT_EQ(screen.title(), "Auditoría del Puesto");
    screen.press("Esc");
    EXPECT_EQ(screen.title(), "Trabajar con Puestos");
    screen.enter("Nombre ::", "%A");
    EXPECT_EQ(screen.column("Puesto"), QStringList({"PORTATIL"}));
}

TEST_F(StationList, AStationIsMadeMobileAndAnUnknownLetterIsToldRowByRow)
{
    auto screen = list();
    // Letters wait in their rows until Enter, and then run from the top: the "x" of the first row
    // is refused, and the "1" of the last still opens PORTATIL.
    screen.press("Ctrl+End");
    screen.keys("1");
    screen.press("Ctrl+Home");
    screen.keys("x\n");
    screen.expectMessage("Opción Desconocida");
    EXPECT_EQ(screen.title(), "Puestos de Trabajo");
    EXPECT_EQ(screen.text("Puesto"), "PORTATIL");
    screen.click("Móvil");
    screen.type("Descripción", "Portátil de campo");
    screen.enter("Núcleo", "7");
    screen.expectMessage("No existe el núcleo");
    screen.enter("Núcleo", "0");
    screen.press("Alt+C");
    EXPECT_EQ(screen.title(), "Trabajar con Puestos");
    EXPECT_EQ(committed({LOGIN.WkStDesc, LOGIN.WkstMovil, LOGIN.WkstUsua}, LOGIN.LogiWkSt == "PORTATIL"),
              (Rows{{"Portátil de campo", "S", 0}}));
    EXPECT_EQ(screen.column("Op."), QStringList({"", "", ""}));

    screen.press("F2"); // shows the program's name, and prints
    EXPECT_EQ(screen.title(), "Reporte de Puestos");
    screen.press("Esc");
    EXPECT_EQ(screen.title(), "Trabajar con Puestos");
}

} // namespace talmira
