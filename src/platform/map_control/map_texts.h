#pragma once

#include "platform/map_control/map_object.h"

namespace talmira {

/// What an object is called on the map. Never empty.
QString mapNameOf(const MapObject& object);
/// The title of a map's window: its name and, unless it is the normal one, its view.
QString mapTitleOf(const MapObject& map);
/// "Malbec 2023".
QString wineNameOf(const MapLot& lot);
/// "12.500 l": what a lot is or a container holds. Empty for an empty container.
QString mapQuantityOf(const MapObject& object);
/// "18 de 24": the locations of a leg or level that are taken.
QString mapOccupancyOf(const MapObject& object);

/// Rich text.
QString mapToolTipOf(const MapObject& object);
/// The map's own references, or else its products, sets or kinds of location, according to its view.
std::vector<MapReference> mapLegendOf(const MapObject& map);
/// Rich text: a dot of the colour, then the text, on one line.
QString mapSwatch(const MapReference& reference);

} // namespace talmira
