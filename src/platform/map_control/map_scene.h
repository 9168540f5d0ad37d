#pragma once

#include "platform/map_control/map_item.h"
#include "platform/map_control/map_leg.h"

#include <QGraphicsScene>

namespace talmira {

/// The items of one map, laid out as its kind and view ask.
class MapScene : public QGraphicsScene {
public:
    using QGraphicsScene::QGraphicsScene;

    /// Replaces every item.
    void load(const MapObject& map);

    MapItem* find(MapKey key) const;
    /// The topmost item at a point that `accepts` takes.
    MapItem* mapItemAt(QPointF point, const std::function<bool(const MapItem&)>& accepts = {}) const;
    /// What a rubber band takes, in reading order.
    std::vector<MapItem*> itemsInBand(const QRectF& band) const;
    /// What a click can reach, each item being topmost at the middle of its grip: in reading order by their
    /// middles, each item followed by those within it.
    std::vector<MapItem*> reachableItems() const;

private:
    MapItem* addObject(const MapObjectPtr& object, MapDrawing drawing, const QRectF& rect,
                       MapItem* parent = nullptr);
    void layOutFloor(const MapObject& map);
    void addLotTags(MapItem& container);
    void layOutLeg(const MapLeg& leg);
    void addPlace(const MapObjectPtr& location, const QRectF& rect, int view);
    void layOutLots(const MapObject& container);

    MapSprites m_sprites;
    std::vector<MapItem*> m_items;
    mutable std::map<MapKey, MapItem*> m_byKey; ///< Filled when first needed.
    QRectF m_contents;
};

} // namespace talmira
