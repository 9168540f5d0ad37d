#pragma once

#include "mapconsole/command.h"

namespace talmira {

/// Clicks on the map, and the actions that wait for the user to point at something.
class Pointer {
public:
    explicit Pointer(MapConsole& console) : m_console(console) {}

    /// What the next `click` or `rightClick` is on; null for the background.
    void record(MapObjectPtr object, bool oneOfSeveral);
    void click();
    void rightClick();

    using OnClick = std::function<void(const MapObject&)>;
    /// The next click on an object completes the action, and a right click gives it up.
    void awaitClick(const QString& prompt, OnClick complete);

    using OnChoice = std::function<void(const MapObjectList&, Target)>;
    /// Until the user chooses it, every context menu begins with "Seleccionar".
    void awaitDestinations(const QString& prompt, OnChoice complete);
    bool awaitsDestinations() const { return bool(m_onChoice); }
    /// "Seleccionar", for the selection or for the active map.
    void choose(Target target);

    /// The selection as it was when its context menu opened.
    MapObjectList selection;

private:
    void readSelection();
    void clearPrompt() const;

    MapConsole& m_console;
    MapObjectPtr m_object;
    bool m_oneOfSeveral = false;
    OnClick m_onClick;
    OnChoice m_onChoice;
};

} // namespace talmira
