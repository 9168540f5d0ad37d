/*
 * Works out where objects lie on a map and moves them about. Everything here measures an object by
 * mapRectOf(), which fills in a default for a missing size. Arranging and shifting go through
 * place(), which writes to the objects themselves and collects those that changed. FreeMapSpots
 * files occupied rectangles under coarse squares to find free places quickly, and
 * spreadStackedObjects() uses it to part objects that share a position.
 */
#include "platform/map_control/map_geometry.h"

#include <QSet>

namespace talmira {

namespace {

QSize defaultSizeOf(const MapObject& object)
{
    if (const auto* container = dynamic_cast<const MapContainer*>(&object))
        return defaultMapSize(container->type);
    if (object.kind == MapKind::Leg && !object.children.empty()) {
        size_t longest = 0;
        for (const MapObjectPtr& level : object.children)
            longest = std::max(longest, level->children.size());
        return defaultLegSize(int(object.children.size()), int(longest));
    }
    QSize size = defaultMapSize(object.kind);
    // About four and a half units a character: 20 characters give 12 + 90 = 102, while 6 give 39
    // and leave the usual 40.
    if (object.kind == MapKind::Label || object.kind == MapKind::ViewLabel)
        size.setWidth(std::max(size.width(), 12 + int(object.description.size()) * 9 / 2));
    return size;
}

/// Calls `visit` with each square of the map that `rect` touches. Whatever lies past twice the map's size
/// shares the squares at the border, which is enough to find it.
template <typename Visit>
void forEachSquare(const QRect& rect, const Visit& visit)
{
    constexpr int side = 64;
    // The added side keeps numbers from falling below 0, where division would round towards zero
    // and merge two squares: -10 gives square 0, 10 gives 1 and 130 gives 3.
    const auto square = [](int coordinate) {
        return (std::clamp(coordinate, -side, 2 * lastMapUnit) + side) / side;
    };
    for (int x = square(rect.left()); x <= square(rect.right()); ++x) {
        // The column goes into the upper 32 bits of the key and the row into the lower ones. That
        // works because a row is never negative.
        for (int y = square(rect.top()); y <= square(rect.bottom()); ++y)
            visit(qint64(x) << 32 | y);
    }
}

/// Gives an object a rectangle, and notes it in `changed` if that is a new one.
void place(const MapObjectPtr& object, const QRect& rect, MapObjectList& changed)
{
    const QRect old = mapRectOf(*object);
    if (rect == old)
        return;
    object->x = std::clamp(rect.x(), 0, lastMapUnit);
    object->y = std::clamp(rect.y(), 0, lastMapUnit);
    // The size is written only if it differs, so an object drawn at its default size still lacks
    // one after a mere move.
    if (rect.size() != old.size()) {
        object->width = rect.width();
        object->height = rect.height();
    }
    changed.push_back(object);
}

// Needs at least two objects, for it reads both ends of the list and divides by the count less
// one. The list is a copy, so sorting it leaves the caller's order alone.
MapObjectList spread(MapObjectList objects, bool across)
{
    const auto start = [&](const MapObjectPtr& object) { return across ? object->x : object->y; };
    const auto extent = [&](const MapObjectPtr& object) {
        return across ? mapRectOf(*object).width() : mapRectOf(*object).height();
    };
    std::ranges::stable_sort(objects, {}, start);
    // What the extents leave free between the first start and the end of the object that starts
    // last. Three objects 50 wide at 0, 60 and 200 span 250 and leave 100, so each gap is 50 and
    // only the middle one moves, to 100. If the extents exceed the span the gaps are negative, and
    // the objects overlap evenly.
    double gaps = start(objects.back()) + extent(objects.back()) - start(objects.front());
    for (const MapObjectPtr& object : objects)
        gaps -= extent(object);

    MapObjectList changed;
    // Kept as a fraction and rounded only for each placement, so that rounding errors do not add
    // up along the row.
    double next = start(objects.front());
    for (const MapObjectPtr& object : objects) {
        QRect rect = mapRectOf(*object);
        across ? rect.moveLeft(qRound(next)) : rect.moveTop(qRound(next));
        next += extent(object) + gaps / double(objects.size() - 1);
        place(object, rect, changed);
    }
    return changed;
}

} // namespace

QSize defaultMapSize(MapKind kind)
{
    switch (kind) {
    case MapKind::Winery:
        return {96, 80};
    case MapKind::Leg:
        return defaultLegSize(3, 10);
    case MapKind::Container:
        return defaultMapSize(MapContainerType::Tank);
    case MapKind::Press:
        return {72, 56};
    case MapKind::Group:
        return {180, 110};
    case MapKind::Label:
    case MapKind::ViewLabel:
        return {40, 14};
    default:
        return {50, 50};
    }
}

QSize defaultMapSize(MapContainerType type)
{
    switch (type) {
    case MapContainerType::Store:
        return {88, 72};
    case MapContainerType::Vessel:
        return {42, 56};
    default:
        return {52, 80};
    }
}

QSize defaultLegSize(int levels, int longestLevel)
{
    const int barrel = longestLevel > 24 ? 6 : 10;
    // Three levels of at most 10 barrels take 112 by 55; with 30 barrels, drawn smaller, they take
    // 192 by 43. A leg without levels is as high as one with a single level.
    return {std::clamp(12 + longestLevel * barrel, 72, lastMapUnit), 22 + std::max(levels, 1) * (barrel + 1)};
}

QRect mapRectOf(const MapObject& object)
{
    QSize size(object.width, object.height);
    if (object.kind == MapKind::Container && size == QSize(MapContainer::unsized, MapContainer::unsized))
        size = {};
    // Only the missing side is filled in: a winery stored as 60 by 0 is drawn 60 by 80.
    if (size.isEmpty()) {
        const QSize usual = defaultSizeOf(object);
        size = {size.width() > 0 ? size.width() : usual.width(),
                size.height() > 0 ? size.height() : usual.height()};
    }
    return {QPoint(object.x, object.y), size};
}

// The squares hold indices into m_occupied, so that list must keep its order from here on.
FreeMapSpots::FreeMapSpots(std::vector<QRect> occupied) : m_occupied(std::move(occupied))
{
    for (int index = 0; index < int(m_occupied.size()); ++index) {
        if (!m_occupied[index].isEmpty()) // an empty rectangle meets nothing
            forEachSquare(m_occupied[index], [&](qint64 square) { m_bySquare[square].push_back(index); });
    }
}

FreeMapSpots::FreeMapSpots(const MapObjectList& objects)
    : FreeMapSpots([&] {
          std::vector<QRect> rects;
          for (const MapObjectPtr& object : objects)
              rects.push_back(mapRectOf(*object));
          return rects;
      }())
{
}

std::optional<int> FreeMapSpots::rightmostObstacle(const QRect& wanted) const
{
    std::optional<int> right;
    forEachSquare(wanted, [&](qint64 square) {
        const auto filed = m_bySquare.find(square);
        if (filed == m_bySquare.end())
            return;
        // A rectangle is filed under every square that it touches and may come up repeatedly,
        // which does not alter a maximum.
        for (const int index : filed->second) {
            const QRect& rect = m_occupied[index];
            if (rect.intersects(wanted))
                right = std::max(right.value_or(rect.right()), rect.right());
        }
    });
    return right;
}

// Places handed out are not added to the occupied ones. They keep clear of one another because
// m_next moves past each, and a new row starts below the highest of the last. On an empty map,
// sizes of 50 by 50 go to x = 1, 59, 117 and so on, nine to a row, and the tenth goes to (1, 59).
QPoint FreeMapSpots::take(QSize size)
{
    for (;;) {
        // The first place in a row is tried even for something wider than the row; otherwise it
        // would wrap forever.
        if (m_next.x() > m_left && m_next.x() + size.width() > m_left + m_rowLength) {
            m_next = {m_left, m_next.y() + m_rowHeight + gap};
            m_rowHeight = 0;
        }
        if (m_next.y() > lastMapUnit) { // Carry on in a new column of rows.
            m_left += m_rowLength + gap;
            m_next = {m_left, 1};
        }
        // Every place short of the furthest edge of what is in the way is in its way too.
        const std::optional<int> obstacle =
            rightmostObstacle(QRect(m_next, size).adjusted(-gap, -gap, gap, gap));
        if (!obstacle)
            break;
        // right() is the last unit covered, hence the 1: past an obstacle that ends at 50 the next
        // try is at 59. Each such step moves at least one unit on, so the search advances.
        m_next.setX(*obstacle + 1 + gap);
    }
    // The loop has already kept y within the map; only x can have run past it, through new
    // columns.
    const QPoint spot(std::min(m_next.x(), lastMapUnit), m_next.y());
    m_next.rx() += size.width() + gap;
    m_rowHeight = std::max(m_rowHeight, size.height());
    return spot;
}

void spreadStackedObjects(const MapObjectList& objects)
{
    QSet<qint64> taken;
    // Several objects at the origin have never been placed: none of them keeps that spot.
    if (std::ranges::count_if(objects, [](const auto& object) { return object->x == 0 && object->y == 0; })
        > 1)
        taken.insert(0);
    MapObjectList settled;
    MapObjectList stacked;
    for (const MapObjectPtr& object : objects) {
        const qint64 spot = (qint64(object->x) << 32) + object->y;
        // The set grows only if the spot was new, which tells the first object at a spot from
        // later ones.
        const qsizetype known = taken.size();
        taken.insert(spot);
        (taken.size() > known ? settled : stacked).push_back(object);
    }
    if (stacked.empty())
        return;
    // Only the settled objects are obstacles. Of three objects of 50 by 50 at (1, 1), the first
    // stays and the others go to (59, 1) and (117, 1).
    FreeMapSpots spots(settled);
    for (const MapObjectPtr& object : stacked) {
        const QPoint spot = spots.take(mapRectOf(*object).size());
        object->x = spot.x();
        object->y = spot.y();
    }
}

MapObjectList arrangeMapObjects(MapObjectList objects, MapArrangement arrangement)
{
    if (objects.size() < 2)
        return {};
    if (arrangement == MapArrangement::SpreadAcross || arrangement == MapArrangement::SpreadDown)
        return spread(std::move(objects), arrangement == MapArrangement::SpreadAcross);

    MapObjectList changed;
    // The first in the caller's order, not the topmost or leftmost. It matches itself and so is
    // not among the changed.
    const QRect model = mapRectOf(*objects.front());
    for (const MapObjectPtr& object : objects) {
        QRect rect = mapRectOf(*object);
        if (arrangement == MapArrangement::AlignTops)
            rect.moveTop(model.top());
        else if (arrangement == MapArrangement::AlignLefts)
            rect.moveLeft(model.left());
        else
            rect.setSize(model.size());
        place(object, rect, changed);
    }
    return changed;
}

MapObjectList shiftMapObjects(const MapObjectList& objects, QPoint offset)
{
    // Each object can only pull the offset closer to zero, so the limits of earlier ones still
    // hold. Objects at x = 5 and 40 shifted by -20 both move by -5. The limit is on positions, not
    // on far edges.
    for (const MapObjectPtr& object : objects) {
        offset = {std::clamp(offset.x(), -object->x, lastMapUnit - object->x),
                  std::clamp(offset.y(), -object->y, lastMapUnit - object->y)};
    }
    MapObjectList changed;
    for (const MapObjectPtr& object : objects)
        place(object, mapRectOf(*object).translated(offset), changed);
    return changed;
}

} // namespace talmira
