#pragma once

#include "platform/map_control/map_drag.h"
#include "platform/map_control/map_scene.h"
#include "platform/map_control/map_selection.h"

#include <QGraphicsView>

namespace talmira {

class MapControl;

/// Shows one map and turns the mouse into the signals of its `MapControl`.
class MapView : public QGraphicsView {
    Q_OBJECT

public:
    struct DropMark {
        MapItem* item = nullptr;
        bool wholeMap = false;

        bool operator==(const DropMark&) const = default;
    };

    MapView(MapControl& control, QWidget* parent);
    ~MapView() override;

    const MapObjectPtr& map() const { return m_map; }
    /// Another load of the same map keeps the scale, the scroll position and what is left of the selection.
    void setMap(MapObjectPtr map);
    MapScene& mapScene() { return m_scene; }
    const MapSelection& selection() const { return m_selection; }

    /// The object that the keys work on, marked while the view has the focus; none on the background.
    MapItem* current() const { return m_current; }
    bool select(MapKey key);
    void clearSelection();
    /// Lets `change` move or resize the movable objects of the selection, shows the result, and reports those
    /// that it returns as moved.
    void reshapeSelection(const std::function<MapObjectList(const MapObjectList&)>& change);

    double zoom() const { return transform().m11(); }
    /// Keeps what is at `anchor` of the viewport in its place.
    void setZoom(double factor, QPoint anchor);

    void markDropTarget(DropMark mark);
    /// Scrolls a step if a point of the viewport is at its edge; false if nothing moved.
    bool scrollTowards(QPoint point);

signals:
    void pressed();
    void zoomChanged(double factor);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

private:
    enum class Gesture { None, Press, RightPress, Drag, Band, Pan };

    MapItem* itemUnder(QPoint point) const { return m_scene.mapItemAt(mapToScene(point)); }
    /// True for the maps above the wineries, which have few objects and a landscape behind them.
    bool isOutdoors() const;
    void pick(MapItem* item);
    void hover(MapItem* item);
    void repaintAround(const MapItem* item);
    void scrollBy(QPoint pixels);
    void beginDragOrBand();
    void stretchBand(QPoint point);
    void finishClick();
    void finishDrag(const QMouseEvent& event);
    void endGesture();
    void setCurrent(MapItem* item);
    MapItem* nextCurrent(int key) const;
    void clickCurrent(Qt::KeyboardModifiers modifiers);
    void openCurrent();
    void showMenuOfCurrent(bool ofMap);
    void takeOrDrop();
    void paintTaken(QPainter& painter);
    void paintCurrentFrame(QPainter& painter);

    MapControl& m_control;
    MapObjectPtr m_map;
    MapScene m_scene;
    MapSelection m_selection;
    MapItem* m_hovered = nullptr;
    MapItem* m_current = nullptr;
    std::vector<MapItem*> m_taken; ///< By F6, to be dropped where it is pressed again.
    DropMark m_dropMark;
    QPixmap m_landscape;
    /// The current object's frame as last drawn, and what it was drawn for.
    struct FrameKey {
        const MapItem* item = nullptr;
        QRectF inView;
        bool round = false;
        qreal ratio = 0;
        bool operator==(const FrameKey&) const = default;
    };
    FrameKey m_frameKey;
    QPixmap m_frame;

    Gesture m_gesture = Gesture::None;
    Qt::MouseButton m_button = Qt::NoButton;
    QPoint m_lastPoint;
    QPointF m_pressedAt; ///< In the scene, which may scroll under the gesture.
    MapItem* m_pressed = nullptr;
    bool m_adding = false; ///< Ctrl was down.
    bool m_wasSelected = false;
    bool m_double = false; ///< The press was the second of a double click.
    QRectF m_band;
    std::vector<MapItem*> m_beforeBand;
    std::unique_ptr<MapDrag> m_drag;
};

} // namespace talmira
