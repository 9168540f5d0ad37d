/*
 * Turns drops and commands on map objects into lines of the panel's order, or passes them to the
 * wizards. A drop is recorded first; drop() then racks at once or offers a menu, whose choice
 * returns through the console's dispatch. The commands check the Orders right before anything
 * else, and gather lines in a local list that reaches the panel in a single append.
 */
#include "mapconsole/move_lines.h"

#include "mapconsole/console.h"
#include "mapconsole/standins/not_installed.h"
#include "runtime/map_objects/map_clipboard.h"
#include "ui/popup_menu.h"

#include <QDialog>

namespace talmira {

namespace {

// No kind at all counts as no place, so callers may pass the result of mapKindOf() unchecked.
bool isPlace(std::optional<MapKind> kind)
{
    return kind && QStringView(u"BPEU").contains(letterOf(*kind));
}

} // namespace

void MoveLines::recordDrop(MapObjectList objects, MapObjectPtr target)
{
    m_dropped = std::move(objects);
    m_target = std::move(target);
}

void MoveLines::drop()
{
    if (m_dropped.empty() || !m_target)
        return;
    m_console.pointer.selection = m_dropped;
    if (m_target->kind == MapKind::Container)
        return rackDropped();
    if (!isPlace(m_target->kind))
        return;

    // Containers outside a location can only have their wine moved, so no question is asked.
    // Containers in a location, and places, get the menu; a drop of lots on a place does nothing.
    const auto kind = mapKindOf(commonKindOf(m_dropped));
    // The first object speaks for the whole drop. Position 0 means that its parent is not a
    // location.
    const bool inLocation = mapcode::position(m_dropped.front()->parent) != 0;
    if (kind == MapKind::Container && !inLocation)
        rackDropped();
    else if (kind == MapKind::Container || isPlace(kind))
        offerBoth();
}

void MoveLines::offerBoth()
{
    PopupMenu menu(m_console.window());
    menu.MenuItem(1, "Mover productos aquí", "ID_TRASIEGO", {}, {.bold = true});
    menu.MenuItem(2, "Mover vasijas aquí", "ID_TRASLADO");
    menu.addSeparator();
    menu.MenuItem(3, "Cancelar");
    if (const auto choice = menu.ShowMenu())
        m_console.dispatch(choice->action);
}

void MoveLines::rackDropped()
{
    if (m_target)
        rack(keysOf(m_dropped), m_target->code);
}

void MoveLines::transferDropped()
{
    if (m_target)
        transfer(keysOf(m_dropped), m_target->code);
}

void MoveLines::rack(const std::vector<MapKey>& origins, qint64 destination)
{
    m_console.require(Right::Orders);
    if (usesWizards) {
        pcrorm(plainRacking, origins, destination);
        return m_console.maps.renew();
    }
    PanelLines lines;
    // One call per origin keeps the lines in the order of the origins, though lots and the rest go
    // to different functions.
    for (const auto& [kind, code] : origins)
        (kind == MapKind::Lot ? pauxigmol : pauxigmov)(lines, {code}, destination);
    refuseIf(lines.empty(), "No hay productos para mover en el origen indicado.");
    m_console.panel.append(lines);
}

void MoveLines::transfer(const std::vector<MapKey>& origins, qint64 destination)
{
    m_console.require(Right::Orders);
    if (usesWizards) {
        pcrort(plainTransfer, origins, destination);
        return m_console.maps.renew();
    }
    std::vector<qint64> places;
    for (const auto& [kind, code] : origins) {
        // Lots cannot be carried as vessels. If nothing else was given, pauxigmovvas gets an empty
        // list and refuses it.
        if (kind != MapKind::Lot)
            places.push_back(code);
    }
    PanelLines lines;
    pauxigmovvas(lines, places, destination);
    m_console.panel.append(lines);
}

void MoveLines::correct(const std::vector<MapKey>& objects)
{
    m_console.require(Right::Orders);
    if (usesWizards) {
        wcrorpre(u'C', objects);
        return m_console.maps.renew();
    }
    PanelLines lines;
    pauxigcorr(lines, objects);
    m_console.panel.append(lines);
}

} // namespace talmira
