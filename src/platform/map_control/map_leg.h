#pragma once

#include "platform/map_control/map_object.h"

namespace talmira {

/// A place in a leg. Level 1 is the lowest.
struct MapPlace {
    int level = 0;
    int position = 0;

    friend auto operator<=>(const MapPlace&, const MapPlace&) = default;
};

/// Stacked barrels. A leg's children are its levels, lowest first, and theirs the locations. The leg makes
/// both itself: a level's code is the leg's plus 1000 times its number, and a location adds its position.
class MapLeg : public MapObject {
public:
    explicit MapLeg(qint64 code) : MapObject(MapKind::Leg, code) {}

    int levelCount() const { return int(children.size()); }
    /// Puts a level of free locations on top.
    void addLevel(int length, int firstPosition = 1);
    /// Numbers a level's locations from `position`. What stands in them stays.
    void setFirstPosition(int level, int position);

    /// Nothing for a place that the leg lacks.
    std::shared_ptr<MapLocation> locationAt(MapPlace place) const;
    /// Stands a container in a location, or puts a location in place of the leg's own. False for a place that
    /// the leg lacks and for any other object.
    bool put(MapPlace place, const MapObjectPtr& object);
    /// Makes the locations from `first` to `last`, level after level, members of a permanent set.
    void markSet(qint64 set, MapPlace first, MapPlace last);

    /// A classic leg is a pyramid, each level resting in the hollows of the one below. Others stand on racks.
    bool classic = false;
    int line = 1; ///< The weight of the beam under the leg.

private:
    MapObjectPtr* slotAt(MapPlace place) const;
};

} // namespace talmira
