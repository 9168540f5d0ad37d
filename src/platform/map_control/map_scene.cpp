/*
 * Turns a map object into graphics items and finds them again. load picks one of three layouts,
 * and each MapItem that these make passes through addObject, which records it in m_items. The
 * searches work on m_items or on the scene's own stacking order. Every MapItem pointer handed out
 * is good only until the next load, which deletes the items.
 */
#include "platform/map_control/map_scene.h"

#include "platform/map_control/drawing/leg_layout.h"
#include "platform/map_control/map_colors.h"
#include "platform/map_control/map_geometry.h"

#include <QGraphicsRectItem>

namespace talmira {

namespace {

constexpr double faded = 0.45; // What a view is not about.

QRectF sceneRectOf(const MapObject& object)
{
    const QRect rect = mapRectOf(object);
    return {rect.topLeft() * pixelsPerMapUnit, rect.size() * pixelsPerMapUnit};
}

bool isLabel(const MapObject& object)
{
    return object.kind == MapKind::Label || object.kind == MapKind::ViewLabel;
}

} // namespace

void MapScene::load(const MapObject& map)
{
    // This deletes the items, so m_items and m_byKey hold dangling pointers until they are emptied
    // too.
    clear();
    m_items.clear();
    m_byKey.clear();
    // Not empty even for a map without objects, which gets a scene of 49 by 49 after the margins.
    // It also keeps the origin inside the scene.
    m_contents = {0, 0, 1, 1};
    // Decided by class and not by kind, since layOutLeg needs the members of MapLeg.
    if (const auto* leg = dynamic_cast<const MapLeg*>(&map))
        layOutLeg(*leg);
    else if (map.kind == MapKind::Container)
        layOutLots(map);
    else
        layOutFloor(map);
    constexpr int margin = 24;
    setSceneRect(m_contents.adjusted(-margin, -margin, margin, margin));
}

MapItem* MapScene::addObject(const MapObjectPtr& object, MapDrawing drawing, const QRectF& rect,
                             MapItem* parent)
{
    auto* item = new MapItem(object, drawing, rect, m_sprites);
    if (parent) {
        // setParentItem also brings the item into the parent's scene. The rect of such an item is
        // measured from its container's corner, so it must not widen m_contents, which is in scene
        // coordinates.
        item->setParentItem(parent);
    } else {
        addItem(item);
        m_contents |= rect;
    }
    m_items.push_back(item);
    return item;
}

void MapScene::layOutFloor(const MapObject& map)
{
    const bool groupsView = map.view() == MapViews::Groups;
    for (const MapObjectPtr& object : map.children) {
        MapItem* item = addObject(object, mapDrawingOf(*object), sceneRectOf(*object));
        item->movable = true;
        // Groups lie beneath the other objects in the normal view and above them in the groups
        // view, where a click should meet the group first. Labels stay on top in both.
        if (object->kind == MapKind::Group)
            item->setZValue(groupsView ? 1 : -1);
        else if (isLabel(*object))
            item->setZValue(2);
        else if (groupsView)
            item->setOpacity(faded);
        if (object->kind == MapKind::Container && item->drawing() != MapDrawing::Vessel)
            addLotTags(*item);
    }
}

void MapScene::addLotTags(MapItem& container)
{
    constexpr double gap = 3;
    constexpr double narrowest = 12; // The lots that do not fit are on the container's own map.
    const QRectF footer = MapFigureParts::footer(container.rect().size());
    const MapObjectList& lots = container.object()->children;
    // The gap is added to the width because the last tag has none after it. A footer of 72 has
    // room for (72 + 3) / 15 = 5 tags; three lots get a pitch of 25 and tags of 22, the last
    // ending at 72. A footer too narrow for one tag gives 0, so the loop never divides by it.
    const int count = std::min(int(lots.size()), int((footer.width() + gap) / (narrowest + gap)));
    for (int index = 0; index < count && !footer.isEmpty(); ++index) {
        const double pitch = (footer.width() + gap) / count;
        addObject(lots[index], MapDrawing::LotTag,
                  {index * pitch, footer.top(), pitch - gap, footer.height()}, &container);
    }
}

void MapScene::layOutLeg(const MapLeg& leg)
{
    constexpr double side = 84;
    constexpr double levelTags = 60;
    const LegLayout layout(leg);
    // Scaling comes first and the shift after it: the layout's point (1, 1) lands at (144, 84).
    // The shift leaves a column on the left for the level tags.
    const QTransform toScene = QTransform::fromTranslate(levelTags, 0).scale(side, side);

    for (const QRectF& beam : layout.beams) {
        const QRectF rect = toScene.mapRect(beam).adjusted(-4, 0.5, 4, -0.5);
        const QColor color = leg.classic ? MapInk::darkOak.lighter(135) : MapInk::steel.lighter(112);
        QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
        fill.setStops({{0, color.lighter(125)}, {1, color.darker(115)}});
        addRect(rect, Qt::NoPen, fill);
        // Beams do not go through addObject, so they widen the contents here. They are not in
        // m_items either, and no search returns them.
        m_contents |= rect;
    }
    const int view = leg.view();
    for (int index = 0; index < leg.levelCount(); ++index) {
        const MapObjectPtr& level = leg.children[index];
        QRectF rect(toScene.map(layout.levelOrigins[index]), QSizeF(side, side));
        addObject(level, MapDrawing::Level, {0, std::round(rect.center().y()) - 17, 42, 34});
        // Locations stand side by side in the order of the children; their x plays no part in the
        // placing.
        for (const MapObjectPtr& location : level->children) {
            addPlace(location, rect, view);
            rect.translate(side, 0);
        }
    }
}

// Makes one item for a place: the location itself when it is empty or the view is of locations,
// otherwise its first child. Where a barrel is drawn, find() therefore gives nothing for the
// location's key.
void MapScene::addPlace(const MapObjectPtr& location, const QRectF& rect, int view)
{
    MapItem* item = nullptr;
    if (location->children.empty() || view == MapViews::Locations) {
        item = addObject(location, MapDrawing::Location, rect);
    } else {
        const MapObjectPtr& barrel = location->children.front();
        const MapDrawing own = mapDrawingOf(*barrel);
        const bool chosen = own == MapDrawing::Picture || own == MapDrawing::Round || own == MapDrawing::Box;
        item = addObject(barrel, chosen ? own : MapDrawing::Barrel, rect);
        // The item's object is the barrel, which does not know its place in the level, so the
        // location's position is handed over here.
        item->position = location->x;
    }
    if (view != MapViews::PermanentSets)
        return;
    // The set belongs to the location, even when the item shows the barrel.
    if (location->permanentSet != 0)
        item->mark = permanentSetColor(location->permanentSet);
    else
        item->setOpacity(faded);
}

void MapScene::layOutLots(const MapObject& container)
{
    constexpr int columns = 4;
    constexpr int gap = 14;
    constexpr QSizeF size(210, 78);
    int index = 0;
    for (const MapObjectPtr& lot : container.children) {
        // Cards fill rows of four: index 5 is row 1, column 1, at x 224 and y 92.
        const auto [row, column] = std::div(index++, columns);
        addObject(lot, MapDrawing::LotCard,
                  {QPointF(column * (size.width() + gap), row * (size.height() + gap)), size});
    }
}

MapItem* MapScene::find(MapKey key) const
{
    // load empties the index and the first search fills it, so an item added after that would not
    // be found. When two items share a key, emplace keeps the one created first.
    if (m_byKey.empty()) {
        for (MapItem* item : m_items)
            m_byKey.emplace(item->object()->key(), item);
    }
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? nullptr : found->second;
}

MapItem* MapScene::mapItemAt(QPointF point, const std::function<bool(const MapItem&)>& accepts) const
{
    // items() lists the topmost first, so the first match is the answer. The cast passes over
    // beams.
    for (QGraphicsItem* candidate : items(point)) {
        auto* item = qgraphicsitem_cast<MapItem*>(candidate);
        if (item && (!accepts || accepts(*item)))
            return item;
    }
    return nullptr;
}

std::vector<MapItem*> MapScene::itemsInBand(const QRectF& band) const
{
    std::vector<MapItem*> taken;
    bool containers = false;
    for (MapItem* item : m_items) {
        const MapKind kind = item->object()->kind;
        // Lot tags are left to their container. A group must lie wholly in the band, so that a
        // band drawn among the objects inside a group does not take the group as well; for other
        // kinds a touch is enough.
        if (item->parentItem()
            || !(kind == MapKind::Group ? band.contains(item->rect()) : band.intersects(item->rect())))
            continue;
        taken.push_back(item);
        containers |= kind == MapKind::Container;
    }
    // A selection of mixed kinds has no menu: in a leg, barrels go before locations, and those before levels.
    const auto isA = [](MapKind kind) {
        return [kind](MapItem* item) { return item->object()->kind == kind; };
    };
    // A band over two barrels, an empty location and a level tag leaves just the two barrels.
    if (containers || std::ranges::any_of(taken, isA(MapKind::Location)))
        std::erase_if(taken, isA(MapKind::Level));
    if (containers)
        std::erase_if(taken, isA(MapKind::Location));
    std::ranges::stable_sort(taken, {}, [](MapItem* item) { return std::pair(item->y(), item->x()); });
    return taken;
}

std::vector<MapItem*> MapScene::reachableItems() const
{
    const auto middleOf = [](const MapItem* item) { return item->mapToScene(item->grip().center()); };
    const auto readingOrder = [&](const MapItem* item) {
        const QPointF middle = middleOf(item);
        // The height is rounded so that a fraction of a unit does not split one row into two.
        return std::pair(std::round(middle.y()), middle.x());
    };
    std::vector<MapItem*> reachable;
    // A std::function because it calls itself, and by value because it sorts its own copy.
    const std::function<void(std::vector<MapItem*>)> take = [&](std::vector<MapItem*> items) {
        std::ranges::stable_sort(items, {}, readingOrder);
        for (MapItem* item : items) {
            // A covered item is left out, but the items within it are still tried.
            if (mapItemAt(middleOf(item)) == item)
                reachable.push_back(item);
            std::vector<MapItem*> inside;
            for (QGraphicsItem* child : item->childItems()) {
                if (auto* within = qgraphicsitem_cast<MapItem*>(child))
                    inside.push_back(within);
            }
            take(inside);
        }
    };
    std::vector<MapItem*> outermost;
    std::ranges::copy_if(m_items, std::back_inserter(outermost),
                         [](MapItem* item) { return !item->parentItem(); });
    take(outermost);
    return reachable;
}

} // namespace talmira
