#pragma once

// What every login reads once and keeps for the session. Before the first login it is all empty.

#include "runtime/collections/collection.h"
#include "ui/menu_item.h"

namespace talmira {

/// A unit of measure: a row of MEDIDA.
struct Unit {
    int code = 0;
    QString symbol;
    int base = 0;
    Decimal factor; ///< To the base unit.
    QString name;
};

/// The codes of the units in which volumes are shown by default.
struct VolumeUnits {
    int tank = 0;
    int vessel = 0;
    int total = 0;
};

/// The map console's menus, one for each kind of object, in the order of their codes.
struct ContextMenus {
    std::vector<MenuItems> object;    ///< Menus 9001 to 9012.
    std::vector<MenuItems> selection; ///< Menus 9101 to 9112.
};

struct LoginGlobals {
    QDate closingDate;
    int reservationReason = 0;
    VolumeUnits volumeUnits;
    ContextMenus menus;
    std::vector<Unit> units; ///< In the order of their codes.
};

/// Replaces the login globals, starts a new collection of wineries and forgets the cached map views.
void globales(LoginGlobals values);

QDate getFechaCierre();
int getResNro();
VolumeUnits UnidxDef();
std::shared_ptr<Collection> getBodegas();
const ContextMenus& getMenues();
const std::vector<Unit>& tablaDeMedidas();
/// The unit of that code in the session's table.
std::optional<Unit> findUnit(int code);

} // namespace talmira
