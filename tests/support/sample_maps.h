#pragma once

#include "platform/map_control/map_leg.h"

namespace talmira {

// Maps made by hand, without a database.

MapObjectPtr sampleSystemMap();
MapObjectPtr sampleCompanyMap();
/// Every kind of object that stands in a winery.
MapObjectPtr sampleWineryMap();
/// A few barrels are empty or half full, and a few locations of the top level free.
std::shared_ptr<MapLeg> sampleLegMap(int number, const std::vector<int>& lengths);

} // namespace talmira
