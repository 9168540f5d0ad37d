/*
 * Builds the context menu for an object, the active map or a selection, and dispatches the chosen
 * command to the console. A number derived from the object's kind picks a stored menu, and fixed
 * entries for selecting, opening, the clipboard and properties go around it. The same stored
 * entries serve an object and its map: for the map each command name gets the suffix _FR, and
 * names that match no command are left out.
 */
#include "mapconsole/context_menu.h"

#include "mapconsole/console.h"
#include "mapconsole/container_lot.h"
#include "runtime/map_objects/map_clipboard.h"
#include "runtime/session/login_globals.h"
#include "ui/popup_menu.h"

#include <QDialog>

namespace talmira {

namespace {

/// Which of the twelve stored menus serves; 0 for none.
int menuNumberOf(const MapObject& object, Target target, bool onLeg)
{
    using enum MapKind;
    // The numbers count from 1 and are positions in the stored lists, so they must keep step with
    // the order of the default menus. A kind that is not here makes at() throw; System is turned
    // away before that.
    static const std::map<MapKind, int> numbers = {{Company, 1},  {Winery, 2}, {Container, 3}, {Leg, 4},
                                                   {Press, 5},    {Group, 6},  {Label, 7},     {ViewLabel, 7},
                                                   {Location, 9}, {Level, 10}, {Lot, 12}};
    if (object.kind == System || (target == Target::ActiveMap && object.kind == Container))
        return 0;
    // Asked before the leg test, so a multi-lot vessel on a leg gets 11, not 8. In a selection
    // this is not asked, and such containers get the menu of their kind.
    if (target == Target::ActiveObject && isMultiLot(object))
        return 11;
    return object.kind == Container && onLeg ? 8 : numbers.at(object.kind);
}

class ContextMenu {
public:
    ContextMenu(MapConsole& console, Target target)
        : m_console(console),
          m_target(target),
          m_suffix(target == Target::ActiveMap ? "_FR" : ""),
          m_menu(console.window())
    {
    }

    void show(const MapObject& object, int number)
    {
        const ContextMenus& menus = getMenues();
        const auto& stored = m_target == Target::Selection ? menus.selection : menus.object;

        if (m_console.pointer.awaitsDestinations())
            addCommand(m_menu, "Seleccionar", "ID_SELE" + m_suffix);
        m_menu.addSeparator(); // Qt hides those that separate nothing
        if (m_target == Target::ActiveObject && offersOpening(object)) {
            addCommand(m_menu, "Abrir", "ID_ABRIR");
            addCommand(m_menu, "Abrir en Ventana Nueva", "ID_ABRIR_NUEVA");
        }
        m_menu.addSeparator();
        // Number 12 reads stored[11]. Number 0, possible here only for the active map, skips the
        // stored part and leaves the fixed entries.
        if (number > 0 && number <= std::ssize(stored))
            addStored(m_menu, stored[number - 1]);
        m_menu.addSeparator();
        addClipboard();
        m_menu.addSeparator();
        if (m_target == Target::ActiveMap)
            addCommand(m_menu, "\\<Cerrar Mapa", "ID_CERRAR_MAPA");
        else if (!QStringView(u"LUE").contains(letterOf(object.kind)) && m_console.has(Right::Update))
            addCommand(m_menu, "P\\<ropiedades",
                       m_target == Target::Selection ? "ID_PROPMULT" : "ID_PROPIEDADES");

        if (const auto choice = m_menu.ShowMenu())
            m_console.dispatch(choice->action, choice->extra);
    }

private:
    /// One stored menu serves an object and its own map, and not every command exists for both.
    void addCommand(PopupMenu& menu, const QString& caption, const QString& command,
                    const QString& extra = {})
    {
        // The exchange runs only when an entry is really added, so the bold one is the first that
        // exists, even if it is disabled.
        if (const NamedCommand* named = findCommand(command))
            menu.MenuItem(
                ++m_items, caption, command, extra,
                {.bold = std::exchange(m_first, false), .disabled = !m_console.mayOffer(named->command)});
    }

    void addStored(PopupMenu& menu, const MenuItems& items)
    {
        // Each submenu takes its place among the entries now and is filled after the loop.
        std::vector<std::pair<PopupMenu*, const MenuItem*>> submenus;
        for (const MenuItem& item : items) {
            if (item.isCommand())
                addCommand(menu, item.caption, item.action + m_suffix, item.extra);
            else if (item.isSeparator())
                menu.addSeparator();
            else
                submenus.emplace_back(&menu.SubMenu(++m_items, item.caption), &item);
        }
        // Afterwards, so that the default item is one of the top level where there is any.
        for (const auto& [submenu, item] : std::vector(submenus.rbegin(), submenus.rend())) {
            addStored(*submenu, item->children);
            // Checked after the recursive call, so submenus that became empty further down are
            // already gone. An empty list also passes all_of, so a submenu without any entry is
            // removed as well.
            if (std::ranges::all_of(submenu->actions(), &QAction::isSeparator))
                menu.removeAction(submenu->menuAction());
        }
    }

    void addClipboard()
    {
        // These entries skip addCommand: they are not looked up, do not ask mayOffer and are never
        // the bold one. A selection has its own suffix here, _SEL, while the stored menus for
        // selections already carry full names.
        const QString suffix = m_target == Target::Selection ? "_SEL" : m_suffix;
        const PopupMenu::Look paste{.disabled = !pegadoEsValido()};
        m_menu.MenuItem(++m_items, "\\<Copiar", "ID_COPIAR" + suffix);
        m_menu.MenuItem(++m_items, "\\<Pegar", "ID_PEGAR" + suffix, {}, paste);
        m_menu.MenuItem(++m_items, "Pegado \\<especial", "ID_PEGARX" + suffix, {}, paste);
    }

    MapConsole& m_console;
    const Target m_target;
    const QString m_suffix;
    PopupMenu m_menu;
    int m_items = 0;
    bool m_first = true;
};

} // namespace

bool offersOpening(const MapObject& object)
{
    // A container opens as a map only when it is multi-lot. Double clicks in the console use this
    // same test, so the menu and the mouse agree.
    return QStringView(u"NBP").contains(letterOf(object.kind)) || isMultiLot(object);
}

void showContextMenu(MapConsole& console, Target target, const MapObjectList& objects)
{
    // Without a kind in common there is no menu. With one, the first object can stand for the
    // whole selection.
    if (!mapKindOf(commonKindOf(objects)))
        return;
    const MapObject& object = *objects.front();
    const int number = menuNumberOf(object, target, console.maps.activeIsLeg());
    // The active map gets a menu even with number 0, since it can still be closed and pasted into.
    if (number > 0 || target == Target::ActiveMap)
        ContextMenu(console, target).show(object, number);
}

} // namespace talmira
