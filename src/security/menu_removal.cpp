/*
 * Deletes a menu's rights and options when asked with "O", and otherwise returns without touching
 * anything.
 */
#include "database/query.h"
#include "database/tables/security.h"
#include "security/programs.h"

namespace talmira {

void pborramenu(int menu, const QString& what)
{
    if (what != "O")
        return;
    removeWhere(RIGHTS, RIGHTS.MenuCod == menu);
    removeWhere(OPCION, OPCION.MenuCod == menu);
}

} // namespace talmira
