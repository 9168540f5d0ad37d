#include "database/query.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "runtime/sql/rows_as_seen.h"
#include "security/programs.h"

namespace talmira {

std::optional<QString> pcopiarmenu(int source, int destination)
{
    // Emptying a menu before reading it would lose every option of a copy onto itself.
    if (source == destination)
        return std::nullopt;
    // Both menus are copied as the user saw them when asked to overwrite. A menu's editor writes the menu
    // before its options and holds it while they are edited, so the menus' rows are what the copy waits for;
    // the lower code is locked first, as every copy does, so that two crossed copies cannot hold one menu
    // each.
    const std::vector<Value> menus{source, destination};
    const RowsAsSeen asSeen(
        {{DAXMEN, isOneOf(DAXMEN.MenuCod, menus)}, {OPCION, isOneOf(OPCION.MenuCod, menus)}});
    if (auto changed = asSeen.lockUnchanged([&] {
            from(DAXMEN).where(isOneOf(DAXMEN.MenuCod, menus)).orderBy({DAXMEN.MenuCod}).forUpdate().all();
        }))
        return changed;

    const std::vector<Row> options =
        from(OPCION).where(OPCION.MenuCod == source).orderBy({OPCION.MenuOpt}).all();
    pborramenu(destination, "O");
    for (const Row& option : options) {
        Row copy = option;
        copy.set(OPCION.MenuCod, destination);
        // Any failure but a duplicate throws, and the caller's roll-back then brings the old options back.
        insertIfNew(OPCION, copy);
        if (cancelRequested())
            break;
    }
    return std::nullopt;
}

} // namespace talmira
