/*
 * Turns the names and keys of map objects into points of the window and sends mouse events there.
 * A name is looked up in the active frame for its key, the key is revealed and measured, and the
 * click or drag then runs through the screen driver. Map, frame and point are found afresh for
 * each action, and a missing map or name throws.
 */
#include "support/map_user.h"

#include "platform/map_control/map_texts.h"

#include <QTest>

namespace talmira {

namespace {

// Lots are skipped, so a lot that shows the same name as another object is not taken for it. Of
// several matches the first in the walk wins. The result refers into `map` and lasts no longer
// than it.
const MapObject& objectNamed(const MapObject& map, const QString& name)
{
    const MapObject* found = nullptr;
    map.forEachDescendant([&](const MapObject& object) {
        if (!found && object.kind != MapKind::Lot && mapNameOf(object) == name)
            found = &object;
    });
    if (!found)
        throw std::runtime_error("The map does not show " + name.toStdString());
    return *found;
}

} // namespace

MapControl& MapUser::control() const
{
    auto* control = m_screen.window().findChild<MapControl*>();
    if (!control)
        throw std::runtime_error("No map in " + m_screen.title().toStdString());
    return *control;
}

MapKey MapUser::named(const QString& name) const
{
    return objectNamed(*control().getFrame(), name).key();
}

QString MapUser::contents(const QString& container) const
{
    return mapQuantityOf(objectNamed(*control().getFrame(), container));
}

// Points are those of the window, which routes the mouse as it does a person's.
QPoint MapUser::at(MapKey object) const
{
    const MapKey map = control().getFrame()->key();
    return control().viewportOf(map)->mapTo(&m_screen.window(), control().reveal(map, object).value());
}

QPoint MapUser::background() const
{
    const QWidget* viewport = control().viewportOf(control().getFrame()->key());
    // For a viewport of 800 by 600 this is (729, 529). Nothing checks that the spot is free, so
    // the map under test must show no object there.
    return viewport->mapTo(&m_screen.window(), viewport->rect().bottomRight() - QPoint(70, 70));
}

void MapUser::click(MapKey object, Qt::KeyboardModifiers keys)
{
    // The point is measured as the lambda is built, before `run` gets the click.
    m_screen.run([window = m_screen.window().windowHandle(), keys, point = at(object)] {
        QTest::mouseClick(window, Qt::LeftButton, keys, point);
    });
}

void MapUser::rightClick(const QString& name)
{
    const QPoint point = name.isEmpty() ? background() : at(named(name));
    m_screen.run([window = m_screen.window().windowHandle(), point] {
        QTest::mouseClick(window, Qt::RightButton, {}, point);
    });
}

void MapUser::choose(const QString& name, const QStringList& path)
{
    rightClick(name);
    m_screen.menu(path);
}

void MapUser::open(const QString& name)
{
    m_screen.run([window = m_screen.window().windowHandle(), point = at(named(name))] {
        QTest::mouseDClick(window, Qt::LeftButton, {}, point);
    });
}

void MapUser::drag(MapKey object, MapKey onto)
{
    at(onto); // both in sight before either is measured
    const QPoint from = at(object);
    drag(from, at(onto));
}

void MapUser::dragToBackground(const QString& name)
{
    drag(at(named(name)), background());
}

// The button stays down through two moves, so the map sees the pointer travel before it arrives:
// from (100, 100) to (300, 200) it passes (200, 150).
void MapUser::drag(QPoint from, QPoint to)
{
    m_screen.run([=, window = m_screen.window().windowHandle()] {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    });
}

} // namespace talmira
