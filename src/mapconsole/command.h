#pragma once

// Every menu item, key and pointer action of the console runs a command by its name. The commands are rows of
// the tables in commands/, and their conditions are checked in the order in which they stand here.

#include "platform/map_control/map_object.h"

#include <QStringList>

namespace talmira {

class MapConsole;

enum class Right { None, Insert, Delete, Update, Orders };
enum class Target { None, ActiveObject, ActiveMap, Selection };

/// What a command is run with.
struct Call {
    MapConsole& console;
    MapObjectList objects; ///< The target: one object, unless it is the selection.

    MapObject& object() const { return *objects.front(); }
    qint64 code() const { return object().code; }
    bool is(MapKind kind) const { return object().kind == kind; }
    std::vector<qint64> codes() const;
    std::vector<MapKey> keys() const;
};

/// Why a command does not run. Without a text it ends in silence.
struct Objection {
    Objection(const char* text = "") : text(text) {}
    /// In an information box, rather than in the error message window.
    static Objection noted(const char* text);
    /// Tells the user, and ends the step.
    [[noreturn]] void raise() const;

    const char* text;
    bool onlyInforms = false;
};

struct Command {
    // Its names, by what each makes it act on.
    QStringList names = {};
    QStringList onObject = {};
    QStringList onMap = {};
    QStringList onSelection = {}; ///< As it was when its context menu opened.

    bool remembersMap = false; ///< First of all it sets "mapaActual".
    Right right = Right::None;
    QString option = {}; ///< A key for `ptieneopcion`.
    Objection missing = {};
    QString kinds = {}; ///< The letters of the kinds that it accepts; empty for any.
    Objection wrongKind = {};
    std::function<void(const Call&)> run = {};
    bool renewsMaps = false;        ///< Once its program has run, whatever the program did.
    bool renewsMapsRefused = false; ///< With `renewsMaps`: also when it refuses before its program runs.
};

using Commands = std::vector<Command>;

struct NamedCommand {
    QString name;
    Target target;
    Command command;
};

/// With the short names under which a menu option can store them.
const std::vector<NamedCommand>& allCommands();
/// In any case; null for a name that is no command's.
const NamedCommand* findCommand(const QString& name);

// The tables.
Commands consoleCommands();
Commands mapCommands();
Commands addingCommands();
Commands editingCommands();
Commands clipboardCommands();
Commands permanentSetCommands();
Commands lotCommands();
Commands sampleCommands();
Commands stockCommands();
Commands orderCommands();
Commands cellarWorkCommands();

// Objections that many commands share. Some differ only in a full stop, as users know them.
inline const Objection noObject = "No hay ningún objeto activo";
inline const Objection noObjectStop = "No hay ningún objeto activo.";
inline const Objection noObjectNoted = Objection::noted("No hay ningún objeto activo");
inline const Objection noSelection = "No hay ningún objeto seleccionado";

std::vector<qint64> codesOf(const MapObjectList& objects);
std::vector<MapKey> keysOf(const MapObjectList& objects);

} // namespace talmira
