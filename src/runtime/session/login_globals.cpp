/*
 * Holds the login values and the session's collection in two file-level variables, which globales
 * replaces together and the other functions read.
 */
#include "runtime/session/login_globals.h"

#include "runtime/session/view_cache.h"

#include <algorithm>

namespace talmira {

namespace {

LoginGlobals globals;
auto wineries = std::make_shared<Collection>();

} // namespace

void globales(LoginGlobals values)
{
    globals = std::move(values);
    // A new object, not the old one emptied: whoever still holds the pointer from getBodegas keeps
    // the earlier collection.
    wineries = std::make_shared<Collection>();
    emptyViewCache();
}

QDate getFechaCierre()
{
    return globals.closingDate;
}

int getResNro()
{
    return globals.reservationReason;
}

VolumeUnits UnidxDef()
{
    return globals.volumeUnits;
}

std::shared_ptr<Collection> getBodegas()
{
    return wineries;
}

const ContextMenus& getMenues()
{
    return globals.menus;
}

const std::vector<Unit>& tablaDeMedidas()
{
    return globals.units;
}

std::optional<Unit> findUnit(int code)
{
    const auto unit = std::ranges::find(globals.units, code, &Unit::code);
    // Copies the row, so the result keeps its values after a later globales.
    return unit == globals.units.end() ? std::nullopt : std::optional(*unit);
}

} // namespace talmira
