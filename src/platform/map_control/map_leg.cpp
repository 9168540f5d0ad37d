/*
 * Builds and changes the levels and locations of a leg. Codes, coordinates and parents of new
 * locations are all set in newLocation(), and slotAt() turns a place into an entry of a level for
 * locationAt() and put(). It counts from the level's first position, so positions in a level must
 * run on without gaps.
 */
#include "platform/map_control/map_leg.h"

namespace talmira {

namespace {

MapObjectPtr newLocation(const MapObject& level, int position)
{
    // In a leg with code 40000, level 2 is 42000 and its position 7 is 42007. Position 1000 would
    // already have the code of the next level.
    auto location = std::make_shared<MapLocation>(level.code + position);
    location->parent = level.code;
    location->company = level.company;
    location->x = position;
    location->y = level.y;
    return location;
}

} // namespace

void MapLeg::addLevel(int length, int firstPosition)
{
    const int number = levelCount() + 1;
    auto level = std::make_shared<MapObject>(MapKind::Level, code + number * 1000);
    // Company and number come before the loop, because newLocation() copies them from the level.
    level->company = company;
    level->y = number;
    level->description = QString("Escala %1").arg(number);
    for (int index = 0; index < length; ++index)
        level->add(newLocation(*level, firstPosition + index));
    add(level);
}

void MapLeg::setFirstPosition(int level, int position)
{
    if (level < 1 || level > levelCount())
        return;
    MapObject& row = *children[level - 1];
    for (MapObjectPtr& location : row.children) {
        // A location's code follows from its position, so a new one takes its place. Only the
        // permanent set and the containers are carried over.
        const MapObjectPtr old = std::exchange(location, newLocation(row, position++));
        location->permanentSet = old->permanentSet;
        for (const MapObjectPtr& container : old->children)
            location->add(container);
    }
}

MapObjectPtr* MapLeg::slotAt(MapPlace place) const
{
    if (place.level < 1 || place.level > levelCount())
        return nullptr;
    MapObjectList& row = children[place.level - 1]->children;
    // In a level that starts at position 3, position 5 is entry 2. An empty level has no first
    // position to count from.
    const int index = row.empty() ? -1 : place.position - row.front()->x;
    return index >= 0 && index < std::ssize(row) ? &row[index] : nullptr;
}

std::shared_ptr<MapLocation> MapLeg::locationAt(MapPlace place) const
{
    const MapObjectPtr* slot = slotAt(place);
    return slot ? std::dynamic_pointer_cast<MapLocation>(*slot) : nullptr;
}

bool MapLeg::put(MapPlace place, const MapObjectPtr& object)
{
    MapObjectPtr* slot = slotAt(place);
    if (!slot)
        return false;
    // A container takes the place of whatever stood in the location.
    if (auto* container = dynamic_cast<MapContainer*>(object.get())) {
        (*slot)->children = {object};
        container->parent = (*slot)->code;
        return true;
    }
    if (!dynamic_cast<MapLocation*>(object.get()))
        return false;
    // The location takes on the coordinates of its place, which slotAt() relies on.
    object->x = place.position;
    object->y = place.level;
    const MapObjectPtr old = std::exchange(*slot, object);
    // The container that stood here stays, unless the new location brings its own.
    if (object->children.empty() && !old->children.empty())
        object->add(old->children.front());
    return true;
}

void MapLeg::markSet(qint64 set, MapPlace first, MapPlace last)
{
    // The ends may come in either order. Levels compare before positions: from level 1, position 8
    // to level 2, position 3 takes the rest of level 1 and the start of level 2.
    const auto [from, to] = std::minmax(first, last);
    for (const MapObjectPtr& level : children) {
        for (const MapObjectPtr& location : level->children) {
            if (const MapPlace place{location->y, location->x}; from <= place && place <= to)
                location->permanentSet = set;
        }
    }
}

} // namespace talmira
