/*
 * Turns the command tables into one flat list with an entry for each name and target, and looks
 * names up in it. It also shows the user why a command does not run, and collects codes and keys
 * from the objects that a command acts on.
 */
#include "mapconsole/command.h"

#include "companies/programs.h"
#include "forms/messages.h"
#include "forms/rules/refusal.h"

namespace talmira {

namespace {

/// A menu option stores 16 characters. These also become the command of the map itself when its context menu
/// appends "_FR".
const std::map<QString, QString> shortNames = {
    {"ID_AGREGAR_NUCLEO", "ID_AGREGAR_NU"},   {"ID_AGREGAR_BODEGA", "ID_AGREGAR_BO"},
    {"ID_AGREGAR_PIERNA", "ID_AGREGAR_PI"},   {"ID_AGREGAR_PRENSA", "ID_AGREGAR_PR"},
    {"ID_AGREGAR_DEPOSITO", "ID_AGREGAR_DE"}, {"ID_AGREGAR_GRUPO", "ID_AGREGAR_GR"},
    {"ID_AGREGAR_NPIE", "ID_AGREGAR_NP"},     {"ID_USAR_ASISTENTES", "ID_ASISTENTES"},
};

std::vector<NamedCommand> nameCommands()
{
    std::vector<NamedCommand> all;
    // Enters a command under each name and, where the name has a short form, under that as well
    // with the same target: "ID_AGREGAR_NUCLEO" is also found as "ID_AGREGAR_NU".
    const auto add = [&](const QStringList& names, Target target, const Command& command) {
        for (const QString& name : names) {
            all.push_back({name, target, command});
            if (const auto alias = shortNames.find(name); alias != shortNames.end())
                all.push_back({alias->second, target, command});
        }
    };
    for (const auto table : {consoleCommands, mapCommands, addingCommands, editingCommands, clipboardCommands,
                             permanentSetCommands, lotCommands, sampleCommands, stockCommands, orderCommands,
                             cellarWorkCommands}) {
        for (const Command& command : table()) {
            add(command.names, Target::None, command);
            add(command.onObject, Target::ActiveObject, command);
            add(command.onMap, Target::ActiveMap, command);
            add(command.onSelection, Target::Selection, command);
        }
    }
    return all;
}

} // namespace

const std::vector<NamedCommand>& allCommands()
{
    // Built at the first call and unchanged afterwards, so the pointers that `findCommand` returns
    // stay valid.
    static const std::vector<NamedCommand> all = nameCommands();
    return all;
}

const NamedCommand* findCommand(const QString& name)
{
    // Only the name asked for is put in upper case, so the tables must hold theirs in upper case.
    // For a name entered twice the first entry wins, in the order of the tables.
    const auto found = std::ranges::find(allCommands(), name.toUpper(), &NamedCommand::name);
    return found == allCommands().end() ? nullptr : &*found;
}

Objection Objection::noted(const char* text)
{
    Objection objection(text);
    objection.onlyInforms = true;
    return objection;
}

void Objection::raise() const
{
    // `refuse` does not return, so what follows is only for objections made by `noted`: a box
    // titled with the company's name, then a refusal without a text.
    if (!onlyInforms)
        refuse(text);
    QString company;
    pgetnemp(company);
    inform(text, company);
    refuse();
}

std::vector<qint64> codesOf(const MapObjectList& objects)
{
    std::vector<qint64> codes;
    // Keeps the order of the objects, and an empty list gives an empty result.
    std::ranges::transform(objects, std::back_inserter(codes), &MapObject::code);
    return codes;
}

std::vector<MapKey> keysOf(const MapObjectList& objects)
{
    std::vector<MapKey> keys;
    std::ranges::transform(objects, std::back_inserter(keys), &MapObject::key);
    return keys;
}

std::vector<qint64> Call::codes() const
{
    return codesOf(objects);
}

std::vector<MapKey> Call::keys() const
{
    return keysOf(objects);
}

} // namespace talmira
