/*
 * Drives the list screens of machines, operators and crews by key and click, and compares what
 * they list with what is committed. Rows are stored with given before the screen opens, so its
 * first listing already has them. A step's effect on the data is read back from the committed
 * rows, not from the screen, so a change that was only shown would not pass.
 */
#include "database/tables/fieldwork.h"
#include "fieldwork/programs.h"
#include "forms/action.h"
#include "support/screen_fixture.h"

namespace talmira {

using FieldLists = SeededTest;

TEST_F(FieldLists, MachinesAreAddedByKeyboardMarkedForChangeAndKeptWhileInUse)
{
    given({MAQUINAS.MqCod, MAQUINAS.MqDsc, MAQUINAS.MqCostHora},
          {{3, "TRACTOR JD", 40}, {4, "atomizador", 12}});
    // This row of a work part names machine 3, and it is what makes the deletion at the end
    // refused.
    given({TRABMAQH.trabNro, TRABMAQH.trabSNro, TRABMAQH.TrabLin, TRABMAQH.MqCod}, {{1, 0, 0, 3}});

    auto screen = open(wmaquinas);
    screen.press("F6");
    screen.type("Descripción", "PULVERIZADORA");
    // Typed with a decimal comma, read back as the number 18.5.
    screen.type("Coste/Hora", "18,5");
    screen.press("Alt+C");
    EXPECT_EQ(committed({MAQUINAS.MqDsc, MAQUINAS.MqCostHora}, MAQUINAS.MqDsc == "PULVERIZADORA"),
              (Rows{{"PULVERIZADORA", 18.5_d}}));
    // Numbers already taken by hand are passed over.
    EXPECT_EQ(screen.column(" Código "), QStringList({"1", "3", "4"}));

    // Case counts, and "_" stands for any one letter.
    screen.type("Descripción ::", "_T");
    screen.press("Tab");
    EXPECT_EQ(screen.column(" Descripción "), QStringList());
    screen.type("Descripción ::", "_t");
    screen.press("Tab");
    EXPECT_EQ(screen.column(" Descripción "), QStringList({"atomizador"}));
    screen.type("Descripción ::", "");
    screen.press("Tab");
    // Rows count from 0: with the filter emptied the list is 1, 3, 4 again, so row 1 is machine 3,
    // the one in use.
    screen.clickCell(1, " Código ");

    screen.click("eliminar");
    screen.expectMessage("Eliminacion invalida, hay informacion en Máquina en parte de trabajo ");
    screen.press("Esc");
    EXPECT_EQ(committed({MAQUINAS.MqCod}, MAQUINAS.MqCod == 3), (Rows{{3}}));
}

TEST_F(FieldLists, OperatorsAreFoundByTheStartOfEitherNameWithCaseCounting)
{
    given({PERSONAS.PersCod, PERSONAS.PersApelli, PERSONAS.PersNombre, PERSONAS.PersCdrNro},
          {{1, "GARCIA", "ANA", 2}, {2, "Lopez", "Luis", 0}, {3, "ANAYA", "PEDRO", 2}});
    auto screen = open(woperarios);
    EXPECT_EQ(screen.column(" Nombre "), QStringList({"ANAYA, PEDRO", "GARCIA, ANA", "LOPEZ, LUIS"}));

    // The filter compares the names as stored, not as listed. Operator 2 is shown in capitals but
    // stored with a small second letter, so "L" finds it and "LO" does not.
    const struct {
        const char* typed;
        QStringList listed;
    } cases[] = {{"ANA", {"ANAYA, PEDRO", "GARCIA, ANA"}}, {"L", {"LOPEZ, LUIS"}}, {"LO", {}}};
    for (const auto& test : cases) {
        screen.type("Nombre ::", test.typed);
        screen.press("Tab");
        EXPECT_EQ(screen.column(" Nombre "), test.listed) << test.typed;
    }
    // The last filter left the list empty, so there is no operator to change.
    screen.click("modificar");
    screen.expectMessage("Debe seleccionar un operario.");

    screen.type("Nombre ::", "");
    screen.press("F6");
    screen.type("Apellido", "pérez");
    screen.type("Nombre", "juan");
    screen.press("Alt+C");
    // The given operators have codes 1 to 3, so this condition leaves the new one, whose names
    // were put in capitals, accent included.
    EXPECT_EQ(committed({PERSONAS.PersApelli, PERSONAS.PersNombre}, PERSONAS.PersCod > 3),
              (Rows{{"PÉREZ", "JUAN"}}));
}

// The field and the winery keep their crews apart, though their numbers share one key.
TEST_F(FieldLists, TheFieldsCrewsAreKeptApartAndOneWithOperatorsStays)
{
    given({CUADRILL.CdrNro, CUADRILL.CdrDsc, CUADRILL.CdrClas}, {{1, "LA LOMA", "C"}, {2, "BODEGA", "B"}});
    given({PERSONAS.PersCod, PERSONAS.PersApelli, PERSONAS.PersCdrNro}, {{1, "SOSA", 1}});
    auto screen = open([] { wcuadrillas(u'C'); });
    // Crew 2 is of the other class and is left out; the empty last row is where a new crew is
    // typed.
    EXPECT_EQ(screen.column(" Descripción "), QStringList({"LA LOMA", ""}));
    screen.clickCell(1, " Número ");
    screen.keys("3\tEL BAJO\t");
    // Leaving the new row for the first one stores crew 3, with the class that the screen was
    // opened for, and puts the cursor on crew 1, which has an operator.
    screen.clickCell(0, " Número ");
    EXPECT_EQ(committed({CUADRILL.CdrNro, CUADRILL.CdrClas}), (Rows{{1, "C"}, {2, "B"}, {3, "C"}}));
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Operario ");
    EXPECT_EQ(committed({CUADRILL.CdrNro}, CUADRILL.CdrNro == 1), (Rows{{1}}));
}

} // namespace talmira
