#pragma once

#include "platform/map_control/map_geometry.h"

#include <QWidget>

class QMdiArea;

namespace talmira {

class MapWindow;

/// Shows maps, each in a window of its own, one of them active. It draws the objects that it is given and
/// never reads the database. Windows are found by their map's kind and code, so any object with those will
/// do.
///
/// A click selects, Ctrl adds or takes away, and a drag from the background draws a rubber band. The middle
/// button, or Shift on the background, pans; Ctrl and the wheel zoom. A drag reaches a covered window by
/// passing over its tab, and Esc gives it up.
///
/// The keys work on the current object, which a dashed line marks while the map has the focus. The arrows
/// move it to the nearest object that way, Home and End to the first and the last, and each selects the
/// object as a click would; with Ctrl they leave the selection as it is. Space is a click on it and
/// Ctrl+Space a click with Ctrl; Enter is a double click. The menu key and Shift+F10 are a right click on it,
/// and with Ctrl one on the background. F6 takes the selection, or the current object, as a press on it does,
/// and F6 on another object drops it there, which the map says while it waits; Esc gives it up. Backspace
/// closes the window as its tab's button does, while there is another to go back to, and Ctrl+Tab brings
/// forward the window used before.
///
/// The signals are sent from inside the mouse events: a screen hears them through `daxMapaX::on` instead.
class MapControl : public QWidget {
    Q_OBJECT

public:
    static constexpr double smallestScale = 0.05;
    static constexpr double largestScale = 8;

    explicit MapControl(QWidget* parent = nullptr);
    ~MapControl() override;

    // Windows

    /// The map of the active window; none when no window is open.
    MapObjectPtr getFrame() const;
    /// Every open map, in the order of the tabs.
    MapObjectList maps() const;
    bool isMember(MapKey map) const { return windowOf(map) != nullptr; }
    /// Opens a new window, which becomes the active one.
    void add(MapObjectPtr map);
    /// Brings a map's window forward.
    void show(MapKey map);
    using QWidget::show;
    /// Puts a map into the active window, or a new one if there is none. Another load of the map that is
    /// there keeps the scale, the scroll position and the selection.
    void setObjeto(MapObjectPtr map);
    /// The same for whichever windows show that map, without bringing them forward.
    void reload(const MapObjectPtr& map);
    void remove(MapKey map);
    void removeAll();
    /// Lays the windows one upon another. Maximising one brings all back to full size.
    void cascade();

    // Drawing

    /// Draws every window again from its objects, after these have been changed.
    void refresh();
    /// Takes a deleted object off every map that has it as a child.
    void removeObject(MapKey object);
    /// 1 is 100 %, at which a map opens; the system's and a company's open at 150 %. The factor is held
    /// between `smallestScale` and `largestScale`.
    void setEscala(MapKey map, double factor);
    /// 1 for a map that is not open.
    double escala(MapKey map) const;
    /// The legend under each map, which follows every load by itself. It starts shown.
    void showReferences(bool shown);
    bool referencesShown() const { return m_referencesShown; }

    // The selection of the active window

    /// The selected object that was picked last; none when nothing is selected.
    MapObjectPtr getActive() const;
    /// In the order in which they were picked.
    MapObjectList getSelected() const;
    /// Appends an object to the selection; false if the map does not show it.
    bool seleccionar(MapKey object);
    void deseleccionarTodos();

    /// These report each object that changes as `moved`. The first object selected is the model. Lots and
    /// what stands in a leg keep their places.
    void alinearHorizontal() { arrange(MapArrangement::AlignTops); }
    void alinearVertical() { arrange(MapArrangement::AlignLefts); }
    void igualarDimension() { arrange(MapArrangement::SameSize); }
    void distribuirHorizontal() { arrange(MapArrangement::SpreadAcross); }
    void distribuirVertical() { arrange(MapArrangement::SpreadDown); }

    /// The widget that takes the mouse for a map; none if the map is not open.
    QWidget* viewportOf(MapKey map) const;
    /// Scrolls an object into view, and gives the point of that widget at which a click would hit it.
    std::optional<QPoint> reveal(MapKey map, MapKey object);
    /// While `rightClicked` is sent for a key: the point of the screen beside the object at which its menu
    /// belongs. None for a click, whose menu opens at the pointer.
    std::optional<QPoint> keyedMenuPlace() const { return m_keyedMenuPlace; }

signals:
    /// On the background there is no object. `multiple`: the object is one of several that are selected.
    void clicked(talmira::MapObjectPtr object, bool multiple);
    /// On the background the object is the map itself.
    void rightClicked(talmira::MapObjectPtr object, bool multiple);
    /// Follows the `clicked` of its first click.
    void doubleClicked(talmira::MapObjectPtr object);
    /// The selection was released on another object, or on the background of another window, whose map is
    /// then the target. No object has changed its place.
    void dropped(talmira::MapObjectList objects, talmira::MapObjectPtr target,
                 Qt::KeyboardModifiers modifiers);
    /// The object has a new position or size, for the receiver to store.
    void moved(talmira::MapObjectPtr object);
    /// The pointer came onto an object.
    void entered(talmira::MapObjectPtr object);

private:
    friend class MapView;

    MapWindow* windowOf(MapKey map) const;
    MapWindow* activeWindow() const { return m_recent.empty() ? nullptr : m_recent.front(); }
    void activate(MapWindow* window);
    void noteActive(MapWindow* window);
    void arrange(MapArrangement arrangement);

    QMdiArea* m_area;
    /// The open windows, the active one first. The area itself has none active while a dialog is in front.
    std::vector<MapWindow*> m_recent;
    bool m_referencesShown = true;
    std::optional<QPoint> m_keyedMenuPlace;
};

} // namespace talmira
