#pragma once

#include "platform/map_control/map_object.h"

namespace talmira {

/// The colours of the map itself.
struct MapInk {
    static constexpr QColor accent{0x7b, 0x2d, 0x43};
    static constexpr QColor dropTarget{0x2e, 0x8b, 0x57};
    static constexpr QColor floor{0xf7, 0xf5, 0xf1};
    static constexpr QColor outline{0xd9, 0xd4, 0xcc};
    static constexpr QColor text{0x2b, 0x2a, 0x2e};
    static constexpr QColor faintText{0x72, 0x6e, 0x6a};
    static constexpr QColor oak{0xc8, 0x98, 0x5e};
    static constexpr QColor paleOak{0xe9, 0xcd, 0x9f};
    static constexpr QColor darkOak{0x5e, 0x3d, 0x1e};
    static constexpr QColor iron{0x55, 0x58, 0x5e};
    static constexpr QColor steel{0x86, 0x90, 0x9a};
};

/// The map's colour table: wine tones that are easy to tell apart. It repeats, so any index has a colour.
QColor mapTableColor(qint64 index);
/// A lot's own colour; without one, a colour that is always the same for its product.
QColor wineColorOf(const MapObject& lot);
QColor permanentSetColor(qint64 set);

QColor withAlpha(QColor color, int alpha);

} // namespace talmira
