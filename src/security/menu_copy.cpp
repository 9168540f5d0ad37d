#include "database/query.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "security/programs.h"

namespace talmira {

void pcopiarmenu(int source, int destination)
{
    // Emptying a menu before reading it would lose every option of a copy onto itself.
    if (source == destination)
        return;
    const std::vector<Row> options =
        from(OPCION).where(OPCION.MenuCod == source).orderBy({OPCION.MenuOpt}).all();
    pborramenu(destination, "O");
    for (const Row& option : options) {
        Row copy = option;
        copy.set(OPCION.MenuCod, destination);
        // Any failure but a duplicate throws, and the caller's roll-back then brings the old options back.
        insertIfNew(OPCION, copy);
        if (cancelRequested())
            return;
    }
}

} // namespace talmira
