/*
 * Remembers the last object pointed at and turns clicks on it into a status text, a context menu
 * or the end of a waiting action. `record` has to come before `click` or `rightClick`, which read
 * what it left. Two waits are kept apart: one ends with the next click on an object, the other
 * lasts through clicks until `choose`.
 */
#include "mapconsole/pointer.h"

#include "mapconsole/console.h"
#include "mapconsole/context_menu.h"

namespace talmira {

namespace {

QString statusOf(const MapObject& object)
{
    static const std::map<MapKind, void (*)(qint64, QString&)> describers = {{MapKind::Lot, preflote},
                                                                             {MapKind::Container, prefdepo},
                                                                             {MapKind::Leg, prefpierna},
                                                                             {MapKind::Location, prefubic}};
    // The object's own description stays for kinds that have no describer here.
    QString text = object.description;
    if (const auto describe = describers.find(object.kind); describe != describers.end())
        describe->second(object.code, text);
    return text;
}

} // namespace

void Pointer::record(MapObjectPtr object, bool oneOfSeveral)
{
    m_object = std::move(object);
    m_oneOfSeveral = oneOfSeveral;
}

// A wait for destinations outlasts clicks, so its prompt has to stay on show.
void Pointer::clearPrompt() const
{
    if (!awaitsDestinations())
        xwait();
}

void Pointer::click()
{
    if (!m_object)
        return;
    clearPrompt();
    m_console.setStatus(statusOf(*m_object));
    // Emptied before the call, so that the action can itself await another click without losing
    // it.
    if (const OnClick complete = std::exchange(m_onClick, {}))
        complete(*m_object);
}

void Pointer::rightClick()
{
    const MapObjectPtr map = m_console.maps.active();
    if (!m_object || !map)
        return;
    m_onClick = {};
    clearPrompt();
    if (m_oneOfSeveral) {
        readSelection();
        showContextMenu(m_console, Target::Selection, selection);
    } else {
        // Compared by key, as the map pointed at may be another instance than the active one.
        const bool isMap = m_object->key() == map->key();
        showContextMenu(m_console, isMap ? Target::ActiveMap : Target::ActiveObject, {m_object});
    }
}

void Pointer::readSelection()
{
    selection = m_console.maps.control().getSelected();
    if (!m_console.maps.active())
        Objection::noted("No hay ningún mapa seleccionado").raise();
    if (selection.empty())
        Objection::noted("No hay objetos seleccionados").raise();
}

void Pointer::awaitClick(const QString& prompt, OnClick complete)
{
    m_onClick = std::move(complete);
    xwait(prompt);
}

void Pointer::awaitDestinations(const QString& prompt, OnChoice complete)
{
    m_onChoice = std::move(complete);
    xwait(prompt);
}

void Pointer::choose(Target target)
{
    // The wait is over even if reading the selection then raises an objection or no map is active.
    const OnChoice complete = std::exchange(m_onChoice, {});
    if (!complete)
        return;
    xwait();
    if (target == Target::Selection) {
        readSelection();
        complete(selection, target);
    } else if (const MapObjectPtr map = m_console.maps.active()) {
        complete({map}, target);
    }
}

} // namespace talmira
