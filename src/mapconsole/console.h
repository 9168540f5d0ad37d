#pragma once

#include "mapconsole/console_programs.h"
#include "mapconsole/event.h"
#include "mapconsole/moves.h"
#include "mapconsole/order_panel.h"
#include "mapconsole/pointer.h"

namespace talmira {

class daxMapaX;

/// The window of `dare3`. It checks and runs the events, which work on its parts.
class MapConsole : public Screen {
    daxMapaX* m_host;
    MapRights m_rights;

public:
    MapConsole();

    bool has(Right right) const;
    /// Without the right it says so on the status bar, and ends the step.
    void require(Right right);
    /// The right to modify containers, whose refusal is a message.
    void requireContainerRight() const;
    /// Whether a menu item that names the event is enabled.
    bool mayOffer(const Event& event) const;
    /// Reports the current error as the console's, and ends the step, unless `error` is 0.
    void check(int error) const;

    OpenMaps maps;
    OrderPanel panel{*this, maps};
    Pointer pointer{*this};
    Moves moves{*this};

private:
    void layOut();
    void bindKeys();
    void listenToMap();
    void start();
    void fillMenus();
    void markMenus();
    void runEvent(const NamedEvent& named);
    MapObjectList objectsOf(Target target) const;
};

} // namespace talmira
