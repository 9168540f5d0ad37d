#pragma once

#include "shell/programs.h"

namespace talmira {

/// The administrator that the settings "admin_user" and "admin_password" name; nothing unless both are given.
std::optional<Credentials> administratorInSettings();

/// Stores the default menus' missing options, each granted to the administrator.
void seedMenus();
/// Stores a default movement type when there is none.
void pdefaultstmov();
/// Adds the varieties of "variedades.dbf" whose numbers are free.
void pupdatevaried();

} // namespace talmira
