#include "database/query.h"
#include "database/tables/security.h"
#include "security/programs.h"

namespace talmira {

void pnwright(int menu, int option, int user)
{
    insertIfNew(RIGHTS, {{RIGHTS.MenuCod, menu}, {RIGHTS.MenuOpt, option}, {RIGHTS.UsuaCod, user}});
    commit();
}

void pdlright(int menu, int option, int user)
{
    removeWhere(RIGHTS, hasKey(RIGHTS, {menu, option, user}));
    commit();
}

} // namespace talmira
