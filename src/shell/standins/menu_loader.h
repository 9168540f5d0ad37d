#pragma once

#include "database/row.h"
#include "runtime/session/menu_item.h"

#include <map>

namespace talmira {

/// The rows of OPCION that a user holds, by menu and in their order.
using UserMenus = std::map<int, std::vector<Row>>;

void pcargamenus(int user, UserMenus& menus);

} // namespace talmira
