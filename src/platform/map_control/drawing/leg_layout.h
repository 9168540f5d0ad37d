#pragma once

#include "platform/map_control/map_leg.h"

#include <QRectF>

namespace talmira {

/// Where the barrels of a leg lie, seen from the front. A barrel takes a square of side 1.
struct LegLayout {
    static constexpr double beamHeight = 0.12;

    explicit LegLayout(const MapLeg& leg);

    std::vector<QPointF> levelOrigins; ///< The top left corner of each level's first barrel, lowest first.
    std::vector<QRectF> beams;         ///< The first is the one on the floor.
    QSizeF size;
};

} // namespace talmira
