/*
 * Tests the panels that ask for the data of a must control and the picker of groups. A test types
 * values, presses Alt+C and reads the message that comes back. The control programs behind the
 * panels are not installed, so the message that says so is the sign that every check before it has
 * passed.
 */
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "losses/programs.h"
#include "support/screen_fixture.h"

namespace talmira {
namespace {

/// Two groups, and a container whose name would be a group's.
class MustControls : public ScreenTest {
protected:
    MustControls()
    {
        // The container, type D, and group 41 would both go by CRIANZA, so a lookup or a list that
        // ignored the type would show here.
        given({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objDesV},
              {{40, "D", "Crianza"}, {41, "G", "Crianza larga"}, {42, "G", "Jóvenes"}});
    }
};

TEST_F(MustControls, ThePermanentSetsControlFindsItsGroupByCodeAndChecksItsResults)
{
    auto screen = open(wcoanpe);
    EXPECT_FALSE(screen.isEnabled("Desplegar por Pantalla"));
    // The panel proposes four results, which the test replaces with 0 to be refused and then with
    // 3.
    EXPECT_EQ(screen.text("Resultados por análisis"), "4");

    // An empty code is looked up like any other; a wrong group is told before a wrong count.
    screen.type("Resultados por análisis", "0");
    screen.press("Alt+C");
    screen.expectMessage("No existe el grupo indicado");
    // Typed in small letters and found all the same; the field ends up with the code in capitals,
    // as checked below.
    screen.type("Grupo", "crianza");
    screen.press("Alt+C");
    screen.expectMessage("La cantidad de resultados por análisis debe ser mayor que cero");

    screen.type("Resultados por análisis", "3");
    screen.press("Alt+C");
    screen.expectMessage("El programa pcoanpe no está instalado.");
    EXPECT_EQ(screen.text("Grupo"), "CRIANZA");
    EXPECT_TRUE(screen.isOpen());
}

TEST_F(MustControls, TheGroupPickerShowsTheCodeThatAGroupFieldTakes)
{
    auto screen = open([] {
        qint64 group = 0;
        QString code;
        wselgrupo(group, code);
    });
    // The code is the first word of the name in capitals, so Crianza larga appears as CRIANZA, and
    // the container of type D is left out.
    EXPECT_EQ(screen.column("Código"), QStringList({"CRIANZA", "JÓVENES"}));
}

TEST_F(MustControls, TheSubgroupsControlWantsADayOfThisCenturyAndAUnitWithAFactor)
{
    // Two units have the factor 0 and two can convert. The panel starts at hl, code 4, the first
    // by code with a factor.
    given({MEDIDA.Cod_medida, MEDIDA.MediSimb, MEDIDA.MediFact},
          {{0, "", 0}, {2, "kg", 0}, {4, "hl", 100}, {5, "l", 1}});
    auto screen = open(wcoansu);
    EXPECT_EQ(screen.text("Unidad de medida"), "hl");
    EXPECT_EQ(screen.text("Hasta la fecha"), "15/03/24");

    // A year 99 is of the last century; the group is looked up all the same.
    screen.type("Grupo", "jóvenes");
    screen.type("Hasta la fecha", "31/12/99");
    screen.press("Alt+C");
    screen.expectMessage("Verificar Fecha");
    EXPECT_EQ(screen.text("Grupo"), "JÓVENES");
    // The first day that is accepted, one after the 31/12/99 refused above.
    screen.type("Hasta la fecha", "01/01/00");
    screen.type("Grupo", "viejos");
    screen.press("Alt+C");
    screen.expectMessage("No existe el grupo indicado");
    screen.type("Grupo", "jóvenes");
    screen.choose("Unidad de medida", "l");
    screen.press("Alt+C");
    screen.expectMessage("El programa pcoansu no está instalado.");
    EXPECT_EQ(screen.text("Hasta la fecha"), "01/01/00");
}

TEST_F(MustControls, TheMustPanelsCheckTheirPeriodThenSayTheControlIsNotInstalled)
{
    // All three have a factor here, yet the panels start at l: the unit with code 0 is passed
    // over.
    given({MEDIDA.Cod_medida, MEDIDA.MediSimb, MEDIDA.MediFact}, {{0, "?", 1}, {1, "l", 1}, {2, "kg", 1}});
    for (const auto& [program, missing] :
         {std::pair(&wcomode, QString("pcomode")), std::pair(&wcomopr, QString("pcomopr")),
          std::pair(&wcomoev, QString("pcomoev"))}) {
        auto screen = open(*program);
        EXPECT_EQ(QStringList({screen.text("Período"), screen.text("-"), screen.text("Unidad de medida")}),
                  QStringList({"15/03/24", "15/03/24", "l"}));
        // The refusals differ in their final stop: with it when the start is empty or before 2000,
        // without it when the end is empty or comes before the start.
        for (const auto& [from, to, refusal] :
             {std::tuple("31/12/99", "01/01/00", "Revise el período indicado."),
              std::tuple("", "01/01/00", "Revise el período indicado."),
              std::tuple("02/01/00", "01/01/00", "Revise el período indicado"),
              std::tuple("01/01/00", "", "Revise el período indicado")}) {
            screen.type("Período", from);
            screen.type("-", to);
            screen.press("Alt+C");
            screen.expectMessage(refusal);
        }
        // A period of one day is valid, and this is also the earliest day allowed.
        screen.type("Período", "01/01/00");
        screen.type("-", "01/01/00");
        screen.press("Alt+C");
        screen.expectMessage("El programa " + missing + " no está instalado.");
        EXPECT_TRUE(screen.isOpen());
    }
}

TEST_F(MustControls, TheStagePanelsStartAtTheirStages)
{
    // The stage is what tells these panels apart at the opening: CORRMOST for wcomode, which also
    // includes corrections, and FERMENT for wcomoev, whose analysis is left to the user.
    auto screen = open(wcomode);
    EXPECT_EQ(QStringList({screen.text("Etapa"), screen.text("Incluir correcciones")}),
              QStringList({"CORRMOST", "Si"}));
    EXPECT_EQ(open(wcomopr).title(), "Corrección de Mostos por Producto");
    auto evolution = open(wcomoev);
    EXPECT_EQ(QStringList({evolution.text("Etapa"), evolution.text("Análisis")}),
              QStringList({"FERMENT", ""}));
}

} // namespace
} // namespace talmira
