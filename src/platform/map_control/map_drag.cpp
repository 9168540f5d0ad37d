/*
 * Shows a drag as a translucent picture that follows the pointer, and finds the view and item
 * beneath it. The constructor pictures and dims the items, moveTo() places the picture and marks
 * the target, and the destructor takes all of that back. Items are held by plain pointer, so they
 * must outlive the drag.
 */
#include "platform/map_control/map_drag.h"

#include "platform/map_control/map_view.h"

#include <QPainter>
#include <QTabBar>

namespace talmira {

namespace {

void paintWithChildren(QPainter& painter, QGraphicsItem& item, const QTransform& toPixmap)
{
    painter.setWorldTransform(item.sceneTransform() * toPixmap);
    item.paint(&painter, nullptr, nullptr);
    for (QGraphicsItem* child : item.childItems())
        paintWithChildren(painter, *child, toPixmap);
}

/// The items as the view shows them in `area` of its viewport.
QPixmap pictureOf(const std::vector<MapItem*>& items, const MapView& view, const QRect& area)
{
    QPixmap pixmap(area.size() * view.devicePixelRatio());
    pixmap.setDevicePixelRatio(view.devicePixelRatio());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(view.renderHints());
    painter.setOpacity(0.75);
    // Scene to viewport, then the area's corner to the origin: with an area at (100, 40), what the
    // viewport shows at (130, 60) is painted at (30, 20).
    const QTransform toPixmap = view.viewportTransform() * QTransform::fromTranslate(-area.x(), -area.y());
    const QRectF shown = view.mapToScene(area).boundingRect();
    for (MapItem* item : items) {
        if (shown.intersects(item->rect()))
            paintWithChildren(painter, *item, toPixmap);
    }
    return pixmap;
}

} // namespace

MapDrag::MapDrag(MapView& source, QWidget& surface, std::vector<MapItem*> items, QPointF grip)
    : m_source(source), m_surface(surface), m_items(std::move(items)), m_ghost(new QLabel(&surface))
{
    QRectF bounds;
    for (const MapItem* item : m_items)
        bounds |= item->sceneBoundingRect();
    // Clipped to the viewport, so that a wide selection does not ask for a huge pixmap. It is
    // empty when every item is out of sight, and the label then has no picture.
    const QRect area = source.mapFromScene(bounds).boundingRect() & source.viewport()->rect();
    if (!area.isEmpty())
        m_ghost->setPixmap(pictureOf(m_items, source, area));
    // childAt() passes over such widgets, so widgetAt() finds what lies under the picture.
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ghost->resize(area.size());
    // With the grip shown at (300, 200) and the corner at (280, 170) this is (-20, -30), which
    // keeps the picture where it was taken hold of.
    m_ghostOffset = area.topLeft() - source.mapFromScene(grip);

    for (MapItem* item : m_items) {
        m_opacities.push_back(item->opacity());
        item->setOpacity(0.35);
    }
    m_scrolling.callOnTimeout([this] { scrollAtEdge(); });
    m_scrolling.start(30);
}

MapDrag::~MapDrag()
{
    delete m_ghost;
    if (m_marked)
        m_marked->markDropTarget({});
    for (size_t index = 0; index < m_items.size(); ++index)
        m_items[index]->setOpacity(m_opacities[index]);
}

QWidget* MapDrag::widgetAt(QPoint pointer) const
{
    return m_surface.childAt(m_surface.mapFromGlobal(pointer));
}

void MapDrag::moveTo(QPoint pointer)
{
    m_pointer = pointer;

    // Passing over a window's tab brings it forward, to be dropped on.
    if (auto* tabs = qobject_cast<QTabBar*>(widgetAt(pointer))) {
        if (const int tab = tabs->tabAt(tabs->mapFromGlobal(pointer)); tab >= 0)
            tabs->setCurrentIndex(tab);
    }
    const Target target = targetAt(pointer);
    // Over an object the picture steps aside, so that the target can be read.
    m_ghost->move(m_surface.mapFromGlobal(pointer) + (target.item ? QPoint(20, 20) : m_ghostOffset));
    m_ghost->show();
    if (m_marked && m_marked != target.view)
        m_marked->markDropTarget({});
    m_marked = target.view;
    // The second value is true only over the background of another view than the source.
    if (target.view)
        target.view->markDropTarget({target.item, !target.item && target.view != &m_source});
}

MapDrag::Target MapDrag::targetAt(QPoint pointer) const
{
    QWidget* widget = widgetAt(pointer);
    // The pointer meets the viewport, whose parent is the view. Other children of a view are
    // turned away below.
    auto* view = widget ? qobject_cast<MapView*>(widget->parentWidget()) : nullptr;
    if (!view || view->viewport() != widget)
        return {};
    // A lot's tag stands for its container; and nothing is dropped on itself or on what it came out of.
    const auto accepts = [&](const MapItem& item) {
        return !item.parentItem() && std::ranges::none_of(m_items, [&](const MapItem* dragged) {
            return dragged == &item || dragged->parentItem() == &item;
        });
    };
    return {view, view->mapScene().mapItemAt(view->mapToScene(widget->mapFromGlobal(pointer)), accepts)};
}

void MapDrag::scrollAtEdge()
{
    // A resting pointer sends no moves, yet scrolling brings other items under it, so the target
    // is looked up again.
    if (m_marked && m_marked->scrollTowards(m_marked->viewport()->mapFromGlobal(m_pointer)))
        moveTo(m_pointer);
}

} // namespace talmira
