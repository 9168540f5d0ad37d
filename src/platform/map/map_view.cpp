/*
 * Shows one map and turns the mouse into selecting, dragging, band selection, panning and zooming.
 * A press starts a gesture, kept in m_gesture; moving far enough turns it into a drag or a band,
 * and the release completes it as a click or a drop. Gestures end through endGesture, which resets
 * the state they share. Clicks and drops are reported through the signals of MapControl, after the
 * view's own work, because a receiver may replace the map.
 */
#include "platform/map/map_view.h"

#include "platform/map/map_colors.h"
#include "platform/map/map_control.h"
#include "platform/map/map_geometry.h"
#include "platform/map/map_texts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolTip>

namespace talmira {

MapView::MapView(MapControl& control, QWidget* parent) : QGraphicsView(parent), m_control(control)
{
    setScene(&m_scene);
    setFrameShape(NoFrame);
    setBackgroundBrush(MapInk::floor);
    setRenderHints(QPainter::Antialiasing); // Smooth pixmaps would turn off the fast way to copy them.
    setOptimizationFlag(DontSavePainterState);
    // setZoom keeps its anchor in place by itself.
    setTransformationAnchor(NoAnchor);
    setInteractive(false); // The gestures are ours: Qt's selection has no order.
    // Hovering needs the moves made with no button down.
    viewport()->setMouseTracking(true);
}

MapView::~MapView()
{
    // The drag refers to this view, so it goes while the view is whole. The scene is a member,
    // destroyed before the base class, which must have let go of it by then.
    m_drag.reset();
    setScene(nullptr);
}

void MapView::setMap(MapObjectPtr map)
{
    endGesture();
    // A map with the same key, even as another object, keeps the selection, the zoom and the
    // scroll position.
    const bool same = m_map && m_map->key() == map->key();
    std::vector<MapKey> selected;
    // Loading replaces the items, so the selection is remembered by key. The active one is listed
    // a second time at the end, so that it is also the last to be selected again.
    if (same && m_selection.active()) {
        for (const MapItem* item : m_selection.items())
            selected.push_back(item->object()->key());
        selected.push_back(m_selection.active()->object()->key());
    }
    // These refer to items of the old contents, so they are emptied before the scene loads.
    m_selection.clear();
    m_hovered = nullptr;
    m_dropMark = {};

    // Only on loading: arranging may leave objects one upon another, and they must stay where it put them.
    if (map != m_map && map->kind != MapKind::Leg && map->kind != MapKind::Container)
        spreadStackedObjects(map->children);
    m_map = std::move(map);
    m_scene.load(*m_map);
    // Keys that the map no longer has are passed over.
    for (const MapKey key : selected)
        select(key);
    if (!same) {
        setAlignment(m_map->kind == MapKind::Leg ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        setZoom(isOutdoors() ? 1.5 : 1, {});
        for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
            bar->setValue(bar->minimum());
    }
    viewport()->update();
}

// Adds to the selection instead of replacing it. False when the map has no such object.
bool MapView::select(MapKey key)
{
    MapItem* item = m_scene.find(key);
    if (item)
        m_selection.add(item);
    viewport()->update();
    return item != nullptr;
}

void MapView::clearSelection()
{
    endGesture();
    pick(nullptr);
}

// Hands the movable selected objects to `change`, which answers with those it changed. An empty
// answer ends it with no reload and no signal.
void MapView::reshapeSelection(const std::function<MapObjectList(const MapObjectList&)>& change)
{
    MapObjectList movable;
    for (const MapItem* item : m_selection.items()) {
        if (item->movable)
            movable.push_back(item->object());
    }
    const MapObjectList changed = change(movable);
    if (changed.empty())
        return;
    // Loading the very same pointer skips the spreading of stacked objects and keeps selection,
    // zoom and scroll position.
    setMap(m_map);
    MapControl& control = m_control; // A receiver may close this view.
    for (const MapObjectPtr& object : changed)
        emit control.moved(object);
}

void MapView::pick(MapItem* item)
{
    m_selection.clear();
    if (item)
        m_selection.add(item);
    viewport()->update();
}

// Keeps the scene point under `anchor` where it is, as far as the scroll bars allow. Starting
// unscrolled, the point at pixel 100 at scale 1 moves to pixel 200 at scale 2, so the view scrolls
// by 100. The point must be read before the transform changes.
void MapView::setZoom(double factor, QPoint anchor)
{
    factor = std::clamp(factor, MapControl::smallestScale, MapControl::largestScale);
    const QPointF anchored = mapToScene(anchor);
    setTransform(QTransform::fromScale(factor, factor));
    scrollBy(mapFromScene(anchored) - anchor);
    emit zoomChanged(factor);
}

void MapView::scrollBy(QPoint pixels)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + pixels.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pixels.y());
}

// Moves by 16 pixels when the point is within 16 pixels of an edge or beyond it. Comparing the
// corner before and after tells whether the view moved at all, which it does not at the end of a
// scroll bar.
bool MapView::scrollTowards(QPoint point)
{
    constexpr int edge = 16;
    const auto step = [](int at, int extent) { return at < edge ? -edge : at > extent - edge ? edge : 0; };
    const QPointF before = mapToScene(0, 0);
    scrollBy({step(point.x(), viewport()->width()), step(point.y(), viewport()->height())});
    return mapToScene(0, 0) != before;
}

void MapView::markDropTarget(DropMark mark)
{
    if (std::exchange(m_dropMark, mark) != mark)
        viewport()->update();
}

void MapView::repaintAround(const MapItem* item)
{
    // The extra pixels cover the outline, which is drawn in the foreground around the item.
    if (item)
        viewport()->update(mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(-4, -4, 4, 4));
}

void MapView::hover(MapItem* item)
{
    if (item == m_hovered)
        return;
    // Both the item left and the one entered need it, as the outline passes from one to the other.
    repaintAround(std::exchange(m_hovered, item));
    repaintAround(item);
    if (item)
        emit m_control.entered(item->object());
}

bool MapView::eventFilter(QObject* watched, QEvent* event)
{
    // Esc gives up the gesture, and must not close the screen as well.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && m_gesture != Gesture::None && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // ShortcutOverride only claims the key. Once accepted, Qt delivers it as a KeyPress, and
        // that one ends the gesture.
        if (event->type() == QEvent::KeyPress)
            endGesture();
        event->accept();
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

bool MapView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        hover(nullptr);
    if (event->type() == QEvent::ContextMenu) // The right button has been reported already.
        return true;
    if (event->type() != QEvent::ToolTip)
        return QGraphicsView::viewportEvent(event);

    const auto& help = *static_cast<QHelpEvent*>(event);
    const MapItem* item = m_gesture == Gesture::None ? itemUnder(help.pos()) : nullptr;
    if (item)
        QToolTip::showText(help.globalPos(), mapToolTipOf(*item->object()), viewport(),
                           mapFromScene(item->rect()).boundingRect());
    else
        QToolTip::hideText();
    return true;
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (m_gesture != Gesture::None && event->button() != m_button)
        return endGesture(); // A second button gives up the gesture.
    // Also clears a gesture of the same button whose release never arrived.
    endGesture();
    emit pressed();
    m_button = event->button();
    m_lastPoint = event->pos();
    m_pressedAt = mapToScene(event->pos());
    // Looked up after the signal, whose receiver may have changed the map.
    m_pressed = itemUnder(event->pos());
    m_adding = event->modifiers().testFlag(Qt::ControlModifier);
    // An order above 0 marks a selected item. It is noted now because the selection changes below,
    // and finishClick needs to know how it was before.
    m_wasSelected = m_pressed && m_pressed->order > 0;

    const bool shiftOnBackground = event->modifiers() == Qt::ShiftModifier && !m_pressed;
    if (m_button == Qt::MiddleButton || (m_button == Qt::LeftButton && shiftOnBackground)) {
        m_gesture = Gesture::Pan;
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else if (m_button == Qt::LeftButton || m_button == Qt::RightButton) {
        m_gesture = m_button == Qt::LeftButton ? Gesture::Press : Gesture::RightPress;
        // An unselected item is picked at once, so that a drag takes it along, and a press on the
        // background clears the selection. On a selected item the others stay for now, since a
        // drag moves them all; only a click narrows the selection.
        if (!m_adding && !m_wasSelected)
            pick(m_pressed);
        else if (m_pressed)
            m_selection.add(m_pressed);
        viewport()->update();
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(m_button))
        endGesture(); // The release went elsewhere: to a message box, say.
    // The gesture changes before the branches below, so this same move is already the first of the
    // drag or band.
    if (m_gesture == Gesture::Press
        && (event->pos() - m_lastPoint).manhattanLength() >= QApplication::startDragDistance())
        beginDragOrBand();

    // While panning, m_lastPoint advances so that each move scrolls by its own step. During a
    // press it stays put, to measure the distance from the start.
    if (m_gesture == Gesture::None)
        hover(itemUnder(event->pos()));
    else if (m_gesture == Gesture::Drag)
        m_drag->moveTo(event->globalPosition().toPoint());
    else if (m_gesture == Gesture::Band)
        stretchBand(event->pos());
    else if (m_gesture == Gesture::Pan)
        scrollBy(std::exchange(m_lastPoint, event->pos()) - event->pos());
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != m_button)
        return;
    if (m_gesture == Gesture::Drag)
        finishDrag(*event);
    else if (m_gesture == Gesture::Press || m_gesture == Gesture::RightPress)
        finishClick();
    else
        endGesture();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const MapItem* item = itemUnder(event->pos());
    // Whoever clicks an object and at once takes it again may well mean to drag it.
    mousePressEvent(event);
    // Set after the press, which may pass through endGesture and clear it.
    m_double = item && event->button() == Qt::LeftButton && !m_adding;
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch reports 120, so one notch multiplies the scale by about 1.19 and four
    // double it.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        setZoom(zoom() * std::pow(2, event->angleDelta().y() / 480.0), event->position().toPoint());
    else
        QGraphicsView::wheelEvent(event);
}

void MapView::beginDragOrBand()
{
    hover(nullptr);
    qApp->installEventFilter(this); // For Esc: the focus follows any window that a drag brings forward.
    if (m_pressed) {
        m_gesture = Gesture::Drag;
        m_drag = std::make_unique<MapDrag>(*this, m_control, m_selection.items(), m_pressedAt);
        viewport()->setCursor(Qt::ClosedHandCursor);
        viewport()->update();
    } else {
        m_gesture = Gesture::Band;
        // Empty unless Ctrl was held, because a plain press on the background has already cleared
        // the selection.
        m_beforeBand = m_selection.items();
    }
}

void MapView::stretchBand(QPoint point)
{
    // Scrolls first, so that the band reaches the scene point that is under the pointer
    // afterwards.
    scrollTowards(point);
    // The added 0.1 keeps the band from having no area when the pointer moves straight along one
    // axis.
    m_band = QRectF(m_pressedAt, mapToScene(point)).normalized().adjusted(0, 0, 0.1, 0.1);
    // Rebuilt at each move from the earlier selection and the band's items, so a shrinking band
    // lets go of what it no longer covers.
    pick(nullptr);
    for (const auto& items : {m_beforeBand, m_scene.itemsInBand(m_band)}) {
        for (MapItem* item : items)
            m_selection.add(item);
    }
}

// The signals go last in these two: whoever takes one may load another map into this view.

void MapView::finishClick()
{
    // Copied first, because endGesture resets these members.
    MapItem* item = m_pressed;
    const bool right = m_gesture == Gesture::RightPress;
    const bool twice = m_double;
    endGesture();
    // Only an item selected before the press is left to settle: with Ctrl it leaves the selection,
    // otherwise it stays as the only one.
    if (!right && m_wasSelected)
        m_adding ? m_selection.remove(item) : pick(item);
    viewport()->update();

    // On the background, a right click reports the map itself and a left click reports null.
    const MapObjectPtr object = item ? item->object() : right ? m_map : nullptr;
    if (right)
        emit m_control.rightClicked(object, m_selection.isAmongSeveral(item));
    else if (twice)
        emit m_control.doubleClicked(object);
    else
        emit m_control.clicked(object, m_selection.isAmongSeveral(item));
}

void MapView::finishDrag(const QMouseEvent& event)
{
    // Asked before endGesture, which destroys the drag.
    const MapDrag::Target target = m_drag->targetAt(event.globalPosition().toPoint());
    endGesture();
    if (!target.view)
        return;
    // A drop on an object or in another view is only reported, while one on this map's background
    // moves the objects here.
    if (target.item || target.view != this) {
        const MapObjectPtr destination = target.item ? target.item->object() : target.view->map();
        emit m_control.dropped(m_selection.objects(), destination, event.modifiers());
        return;
    }
    // The distance from press to release, rounded to whole map units. endGesture leaves
    // m_pressedAt as it was.
    const QPoint offset = ((mapToScene(event.pos()) - m_pressedAt) / pixelsPerMapUnit).toPoint();
    reshapeSelection([&](const MapObjectList& objects) { return shiftMapObjects(objects, offset); });
}

// Does nothing when no gesture is under way, so it can be called at any point. Removing the event
// filter is harmless for gestures that never installed it.
void MapView::endGesture()
{
    if (m_gesture == Gesture::None)
        return;
    qApp->removeEventFilter(this);
    m_gesture = Gesture::None;
    m_drag.reset();
    m_pressed = nullptr;
    m_double = false;
    m_band = {};
    m_beforeBand.clear();
    viewport()->unsetCursor();
    viewport()->update();
}

bool MapView::isOutdoors() const
{
    return m_map && (m_map->kind == MapKind::System || m_map->kind == MapKind::Company);
}

void MapView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    QGraphicsView::drawBackground(painter, exposed);
    if (!isOutdoors())
        return;
    // A quarter of the width, but no more than half the height: a viewport of 800 by 300 gives
    // 150, not 200.
    const QSize size(viewport()->width(), std::min(viewport()->width() / 4, viewport()->height() / 2));
    // Rendered again only when the viewport's size or pixel ratio changes, as drawing the SVG at
    // each repaint would be slow.
    if (m_landscape.size() != size * devicePixelRatio() && !size.isEmpty()) {
        m_landscape = QPixmap(size * devicePixelRatio());
        m_landscape.fill(MapInk::floor);
        QPainter canvas(&m_landscape);
        QSvgRenderer(QString(":/map/landscape.svg")).render(&canvas);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap({QPoint(0, viewport()->height() - size.height()), size}, m_landscape);
    painter->restore();
}

void MapView::drawForeground(QPainter* painter, const QRectF& exposed)
{
    // Items paint without their state being saved, so nothing is assumed about what they left in
    // the painter.
    painter->setOpacity(1);
    painter->setWorldTransform(viewportTransform());
    if (m_hovered && m_hovered->order == 0)
        outlineMapItem(*painter, *m_hovered, withAlpha(MapInk::accent, 110), m_hovered->isRound() ? 3 : 1.2,
                       8);
    if (m_gesture != Gesture::Drag)
        m_selection.paint(*painter, exposed);
    if (m_dropMark.item)
        outlineMapItem(*painter, *m_dropMark.item, MapInk::dropTarget, 3, 40);

    // From here on in viewport pixels, so line widths and text do not grow with the zoom.
    painter->setWorldTransform(QTransform());
    if (!m_band.isNull()) {
        painter->setPen(MapInk::accent);
        painter->setBrush(withAlpha(MapInk::accent, 22));
        // Half a pixel centres the thin outline on whole pixels.
        painter->drawRect(QRectF(mapFromScene(m_band).boundingRect()).translated(0.5, 0.5));
    }
    if (m_dropMark.wholeMap) {
        painter->setPen(QPen(MapInk::dropTarget, 6));
        painter->setBrush(withAlpha(MapInk::dropTarget, 14));
        painter->drawRect(viewport()->rect());
    }
    if (m_map && m_map->children.empty()) {
        painter->setFont(font());
        painter->setPen(MapInk::faintText);
        painter->drawText(viewport()->rect(), Qt::AlignCenter, "Este mapa está vacío.");
    }
}

void MapView::scrollContentsBy(int dx, int dy)
{
    // The base class may shift pixels already drawn and repaint just the uncovered strip, which
    // would drag fixed decorations along.
    QGraphicsView::scrollContentsBy(dx, dy);
    if (m_dropMark.wholeMap || isOutdoors()) // That frame and the landscape stay with the viewport.
        viewport()->update();
}

} // namespace talmira
