#pragma once

#include "platform/map_control/map_control.h"
#include "support/screen_driver.h"

namespace talmira {

/// Works the map console in front with the mouse. An object is named as the active map shows it: "TK01".
class MapUser {
public:
    explicit MapUser(ScreenDriver& screen) : m_screen(screen) {}

    MapControl& control() const;
    MapKey named(const QString& name) const;
    /// "600 l"; empty for an empty container.
    QString contents(const QString& container) const;

    void click(MapKey object, Qt::KeyboardModifiers keys = {});
    void click(const QString& name, Qt::KeyboardModifiers keys = {}) { click(named(name), keys); }
    /// Opens an object's context menu, or without a name the map's own.
    void rightClick(const QString& name = {});
    void choose(const QString& name, const QStringList& path);
    /// Double-clicks it.
    void open(const QString& name);
    void drag(MapKey object, MapKey onto);
    void drag(const QString& name, const QString& onto) { drag(named(name), named(onto)); }
    void dragToBackground(const QString& name);

private:
    QPoint at(MapKey object) const;
    QPoint background() const;
    void drag(QPoint from, QPoint to);

    ScreenDriver& m_screen;
};

} // namespace talmira
