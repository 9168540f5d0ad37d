#pragma once

// Programs that only the map console calls: its maps, its users' rights, and the panel's order.

#include "forms/program.h"
#include "mapconsole/panel_order.h"
#include "runtime/map_objects/map_objects.h"

#include <array>

namespace talmira {

// Maps.

/// An object with all that its map shows, always fresh from the database; null for an unknown code.
void pgetmapa(qint64 code, int view, MapObjectPtr& map);
/// Whether objects of a kind open as maps.
void pesmapa(MapKind kind, bool& isMap);
/// Stores an object's position, size, shape and picture, and commits.
void psetprop(const MapObject& object);
/// Picture number 0, or one that is not in IMAGENES, is none.
MapPicturePtr storedPicture(int number);
/// The map of a user's home winery; 0 without one.
void pgetusuabode(int user, qint64& map);
/// Asks for a scale factor; 0 when the user leaves.
void waskescper(Decimal& factor);

/// How one object, or several, are drawn.
struct MapProperties : std::array<int, 6> {
    enum Index { X, Y, Width, Height, Shape, Picture };
    enum Marker { Locked = -2, Mixed = -1 };
};
/// A marker that comes back means "leave it as it is". When the user leaves, nothing changes.
void wpropiedades(bool& confirmed, MapProperties& properties);

// Rights.

struct MapRights {
    bool insert = false;
    bool erase = false;
    bool update = false;
    bool orders = false;
};
/// The rights of the session's user.
void pgetigp(MapRights& rights);
/// The options that stand for them. No menu leads to this one.
DefaultMenu mapRightsMenu();

// The panel's order. The procedures that append lines refuse what could never be fulfilled.

/// A racking of all that each container holds. An origin may also be a place, for those in it that have wine.
void pauxigmov(PanelLines& lines, const std::vector<qint64>& origins, qint64 destination);
/// A racking of each lot.
void pauxigmol(PanelLines& lines, const std::vector<qint64>& lots, qint64 destination);
/// A transfer of each vessel in the origins.
void pauxigmovvas(PanelLines& lines, const std::vector<qint64>& origins, qint64 destination);
/// Asks for a correction and its dose, and appends it for each object.
void pauxigcorr(PanelLines& lines, const std::vector<MapKey>& objects);

/// Stores the order and takes it to an `OrderStatus`: draft, programmed or finished. All or nothing.
void pauxigtrab(const PanelOrder& order, int status, int& error);

// After these dialogs `error` is 0 or `leftByUser`.

void waskotdat(NewOrder& header, int& error);
void wauxigmov(PanelLine& line, int& error);
void wauxigmovvas(PanelLine& line, int& error);
void wauxigcorr(PanelLine& line, int& error);

} // namespace talmira
