#pragma once

// Users' rights.

namespace talmira {

/// Grants a menu option to a user, and commits.
void pnwright(int menu, int option, int user);
/// Revokes it, and commits.
void pdlright(int menu, int option, int user);

} // namespace talmira
