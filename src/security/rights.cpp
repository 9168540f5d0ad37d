/*
 * Grants and withdraws a user's right to one menu option; pnwright and pdlright commit at once,
 * while grantRight leaves the commit to its caller.
 */
#include "database/query.h"
#include "database/tables/security.h"
#include "security/programs.h"

namespace talmira {

void pnwright(int menu, int option, int user)
{
    grantRight(menu, option, user);
    commit();
}

void grantRight(int menu, int option, int user)
{
    insertIfNew(RIGHTS, {{RIGHTS.MenuCod, menu}, {RIGHTS.MenuOpt, option}, {RIGHTS.UsuaCod, user}});
}

void pdlright(int menu, int option, int user)
{
    removeWhere(RIGHTS, hasKey(RIGHTS, {menu, option, user}));
    commit();
}

} // namespace talmira
