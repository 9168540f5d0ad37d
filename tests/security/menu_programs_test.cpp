/*
 * Starts programs through `runProgram` and tells from the screen's title or message which one
 * answered.
 */
#include "shell/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

using MenuPrograms = SeededTest;

TEST_F(MenuPrograms, AnOptionRunsTheShellsLaunchersAndTheAreasProgramsWhateverItsCase)
{
    // Neither the blanks around the name nor its mixed case may keep the program from being found.
    auto screen = open([] { runProgram(" PMateriasAuxilia "); });
    EXPECT_EQ(screen.title(), "Trabajar con Materias Auxiliares");
    screen.press("Esc");

    screen.run([] { runProgram("WORDENES"); });
    EXPECT_EQ(screen.title(), "Consola de Ordenes de Trabajo");
    screen.press("Esc");

    screen.run([] { runProgram("wproductos"); }); // a program that takes its letter from a launcher
    screen.expectMessage("El programa wproductos no está instalado.");
}

} // namespace talmira
