/*
 * Shows one map in a graphics view and turns mouse and keyboard input into signals of the
 * `MapControl`. A press starts a gesture, moves may turn it into a drag, a band or a pan, and the
 * release, Esc or a second button leads to `endGesture()`, which clears what the gesture held.
 * `setMap()` reloads the scene, and as selection, cursor and taken objects are pointers to its
 * items, it carries them over by key. Receivers of the signals may load another map or close the
 * view, so handlers copy what they need and emit late. Marks are painted over the items in
 * `drawForeground()`.
 */
#include "platform/map_control/map_view.h"

#include "platform/map_control/map_colors.h"
#include "platform/map_control/map_control.h"
#include "platform/map_control/map_geometry.h"
#include "platform/map_control/map_texts.h"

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
    // `setZoom()` and `scrollBy()` decide what stays in place, so Qt must not scroll on its own
    // when the scale changes.
    setTransformationAnchor(NoAnchor);
    setInteractive(false); // The gestures are ours: Qt's selection has no order.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and `hover()` would not follow a
    // free pointer.
    viewport()->setMouseTracking(true);
}

MapView::~MapView()
{
    // The drag was built with a reference to this view, so it goes while the view is still whole.
    m_drag.reset();
    // The scene is a member and dies before the `QGraphicsView` base, which therefore lets go of
    // it here.
    setScene(nullptr);
}

// `map` must not be null. It may be the very map already shown, as `reshapeSelection()` passes it
// after a change: then nothing is spread apart, and scale and scroll position stay.
void MapView::setMap(MapObjectPtr map)
{
    // A gesture holds pointers to items, so it ends before the scene is loaded again.
    endGesture();
    const bool same = m_map && m_map->key() == map->key();
    std::vector<MapKey> selected;
    if (same && m_selection.active()) {
        for (const MapItem* item : m_selection.items())
            selected.push_back(item->object()->key());
        // The active object's key goes in a second time, at the end, so that it is the last one
        // that `select()` adds below.
        selected.push_back(m_selection.active()->object()->key());
    }
    const std::optional<MapKey> current =
        same && m_current ? std::optional(m_current->object()->key()) : std::nullopt;
    std::vector<MapKey> taken;
    if (same) {
        for (const MapItem* item : m_taken)
            taken.push_back(item->object()->key());
    }
    // Every pointer to an item is dropped before the load and looked up again by key after it.
    // What is no longer on the map simply falls out.
    m_taken.clear();
    m_selection.clear();
    m_hovered = nullptr;
    m_current = nullptr;
    m_dropMark = {};

    // Only on loading: arranging may leave objects one upon another, and they must stay where it put them.
    if (map != m_map && map->kind != MapKind::Leg && map->kind != MapKind::Container)
        spreadStackedObjects(map->children);
    m_map = std::move(map);
    m_scene.load(*m_map);
    for (const MapKey key : selected)
        select(key);
    if (current)
        m_current = m_scene.find(*current);
    for (const MapKey key : taken) {
        if (MapItem* item = m_scene.find(key))
            m_taken.push_back(item);
    }
    // `m_map` is already the new map here, which `isOutdoors()` relies on. The scroll bars are set
    // after the zoom, as the zoom changes their range and scrolls.
    if (!same) {
        setAlignment(m_map->kind == MapKind::Leg ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        setZoom(isOutdoors() ? 1.5 : 1, {});
        for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
            bar->setValue(bar->minimum());
    }
    viewport()->update();
}

// Adds to the selection without clearing it, so several calls build up a selection of several.
// False if the map has no such object, and then the selection stays as it was.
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
    // A band left running would put its objects back at the next move of the mouse.
    endGesture();
    pick(nullptr);
}

// `change` gets a list even if nothing selected is movable, and an empty answer means that nothing
// changed: no reload and no signal. Otherwise the same map is loaded again, which shows the new
// places and keeps the selection.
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
    setMap(m_map);
    MapControl& control = m_control; // A receiver may close this view.
    for (const MapObjectPtr& object : changed)
        emit control.moved(object);
}

// Makes `item` the whole selection; null leaves nothing selected.
void MapView::pick(MapItem* item)
{
    m_selection.clear();
    if (item)
        m_selection.add(item);
    viewport()->update();
}

// Notes which scene point lies under `anchor`, scales, then scrolls by as much as that point has
// moved. From scale 1 to 2 with the view at the scene's origin, the point under (100, 100) lands
// at (200, 200), and scrolling by (100, 100) brings it back. The scroll bars' range can cut this
// short.
void MapView::setZoom(double factor, QPoint anchor)
{
    factor = std::clamp(factor, MapControl::smallestScale, MapControl::largestScale);
    const QPointF anchored = mapToScene(anchor);
    setTransform(QTransform::fromScale(factor, factor));
    scrollBy(mapFromScene(anchored) - anchor);
    emit zoomChanged(factor);
}

// Positive numbers move the view right and down over the map. The scroll bars hold their values
// within their range, so a step past the end stops there.
void MapView::scrollBy(QPoint pixels)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + pixels.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pixels.y());
}

bool MapView::scrollTowards(QPoint point)
{
    constexpr int edge = 16;
    // In a viewport 800 wide, x = 5 gives -16, x = 790 gives 16 and x = 784 still gives 0. A point
    // outside the viewport counts as at its edge.
    const auto step = [](int at, int extent) { return at < edge ? -edge : at > extent - edge ? edge : 0; };
    // The scene point at the corner is compared before and after, as a scroll bar at its end takes
    // the step without moving.
    const QPointF before = mapToScene(0, 0);
    scrollBy({step(point.x(), viewport()->width()), step(point.y(), viewport()->height())});
    return mapToScene(0, 0) != before;
}

void MapView::markDropTarget(DropMark mark)
{
    // Stores the new mark and compares the old one with it, so that calls that change nothing cost
    // no repaint.
    if (std::exchange(m_dropMark, mark) != mark)
        viewport()->update();
}

void MapView::repaintAround(const MapItem* item)
{
    // The outline of a hovered object reaches past the object itself, hence 4 pixels more on each
    // side.
    if (item)
        viewport()->update(mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(-4, -4, 4, 4));
}

void MapView::hover(MapItem* item)
{
    if (item == m_hovered)
        return;
    // The old object is repainted to lose its outline, the new one to get it. Either may be null.
    repaintAround(std::exchange(m_hovered, item));
    repaintAround(item);
    if (item)
        emit m_control.entered(item->object());
}

bool MapView::event(QEvent* event)
{
    // Esc gives up what F6 took, rather than closing the screen.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // Qt first offers a key as a `ShortcutOverride`; accepting that keeps an Esc shortcut
    // elsewhere from taking it, and the key then comes as a `KeyPress`.
    if (key && !m_taken.empty() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Cleared only at the `KeyPress`. Were it cleared at the override, `m_taken` would be
        // empty when the press arrives, and Esc would go on to close the screen after all.
        if (event->type() == QEvent::KeyPress) {
            m_taken.clear();
            viewport()->update();
        }
        event->accept();
        return true;
    }
    return QGraphicsView::event(event);
}

// Runs only between `beginDragOrBand()` and `endGesture()`, while this view is installed on the
// application. It sees the keys of every window in that time, so it takes nothing but Esc.
bool MapView::eventFilter(QObject* watched, QEvent* event)
{
    // Esc gives up the gesture, and must not close the screen as well.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && m_gesture != Gesture::None && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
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
    // No tips during a gesture, where they would cover the place aimed at.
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
    // A gesture still open here with the same button has lost its release, so the press starts
    // afresh.
    endGesture();
    emit pressed();
    m_button = event->button();
    m_lastPoint = event->pos();
    // Kept in scene coordinates, so the start stays on the same spot of the map when the view
    // scrolls during a drag or band.
    m_pressedAt = mapToScene(event->pos());
    m_pressed = itemUnder(event->pos());
    m_adding = event->modifiers().testFlag(Qt::ControlModifier);
    // Must be read before the selection changes below; `finishClick()` needs to know how things
    // stood before the press.
    m_wasSelected = m_pressed && m_pressed->order > 0;

    const bool shiftOnBackground = event->modifiers() == Qt::ShiftModifier && !m_pressed;
    if (m_button == Qt::MiddleButton || (m_button == Qt::LeftButton && shiftOnBackground)) {
        m_gesture = Gesture::Pan;
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else if (m_button == Qt::LeftButton || m_button == Qt::RightButton) {
        m_gesture = m_button == Qt::LeftButton ? Gesture::Press : Gesture::RightPress;
        m_current = m_pressed;
        // A plain press on an unselected object, or on the background, replaces the selection at
        // once. On a selected object the others stay, as the press may begin a drag of them all;
        // if it was only a click, `finishClick()` narrows the selection. Ctrl on the background
        // changes nothing.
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
    // Until the gesture turns into another, `m_lastPoint` is still where the press was. The
    // distance adds both axes: 6 across and 4 down make 10. A right press never becomes a drag.
    if (m_gesture == Gesture::Press
        && (event->pos() - m_lastPoint).manhattanLength() >= QApplication::startDragDistance())
        beginDragOrBand();

    // Reads the gesture afresh, so the move that starts a drag or band also carries it out. When
    // panning, a move from x = 100 to 110 scrolls by -10, and the map follows the pointer.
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
    // A band has already selected its objects while it was stretched, and a pan has already
    // scrolled, so for them nothing is left but to end.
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
    // Set after the press is handled, as ending an earlier gesture there clears it and `m_adding`
    // is only known then. On the background, or with Ctrl, the second click counts as a single
    // one.
    m_double = item && event->button() == Qt::LeftButton && !m_adding;
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // 480 units double the scale, so the usual notch of 120 multiplies it by about 1.19, and
    // turning back divides by the same.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        setZoom(zoom() * std::pow(2, event->angleDelta().y() / 480.0), event->position().toPoint());
    else
        QGraphicsView::wheelEvent(event);
}

// The keys do what the mouse does on the current object, and send the same signals.

void MapView::keyPressEvent(QKeyEvent* event)
{
    // Arrows and Enter on the number pad carry this modifier and should work like the others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const int key = event->key();
    if (m_gesture != Gesture::None)
        return event->accept();

    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain && !ctrl)
            break;
        // If nothing lies that way, cursor and selection stay. With Ctrl only the cursor moves, so
        // that Ctrl+Space can then add or remove single objects.
        if (MapItem* next = nextCurrent(key)) {
            setCurrent(next);
            if (plain)
                pick(next);
        }
        return event->accept();
    case Qt::Key_Space:
        if (!plain && !ctrl)
            break;
        clickCurrent(modifiers);
        return event->accept();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!plain)
            break;
        openCurrent();
        return event->accept();
    case Qt::Key_Menu:
        if (!plain && !ctrl)
            break;
        showMenuOfCurrent(ctrl);
        return event->accept();
    // Shift is required and Ctrl may join it, for the menu of the map; with any other modifier the
    // key goes to the base class.
    case Qt::Key_F10:
        if (!modifiers.testFlag(Qt::ShiftModifier)
            || (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)))
            break;
        showMenuOfCurrent(modifiers.testFlag(Qt::ControlModifier));
        return event->accept();
    case Qt::Key_F6:
        if (!plain)
            break;
        takeOrDrop();
        return event->accept();
    case Qt::Key_Backspace:
        // With a single map there is none to go back to. The removal is queued so that it runs
        // after this handler has returned, and it captures the control and the key rather than
        // this view, which goes with its window.
        if (!plain || m_control.maps().size() < 2)
            break;
        // As the tab's button does: the window closes, and the one used before it comes forward.
        QMetaObject::invokeMethod(
            &m_control, [&control = m_control, key = m_map->key()] { control.remove(key); },
            Qt::QueuedConnection);
        return event->accept();
    default:
        break;
    }
    QGraphicsView::keyPressEvent(event);
}

void MapView::focusInEvent(QFocusEvent* event)
{
    QGraphicsView::focusInEvent(event);
    // The cursor stays where it was if there is one. Otherwise it goes to the active object of the
    // selection or else to the first reachable one, and an empty map leaves it null.
    if (!m_current) {
        const std::vector<MapItem*> reachable = m_scene.reachableItems();
        m_current = m_selection.active() ? m_selection.active()
                    : reachable.empty()  ? nullptr
                                         : reachable.front();
    }
    viewport()->update();
}

void MapView::focusOutEvent(QFocusEvent* event)
{
    QGraphicsView::focusOutEvent(event);
    viewport()->update();
}

void MapView::setCurrent(MapItem* item)
{
    m_current = item;
    viewport()->update();
    if (!item)
        return;
    ensureVisible(item->sceneBoundingRect(), 24, 24);
    // The tip that the pointer would show, for who has no pointer there, with what the keys do.
    const QString keysHint = QString("<p style='white-space:pre; color:%1'>Intro: doble clic · Mayús+F10: su "
                                     "menú · F6: llevarlo a otro objeto</p>")
                                 .arg(MapInk::faintText.name());
    // Measured after `ensureVisible()`, which may have scrolled the object to another place in the
    // view.
    const QRect shown = mapFromScene(item->rect()).boundingRect();
    QToolTip::showText(viewport()->mapToGlobal(QPoint(shown.right() + 8, shown.top())),
                       mapToolTipOf(*item->object()) + keysHint, viewport(), shown);
}

// Null if the map has nothing to reach or nothing lies that way. Without a current object, an
// arrow goes to the first one.
MapItem* MapView::nextCurrent(int key) const
{
    const std::vector<MapItem*> reachable = m_scene.reachableItems();
    if (reachable.empty())
        return nullptr;
    if (key == Qt::Key_Home)
        return reachable.front();
    if (key == Qt::Key_End || !m_current)
        return key == Qt::Key_End ? reachable.back() : reachable.front();

    // The nearest whose middle lies that way, and no more than twice as far aside as ahead, where a step
    // aside counts twice.
    const auto middleOf = [](const MapItem* item) { return item->mapToScene(item->grip().center()); };
    const QPointF from = middleOf(m_current);
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    // Makes "ahead" positive for all four arrows, as x grows to the right and y downwards.
    const double sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    MapItem* nearest = nullptr;
    double least = std::numeric_limits<double>::max();
    for (MapItem* item : reachable) {
        const QPointF offset = middleOf(item) - from;
        const double ahead = sign * (across ? offset.x() : offset.y());
        const double aside = std::abs(across ? offset.y() : offset.x());
        // 40 ahead and 90 aside is left out, as 90 is more than 80. 100 ahead and 50 aside counts
        // as 200, so an object 150 straight ahead wins over it. On a tie the first one found
        // stays.
        if (item == m_current || ahead < 1 || aside > 2 * ahead)
            continue;
        if (const double distance = ahead + 2 * aside; distance < least) {
            least = distance;
            nearest = item;
        }
    }
    return nearest;
}

void MapView::clickCurrent(Qt::KeyboardModifiers modifiers)
{
    MapItem* item = m_current;
    if (!item)
        return;
    // With Ctrl the object is added or removed, otherwise it becomes the only one selected. The
    // signal carries it even if it was just removed.
    if (modifiers.testFlag(Qt::ControlModifier))
        item->order > 0 ? m_selection.remove(item) : m_selection.add(item);
    else
        pick(item);
    viewport()->update();
    emit m_control.clicked(item->object(), m_selection.isAmongSeveral(item));
}

void MapView::openCurrent()
{
    MapItem* item = m_current;
    if (!item)
        return;
    pick(item);
    // Holds the object by itself, as the item may be gone once the receivers of `clicked` have
    // returned.
    const MapObjectPtr object = item->object();
    MapControl& control = m_control; // A receiver may close this view.
    emit control.clicked(object, false);
    emit control.doubleClicked(object);
}

void MapView::showMenuOfCurrent(bool ofMap)
{
    MapItem* item = ofMap ? nullptr : m_current;
    // A current object that is already selected keeps the others selected, so the menu can be for
    // them all. For the map's own menu the item is null, which clears both the selection and the
    // cursor.
    if (!item || item->order == 0)
        pick(item);
    m_current = item;
    viewport()->update();

    // Beside the object, or at the map's corner, as the pointer may be anywhere.
    QPoint place = viewport()->rect().topLeft() + QPoint(24, 24);
    if (item) {
        ensureVisible(item->sceneBoundingRect(), 24, 24);
        // Cut to the visible part, so the menu of an object larger than the view still opens
        // beside what is seen. It opens half way down the object but at most 24 pixels: 5 for a
        // height of 10, 24 for one of 200.
        const QRect shown = mapFromScene(item->rect()).boundingRect() & viewport()->rect();
        place = QPoint(shown.right() + 4, shown.top() + std::min(shown.height() / 2, 24));
    }
    const MapObjectPtr object = item ? item->object() : m_map;
    MapControl& control = m_control;
    // Holds only while the signal is being delivered and is emptied right after, so a receiver has
    // to read it before it returns.
    control.m_keyedMenuPlace = viewport()->mapToGlobal(place);
    emit control.rightClicked(object, m_selection.isAmongSeveral(item));
    control.m_keyedMenuPlace.reset();
}

// F6 takes the selection as a press on it does, and F6 on another object drops it there as a release does.
void MapView::takeOrDrop()
{
    MapItem* item = m_current;
    if (m_taken.empty()) {
        if (!item)
            return;
        if (item->order == 0)
            pick(item);
        m_taken = m_selection.items();
        viewport()->update();
        return;
    }
    // Emptied before the signal, so that whatever the receivers do finds nothing taken any more.
    // Without a current object this F6 only gives up what was taken.
    const std::vector<MapItem*> taken = std::exchange(m_taken, {});
    viewport()->update();
    if (!item || std::ranges::find(taken, item) != taken.end())
        return; // F6 on what was taken gives it up.
    MapObjectList objects;
    for (const MapItem* one : taken)
        objects.push_back(one->object());
    emit m_control.dropped(objects, item->object(), {});
}

void MapView::paintTaken(QPainter& painter)
{
    for (const MapItem* item : m_taken)
        outlineMapItem(painter, *item, MapInk::dropTarget, 2.5, 30);
    // The hint is laid out in pixels of the viewport, whatever the scale or scroll position; the
    // transform is put back at the end.
    const QTransform transform = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    const QString hint = "F6 sobre el destino suelta lo marcado; Esc lo deja.";
    painter.setFont(font());
    const QRect text = painter.fontMetrics().boundingRect(hint).adjusted(-10, -5, 10, 5);
    const QRect box(viewport()->rect().bottomLeft() + QPoint(12, -12 - text.height()), text.size());
    painter.setPen(MapInk::dropTarget);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 6, 6);
    painter.drawText(box, Qt::AlignCenter, hint);
    painter.setWorldTransform(transform);
}

void MapView::beginDragOrBand()
{
    // Moves during a gesture no longer update the hovered object, so its outline would stay
    // behind.
    hover(nullptr);
    qApp->installEventFilter(this); // For Esc: the focus follows any window that a drag brings forward.
    if (m_pressed) {
        m_gesture = Gesture::Drag;
        m_drag = std::make_unique<MapDrag>(*this, m_control, m_selection.items(), m_pressedAt);
        viewport()->setCursor(Qt::ClosedHandCursor);
        viewport()->update();
    } else {
        m_gesture = Gesture::Band;
        // A plain press on the background has cleared the selection, so this holds something only
        // if Ctrl was down.
        m_beforeBand = m_selection.items();
    }
}

void MapView::stretchBand(QPoint point)
{
    // Scrolls first, so that the band's far corner is worked out from where the map now lies.
    scrollTowards(point);
    // The extra 0.1 gives a band drawn straight across some area: from (10, 10) to (60, 10) it is
    // 50.1 by 0.1.
    m_band = QRectF(m_pressedAt, mapToScene(point)).normalized().adjusted(0, 0, 0.1, 0.1);
    // The selection is built anew at each move, so objects that the band has left drop out, while
    // those selected before it stay.
    pick(nullptr);
    for (const auto& items : {m_beforeBand, m_scene.itemsInBand(m_band)}) {
        for (MapItem* item : items)
            m_selection.add(item);
    }
}

// The signals go last in these two: whoever takes one may load another map into this view.

void MapView::finishClick()
{
    // These three are copied because `endGesture()` resets them; `m_wasSelected` and `m_adding`
    // outlast it.
    MapItem* item = m_pressed;
    const bool right = m_gesture == Gesture::RightPress;
    const bool twice = m_double;
    endGesture();
    // The press left an already selected object as it was, in case of a drag. Now Ctrl takes it
    // out, and a plain click leaves it alone selected. A right click keeps the whole selection for
    // its menu.
    if (!right && m_wasSelected)
        m_adding ? m_selection.remove(item) : pick(item);
    viewport()->update();

    // A right click on the background stands for the map itself. A left click there reports a null
    // object, which receivers of `clicked` must expect.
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
    // Asked before `endGesture()`, which destroys the drag.
    const MapDrag::Target target = m_drag->targetAt(event.globalPosition().toPoint());
    endGesture();
    if (!target.view)
        return;
    // On an object, or anywhere in another view, it is a drop for the receivers to deal with. On
    // this map's own background the objects are just moved.
    if (target.item || target.view != this) {
        const MapObjectPtr destination = target.item ? target.item->object() : target.view->map();
        emit m_control.dropped(m_selection.objects(), destination, event.modifiers());
        return;
    }
    // Both points are in the scene, so scrolling during the drag is counted in. The result is
    // rounded to whole map units.
    const QPoint offset = ((mapToScene(event.pos()) - m_pressedAt) / pixelsPerMapUnit).toPoint();
    reshapeSelection([&](const MapObjectList& objects) { return shiftMapObjects(objects, offset); });
}

// May be called at any time and does nothing without a gesture. The selection stays as the gesture
// has left it, so Esc during a band keeps what was selected so far.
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
    // Painting may come before the first `setMap()`, when there is no map yet.
    return m_map && (m_map->kind == MapKind::System || m_map->kind == MapKind::Company);
}

void MapView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    QGraphicsView::drawBackground(painter, exposed);
    if (!isOutdoors())
        return;
    // A quarter as high as it is wide, but at most half the view: 1200 by 500 gives 250 rather
    // than 300.
    const QSize size(viewport()->width(), std::min(viewport()->width() / 4, viewport()->height() / 2));
    // Compared in device pixels, so the picture is rendered again when the view is resized or
    // comes to a screen of another density, and otherwise reused.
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

/// The dashed frame of the object with the keyboard's cursor. Dashing a long outline costs more than the rest
/// of the foreground, so the frame is drawn once into a picture and laid down again at each paint.
void MapView::paintCurrentFrame(QPainter& painter)
{
    // Divided by the scale so that the gap looks the same at each zoom: 7 pixels are 3.5 scene
    // units at scale 2.
    const double margin = (m_current->parentItem() ? 3 : 7) / zoom();
    const QRectF around =
        m_current->mapToScene(m_current->grip()).boundingRect().adjusted(-margin, -margin, margin, margin);
    const auto draw = [&](QPainter& on) {
        QPen pen(MapInk::text, 1.5, Qt::DashLine);
        pen.setCosmetic(true);
        on.setPen(pen);
        on.setBrush(Qt::NoBrush);
        m_current->isRound() ? on.drawEllipse(around) : on.drawRoundedRect(around, 12, 12);
    };
    const QTransform toView = viewportTransform();
    const QRectF inView = toView.mapRect(around);
    // Room for the pen, which reaches past the outline on both sides.
    const QRect covered = inView.toAlignedRect().adjusted(-2, -2, 2, 2);
    // Zoomed far in, a frame is mostly outside the view, and a picture of it would be large.
    if (covered.width() > 2 * viewport()->width() || covered.height() > 2 * viewport()->height()) {
        painter.setWorldTransform(toView);
        return draw(painter);
    }
    // The place in the view is part of the key, so scrolling, zooming or moving the object draws
    // the frame anew. The item's pointer is only compared, never followed.
    const FrameKey key{m_current, inView, m_current->isRound(), devicePixelRatioF()};
    if (key != m_frameKey) {
        m_frame = QPixmap(covered.size() * key.ratio);
        m_frame.setDevicePixelRatio(key.ratio);
        m_frame.fill(Qt::transparent);
        QPainter on(&m_frame);
        on.setRenderHints(painter.renderHints());
        // Shifts the view so that the corner of `covered` falls on the picture's origin.
        on.setWorldTransform(toView * QTransform::fromTranslate(-covered.left(), -covered.top()));
        draw(on);
        m_frameKey = key;
    }
    painter.setWorldTransform(QTransform());
    painter.drawPixmap(covered.topLeft(), m_frame);
    painter.setWorldTransform(toView);
}

void MapView::drawForeground(QPainter* painter, const QRectF& exposed)
{
    // `DontSavePainterState` lets items leave their opacity and transform on the painter, so both
    // are set anew.
    painter->setOpacity(1);
    painter->setWorldTransform(viewportTransform());
    if (m_hovered && m_hovered->order == 0)
        outlineMapItem(*painter, *m_hovered, withAlpha(MapInk::accent, 110), m_hovered->isRound() ? 3 : 1.2,
                       8);
    if (m_gesture != Gesture::Drag)
        m_selection.paint(*painter, exposed);
    if (m_dropMark.item)
        outlineMapItem(*painter, *m_dropMark.item, MapInk::dropTarget, 3, 40);
    if (!m_taken.empty())
        paintTaken(*painter);
    if (m_current && hasFocus() && m_gesture != Gesture::Drag)
        paintCurrentFrame(*painter);

    // From here on everything is in pixels of the viewport, so frames and text keep their size at
    // any scale.
    painter->setWorldTransform(QTransform());
    if (!m_band.isNull()) {
        painter->setPen(MapInk::accent);
        painter->setBrush(withAlpha(MapInk::accent, 22));
        // Half a pixel puts the thin line on the middle of the pixels, where antialiasing does not
        // blur it over two rows.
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
        painter->drawText(
            viewport()->rect(), Qt::AlignCenter,
            "Este mapa está vacío.\nSu menú, con el botón derecho o Mayús+F10, agrega objetos.");
    }
}

void MapView::scrollContentsBy(int dx, int dy)
{
    // The base class may shift pixels already painted instead of painting them again, which would
    // drag along whatever is fixed to the viewport.
    QGraphicsView::scrollContentsBy(dx, dy);
    if (m_dropMark.wholeMap || isOutdoors()) // That frame and the landscape stay with the viewport.
        viewport()->update();
}

} // namespace talmira
