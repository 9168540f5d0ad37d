#pragma once

#include "mapconsole/command.h"
#include "mapconsole/console_programs.h"
#include "mapconsole/move_lines.h"
#include "mapconsole/order_panel.h"
#include "mapconsole/pointer.h"

namespace talmira {

class daxMapaX;

/// The window of `dare3`. It checks and runs the commands, which work on its parts.
class MapConsole : public Screen {
    daxMapaX* m_host;
    MapRights m_rights;
    /// A right that the command under way lacked: it ended before its program, and renews nothing.
    mutable bool m_rightDenied = false;

public:
    MapConsole();

    bool has(Right right) const;
    /// Without the right it says so on the status bar, and ends the step.
    void require(Right right);
    /// The right to modify containers, whose refusal is a message.
    void requireContainerRight() const;
    /// Whether a menu item that names the command is enabled.
    bool mayOffer(const Command& command) const;
    /// Reports the current error as the console's, and ends the step, unless `error` is 0.
    void check(int error) const;

    OpenMaps maps;
    OrderPanel panel{*this, maps};
    Pointer pointer{*this};
    MoveLines moves{*this};

private:
    void layOut();
    void bindKeys();
    void listenToMap();
    void start();
    void fillMenus();
    void markMenus();
    void runCommand(const NamedCommand& named);
    MapObjectList objectsOf(Target target) const;
};

} // namespace talmira
