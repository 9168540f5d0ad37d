#pragma once

// The winery map: where the cellar is drawn, and most of its work begins.

#include "forms/program.h"

namespace talmira {

Programs mapConsolePrograms();
/// The console's menu bar, context menus and rights, for the seed.
DefaultMenus mapConsoleMenus();

/// "Interfaz Gráfica"; modeless.
void dare3();

} // namespace talmira
