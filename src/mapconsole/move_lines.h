#pragma once

#include "mapconsole/command.h"

namespace talmira {

/// Turns drops, and the commands that move or correct wine, into lines of the panel's order. Each object is
/// taken by its own kind, for a lot's number may be the code of some container.
class MoveLines {
public:
    explicit MoveLines(MapConsole& console) : m_console(console) {}

    void recordDrop(MapObjectList objects, MapObjectPtr target);
    /// Moves the wine of what was dropped, or asks whether it is the wine or the vessels.
    void drop();
    void rackDropped();
    void transferDropped();

    void rack(const std::vector<MapKey>& origins, qint64 destination);
    void transfer(const std::vector<MapKey>& origins, qint64 destination);
    void correct(const std::vector<MapKey>& objects);

    /// The wizards make an order of each move, and the panel is left alone.
    bool usesWizards = false;

private:
    void offerBoth();

    MapConsole& m_console;
    MapObjectList m_dropped;
    MapObjectPtr m_target;
};

} // namespace talmira
