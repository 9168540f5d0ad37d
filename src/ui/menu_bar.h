#pragma once

#include "ui/menu_item.h"

#include <functional>

class QMenuBar;

namespace talmira {

/// Replaces a bar's menus. A chosen command is delivered once its menu has closed, so it may rebuild the bar.
/// Each command's QAction has the item's action as its object name.
void fillMenuBar(QMenuBar& bar, const MenuItems& items, const std::function<void(const MenuItem&)>& chosen);

} // namespace talmira
