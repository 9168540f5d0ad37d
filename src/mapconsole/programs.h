#pragma once

// The winery map: where the cellar is drawn, and most of its work begins.

#include "forms/program.h"

namespace talmira {

Programs mapConsolePrograms();
/// The console's menu bar, context menus and rights, for the seed.
DefaultMenus mapConsoleMenus();

/// "Interfaz Gráfica"; modeless.
void dare3();

/// What the console's menus run in the areas above this one, which the shell hands it at start-up: a program
/// that a menu option names.
struct MapConsoleLinks {
    std::function<void(const QString& program)> runProgram = [](const QString& program) {
        notInstalled(program);
    };
};
MapConsoleLinks& mapConsoleLinks();

} // namespace talmira
