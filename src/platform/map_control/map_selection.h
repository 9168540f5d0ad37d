#pragma once

#include "platform/map_control/map_item.h"

namespace talmira {

/// The selected items of a map in the order in which they were picked, and the active one among them.
class MapSelection {
public:
    const std::vector<MapItem*>& items() const { return m_items; }
    MapObjectList objects() const;
    MapItem* active() const { return m_active; }
    /// True for one of several selected items.
    bool isAmongSeveral(const MapItem* item) const { return item && item->order > 0 && m_items.size() > 1; }

    /// Appends the item unless it is selected already, and makes it the active one.
    void add(MapItem* item);
    void remove(MapItem* item);
    void clear();

    /// Outlines and numbers the items that touch `exposed`.
    void paint(QPainter& painter, const QRectF& exposed) const;

private:
    std::vector<MapItem*> m_items;
    MapItem* m_active = nullptr;
};

/// Draws a line round an item, `pixels` wide at any scale, and tints what it encloses.
void outlineMapItem(QPainter& painter, const MapItem& item, const QColor& color, double pixels, int tint);

} // namespace talmira
