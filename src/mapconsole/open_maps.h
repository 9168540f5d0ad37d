#pragma once

#include "forms/screen.h"
#include "platform/map_control/map_control.h"

namespace talmira {

/// The console's map windows: every map reaches the screen through here.
class OpenMaps {
public:
    OpenMaps(MapControl& control, Screen& console) : m_control(control), m_console(console) {}

    MapControl& control() const { return m_control; }
    /// The map in front, or null.
    MapObjectPtr active() const { return m_control.getFrame(); }
    bool activeIsLeg() const { return active() && active()->kind == MapKind::Leg; }
    qint64 lastLoaded() const { return m_lastLoaded; }

    enum class Window { New, Active };
    /// A map that is open already comes forward, in its normal view.
    void open(qint64 code, Window window = Window::New);
    /// Closes the map if it is open, and opens it again.
    void openAfresh(MapKey map);
    /// Reads the active map again, in a view.
    void showView(int view);
    /// After a change: reads the open maps again, unless the automatic refresh is off.
    void renew();
    /// Tells the programs that the console starts which map is in front.
    void remember() const;
    void askForScale();

    bool refreshesItself = true;

private:
    MapObjectPtr load(qint64 code, int view);

    MapControl& m_control;
    Screen& m_console;
    qint64 m_lastLoaded = 0;
    Decimal m_customScale;
};

} // namespace talmira
