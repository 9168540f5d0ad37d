#include "database/tables/cellar.h"
#include "losses/programs.h"
#include "support/screen_fixture.h"

namespace talmira {
namespace {

class MustControls : public ScreenTest {};

TEST_F(MustControls, ThePermanentSetsControlFindsItsGroupByCodeAndChecksItsResults)
{
    given({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objDesV},
          {{40, "D", "Crianza"}, {41, "G", "Crianza larga"}, {42, "G", "Jóvenes"}});
    auto screen = open(wcoanpe);
    EXPECT_FALSE(screen.isEnabled("Desplegar por Pantalla"));
    EXPECT_EQ(screen.text("Resultados por análisis"), "4");

    // An empty code is looked up like any other; a wrong group is told before a wrong count.
    screen.type("Resultados por análisis", "0");
    screen.press("Alt+C");
    screen.expectMessage("No existe el grupo indicado");
    screen.type("Grupo", "crianza");
    screen.press("Alt+C");
    screen.expectMessage("La cantidad de resultados por análisis debe ser mayor que cero");

    screen.type("Resultados por análisis", "3");
    screen.press("Alt+C");
    screen.expectMessage("El programa pcoanpe no está instalado.");
    EXPECT_EQ(screen.text("Grupo"), "CRIANZA");
    EXPECT_TRUE(screen.isOpen());
}

} // namespace
} // namespace talmira
