/*
 * Builds the map console's window and turns map events, keys and menu entries into named commands.
 * A map event first leaves its details in the pointer or in the recorded moves and then dispatches
 * a name, so the command reads from there what happened. Registered commands go through
 * runCommand, which checks the right, the option and the objects before the program runs. A moved
 * object is the exception: it is stored in a step of its own. The rights are read once, when the
 * window opens, and both the menus and the checks rely on that copy.
 */
#include "mapconsole/console.h"

#include "mapconsole/context_menu.h"
#include "mapconsole/programs.h"
#include "runtime/errors/errors.h"
#include "runtime/map_objects/map_clipboard.h"
#include "runtime/session/session.h"
#include "security/programs.h"
#include "ui/map_host.h"
#include "ui/menu_bar.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QDialog>
#include <QMenuBar>

namespace talmira {

namespace {

// Must equal the number that the default menus give to the bar itself, whose entries lead to the
// other menus.
constexpr int menuBarCode = 9500;

} // namespace

MapConsole::MapConsole()
    : Screen({.name = "DARe3",
              .title = "Interfaz Gráfica",
              .helpTopic = 262826,
              .placement = Placement::WholeScreen}),
      m_host(new daxMapaX),
      maps(m_host->control(), *this)
{
    useOwnMenus();
    layOut();
    // The handler keeps a reference to the entry, not a copy, so the list behind allCommands() has
    // to outlive the window.
    for (const NamedCommand& named : allCommands())
        action(named.name).does([this, &named] { runCommand(named); });
    bindKeys();
    listenToMap();

    onOpen([this] { start(); });
    afterEachStep([this] { markMenus(); });
    mayCloseWhen([this] { return panel.close(); });
    onClose([this] {
        xwait();
        maps.control().removeAll();
        borrarImagenes();
    });
}

void MapConsole::layOut()
{
    setBody(m_host);
    placeBeside(panel.side());
}

void MapConsole::bindKeys()
{
    action(Actions::programName).key({});
    action("RENOMBRAR").key("F2");
    action("EDITAR CABECERA").key("F3");
    action("REFRESHF5").key("F5");
    action("EDITAR LINEA").key("F7");
    // The order's grid keeps Tab among its cells, and takes the focus back at the end of each step: this key
    // gives it to the map in front once the step is over.
    action("IR AL MAPA").key("F9").does([this] {
        QMetaObject::invokeMethod(
            &maps.control(),
            [this] {
                // The active map is looked up when the queued call runs, not when the key is
                // pressed, and there may be none by then.
                if (const MapObjectPtr map = maps.active())
                    maps.control().show(map->key());
            },
            Qt::QueuedConnection);
    });
    action(Actions::confirm).does([this] { panel.move(Move::Next); });
    action(Actions::refresh).does([this] { panel.reload(); });
    addMoves([this](Move where) { panel.move(where); });
}

void MapConsole::listenToMap()
{
    // The pointer has to be recorded before the dispatch, because the click programs receive no
    // object and read it from there.
    const auto pointed = [this](const char* command) {
        return [this, command](const MapObjectPtr& object, bool multiple) {
            pointer.record(object, multiple);
            dispatch(command);
        };
    };
    m_host->on(&MapControl::clicked, pointed("MAPA.DAXCLICK"));
    m_host->on(&MapControl::rightClicked, pointed("MAPA.DAXRIGHTCLICK"));
    m_host->on(&MapControl::dropped, [this](const MapObjectList& objects, MapObjectPtr target) {
        moves.recordDrop(objects, std::move(target));
        dispatch("MAPA.DAXDROP");
    });
    m_host->on(&MapControl::doubleClicked, [this](const MapObjectPtr& object) {
        if (object && offersOpening(*object))
            dispatch("ID_ABRIR_NUEVA");
    });
    // No command stands behind a move. Without the update right, require ends the step before
    // psetprop, so the new position is not stored.
    m_host->on(&MapControl::moved, [this](const MapObjectPtr& object) {
        step([&] {
            require(Right::Update);
            psetprop(*object);
        });
    });
}

void MapConsole::start()
{
    // Comes before fillMenus, which enables entries by these rights. They all start as false, so
    // the other order would disable each entry that needs one.
    pgetigp(m_rights);
    fillMenus();
    qint64 home = 0;
    pgetusuabode(currentUser(), home);
    // A user without a home winery has 0 here and starts at the root map.
    maps.open(home != 0 ? home : mapcode::root);
    setFormTag(*window(), "IG");
    panel.noteEmptiness();
}

void MapConsole::fillMenus()
{
    MenuItems items;
    pgetmenu(menuBarCode, items);
    // An action that dispatch does not take as a command is run as a program, in a step of its
    // own.
    fillMenuBar(*menuBar(), items, [this](const MenuItem& item) {
        if (!dispatch(item.action, item.extra))
            step([&] { mapConsoleLinks().runProgram(item.action); });
    });
    // Entries that name no command, such as those that open a submenu, keep the state they were
    // given.
    for (QAction* entry : menuBar()->findChildren<QAction*>()) {
        if (const NamedCommand* named = findCommand(entry->objectName()))
            entry->setEnabled(mayOffer(named->command));
    }
}

void MapConsole::markMenus()
{
    // Commands may flip these states from elsewhere, so the ticks are set again from the real
    // values after each step instead of when an entry is chosen.
    const std::pair<QString, bool> switches[] = {{"ID_AUTO_REFRESH", maps.refreshesItself},
                                                 {"ID_ASISTENTES", moves.usesWizards},
                                                 {"ID_REF", maps.control().referencesShown()}};
    for (QAction* entry : menuBar()->findChildren<QAction*>()) {
        for (const auto& [name, isOn] : switches) {
            if (entry->objectName().compare(name, Qt::CaseInsensitive) == 0) {
                entry->setCheckable(true);
                entry->setChecked(isOn);
            }
        }
    }
}

MapObjectList MapConsole::objectsOf(Target target) const
{
    if (target == Target::Selection)
        return pointer.selection;
    const MapObjectPtr object = target == Target::ActiveMap ? maps.active() : maps.control().getActive();
    // No active object and Target::None both give an empty list. runCommand tells them apart by
    // the target: only the first is reported as missing.
    return object && target != Target::None ? MapObjectList{object} : MapObjectList();
}

// The order of the checks decides what a refusal leaves behind. The map is remembered first, even
// if the command is then refused. A missing right or option stops the command before the try
// block, so nothing is renewed. A missing object or a wrong kind renews the maps only if the
// command has both renewal flags.
void MapConsole::runCommand(const NamedCommand& named)
{
    const auto hold = m_host->holdEvents();
    const Command& command = named.command;
    if (command.remembersMap)
        maps.remember();
    require(command.right);
    if (!command.option.isEmpty()) {
        bool held = false;
        ptieneopcion(0, command.option, OnRefusal::Tell, held);
        refuseIf(!held, {});
    }

    // Once its program has run, or from the start for some, the maps are renewed whatever came of it; not
    // when a right is lacking.
    bool renews = command.renewsMaps && command.renewsMapsRefused;
    // Cleared for each command, since an earlier one may have left it set. The program can set it
    // again by calling require or requireContainerRight.
    m_rightDenied = false;
    // The exchange clears the flag before renewing, so one command renews the maps once at most.
    const auto renewIfDue = [&] {
        if (std::exchange(renews, false) && !m_rightDenied)
            maps.renew();
    };
    try {
        const Call call{*this, objectsOf(named.target)};
        if (named.target != Target::None && call.objects.empty())
            command.missing.raise();
        if (!command.kinds.isEmpty() && !command.kinds.contains(commonKindOf(call.objects)))
            command.wrongKind.raise();
        // From here on a failure renews too, as the program may have changed something before it
        // failed. With renewsMaps alone, an empty selection renews nothing, but an error inside
        // run does.
        renews = command.renewsMaps;
        if (command.run)
            command.run(call);
    } catch (...) {
        renewIfDue();
        throw;
    }
    renewIfDue();
}

bool MapConsole::has(Right right) const
{
    // Indexed by the value of Right, so the order must follow the enum; the first place needs no
    // right. A right added there needs a place here and a text in require, where at() throws for
    // one without.
    const bool held[] = {true, m_rights.insert, m_rights.erase, m_rights.update, m_rights.orders};
    return held[int(right)];
}

void MapConsole::require(Right right)
{
    static const std::map<Right, const char*> refusals = {
        {Right::Insert, "No tiene permiso para insertar elementos en la interfaz gráfica"},
        {Right::Delete, "No tiene permiso para eliminar elementos de la interfaz gráfica"},
        {Right::Update, "No tiene permiso para modificar los elementos de la interfaz gráfica"},
        {Right::Orders,
         "No tiene permiso para agregar/editar órdenes de trabajo desde la interfaz gráfica."}};
    if (has(right))
        return;
    // Set before refuse(), which does not return, so that runCommand finds it when the refusal
    // reaches its catch block.
    m_rightDenied = true;
    setStatus(refusals.at(right));
    refuse();
}

void MapConsole::requireContainerRight() const
{
    // Assigned in both cases, so passing this check also clears a denial noted earlier in the same
    // command.
    m_rightDenied = !m_rights.update;
    refuseIf(m_rightDenied, "No tiene permiso para modificar los depósitos");
}

bool MapConsole::mayOffer(const Command& command) const
{
    // Stays true for a command without an option, which then depends on its right alone. The
    // option is asked for silently here, while runCommand lets the refusal be told.
    bool held = true;
    if (!command.option.isEmpty())
        ptieneopcion(0, command.option, OnRefusal::Silent, held);
    return held && has(command.right);
}

void MapConsole::check(int error) const
{
    if (error == 0)
        return;
    perror(info().name, info().title);
    refuse();
}

Commands consoleCommands()
{
    // The MAPA names must match those dispatched in listenToMap. ID_SELE and ID_SELE_FR are the
    // two forms that the context menu builds for "Seleccionar".
    return {
        {.names = {"FORM_EXIT"}, .run = [](const Call& c) { c.console.close(); }},
        {.names = {"MAPA.DAXCLICK"}, .run = [](const Call& c) { c.console.pointer.click(); }},
        {.names = {"MAPA.DAXRIGHTCLICK"}, .run = [](const Call& c) { c.console.pointer.rightClick(); }},
        {.names = {"MAPA.DAXDROP"}, .run = [](const Call& c) { c.console.moves.drop(); }},
        {.names = {"ID_SELE"}, .run = [](const Call& c) { c.console.pointer.choose(Target::Selection); }},
        {.names = {"ID_SELE_FR"}, .run = [](const Call& c) { c.console.pointer.choose(Target::ActiveMap); }},
    };
}

} // namespace talmira
