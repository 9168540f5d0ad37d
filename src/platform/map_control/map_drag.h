#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace talmira {

class MapItem;
class MapView;

/// A drag in progress. The items stay where they are, dimmed, while a picture of them follows the pointer
/// over every map window; so there is nothing to undo when the drag ends as a drop.
class MapDrag {
public:
    struct Target {
        MapView* view = nullptr; ///< None outside the map windows.
        MapItem* item = nullptr; ///< None on the background.
    };

    /// `surface` is the widget that holds the map windows; `grip` the point of the scene that was taken.
    MapDrag(MapView& source, QWidget& surface, std::vector<MapItem*> items, QPointF grip);
    ~MapDrag();

    /// Takes a point of the screen.
    void moveTo(QPoint pointer);
    Target targetAt(QPoint pointer) const;

private:
    QWidget* widgetAt(QPoint pointer) const;
    void scrollAtEdge();

    MapView& m_source;
    QWidget& m_surface;
    std::vector<MapItem*> m_items;
    std::vector<double> m_opacities;
    QPointer<QLabel> m_ghost;
    QPoint m_ghostOffset;
    QPoint m_pointer;
    QPointer<MapView> m_marked;
    QTimer m_scrolling;
};

} // namespace talmira
