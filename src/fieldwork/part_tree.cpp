/*
 * Turns a field part into the nodes of its tree, one level at a time. partChildren is given a
 * parent and answers with its children: the root for no parent, the folders for the root, the
 * entries for a folder, and the plots or lots for a line or material. No tree is kept here; each
 * call works from the part as it stands, and a child is traced back to its entry by identity.
 * shownChildren gives the same tree with the crews' members added.
 */
#include "fieldwork/part_tree.h"
#include "database/query.h"
#include "database/tables/fieldwork.h"
#include "products/programs.h"
#include "runtime/text/numbers.h"

namespace talmira {

namespace {

using Kind = PartSubject::Kind;

// pgetsimbolo returns the symbol through its second argument; the trim keeps padding out of the
// node texts.
QString symbolOf(int unit)
{
    QString symbol;
    pgetsimbolo(unit, symbol);
    return symbol.trimmed();
}

// Kinds other than "G" and "A" get an empty icon name.
QString plotIcon(const QString& kind)
{
    return kind == "G" ? "proceso" : kind == "A" ? "parcela" : QString();
}

// The key is built from the identity, so entry 7 gets "#7" however its text or place in the list
// changes.
PartNode item(Kind kind, EntryId id, const QString& text, const QString& icon)
{
    return {{.kind = kind, .id = id},
            {.text = text, .icon = icon, .key = QString("#%1").arg(int(id)), .opened = true}};
}

// The folders are fixed and appear even when they hold nothing. Each one's text is also its key,
// so rewording a folder changes its key too.
std::vector<PartNode> folders()
{
    const struct {
        Kind kind;
        const char* text;
        const char* icon;
    } all[] = {
        {Kind::Plots, "Parcelas", "parcela"},          {Kind::CostCentres, "Centro de Costo", "proceso"},
        {Kind::Lines, "Tratamientos", "herramientas"}, {Kind::Materials, "Materias auxiliares", "materia"},
        {Kind::Machines, "Máquinas", "maquina"},       {Kind::Tasks, "Carga de horas", "reloj"},
        {Kind::Crews, "Cuadrillas", "faena"},          {Kind::Operators, "Operarios", "faena"}};
    std::vector<PartNode> nodes;
    for (const auto& folder : all)
        nodes.push_back({{.kind = folder.kind},
                         {.text = folder.text, .icon = folder.icon, .key = folder.text, .opened = true}});
    return nodes;
}

// Finds an entry by identity and throws when there is none, as happens with a node that outlived
// its entry. The result refers into the part's own list, so it must not be kept once that list
// changes.
template <typename Entry>
const Entry& entryOf(const std::vector<Entry>& entries, EntryId id)
{
    const auto found = std::ranges::find(entries, id, &Entry::id);
    if (found == entries.end())
        throw std::out_of_range("The part has no such entry.");
    return *found;
}

/// A node for each entry of the list.
template <typename Entry, typename Make>
std::vector<PartNode> entries(const std::vector<Entry>& list, Make make)
{
    std::vector<PartNode> nodes;
    for (const Entry& entry : list)
        nodes.push_back(make(entry));
    return nodes;
}

// Gives the entries of one folder. A kind that is not a folder has no children here, which is how
// plots, tasks, machines and crews end up as leaves in partChildren.
std::vector<PartNode> itemsOf(const FieldPart& part, Kind folder)
{
    switch (folder) {
    case Kind::Plots:
        return entries(part.plots, [](const PartPlot& plot) {
            return item(Kind::Plot, plot.id, plot.description.trimmed(), plotIcon(plot.kind));
        });
    case Kind::CostCentres: {
        const auto centre = find(CTROCOST, {part.costCentre});
        // A cost centre of 0 means none was chosen, and one missing from CTROCOST is treated
        // alike: the folder stays empty.
        if (part.costCentre == 0 || !centre)
            return {};
        PartNode node = item(Kind::CostCentre, EntryId::none,
                             (*centre)[CTROCOST.CtrDsc] + " " + (*centre)[CTROCOST.CtrTess], "proceso");
        // The cost centre is a single field of the part, not a list entry, so it has no identity.
        // Its code goes in the subject instead, and a fixed key replaces the one item built from
        // the empty identity.
        node.subject.code = part.costCentre;
        node.look.key = "centro";
        return {node};
    }
    case Kind::Lines:
        return entries(part.lines, [](const PartLine& line) {
            return item(Kind::Line, line.id, lineText(line.description, line.quantity, line.unit),
                        line.type == "N" || line.type == "A" ? "directo" : "herramientas");
        });
    case Kind::Materials:
        return entries(part.materials, [](const PartMaterial& material) {
            return item(Kind::Material, material.id, materialText(material), "materia");
        });
    case Kind::Machines:
        return entries(part.machines, [](const PartMachine& machine) {
            return item(Kind::Machine, machine.id, hoursText(machine.description, machine.hours), "maquina");
        });
    case Kind::Tasks:
        return entries(part.tasks, [](const PartTask& task) {
            return item(Kind::Task, task.id, task.description.trimmed(), "reloj");
        });
    case Kind::Crews:
        return entries(part.crews, [](const PartCrew& crew) {
            return item(Kind::Crew, crew.id, crew.description.trimmed(), "faena");
        });
    case Kind::Operators:
        return entries(part.operators, [&part](const PartPerson& person) {
            // The hours are not kept with the operator; hoursOf finds them in the part by the
            // person's code.
            return item(Kind::Person, person.id, hoursText(person.name, hoursOf(part, person.code)), "faena");
        });
    default:
        return {};
    }
}

} // namespace

QString rootText(const FieldPart& part)
{
    return part.description.trimmed() + " - " + part.date.toString(u"dd/MM/yyyy");
}

QString lineText(const QString& description, Decimal quantity, int unit)
{
    // Serves lines with their quantity and plots with their dose. At zero both the number and the
    // unit are dropped, leaving the bare description, whereas the hours and material texts show a
    // zero.
    QString text = description.trimmed();
    if (quantity > 0)
        text += " " + strx(quantity, 12, 4) + " " + symbolOf(unit);
    return text;
}

QString hoursText(const QString& name, Decimal hours)
{
    return name.trimmed() + " " + strx(hours, 5, 2) + " hora(s)";
}

QString materialText(const PartMaterial& material)
{
    return material.name.trimmed() + " " + strx(material.quantity, 10, 2) + " " + symbolOf(material.unit);
}

QString lotText(const MaterialLot& lot)
{
    const QString description =
        QString("Lote %1").arg(lot.lot) + (lot.reference.isEmpty() ? QString() : " " + lot.reference);
    return description + " " + strx(lot.quantity, 10, 2) + " " + symbolOf(lot.unit);
}

std::vector<PartNode> partChildren(const FieldPart& part, const PartSubject* parent)
{
    if (!parent)
        return {{{.kind = Kind::Root},
                 {.text = rootText(part), .icon = "documentos", .key = "parte", .opened = true}}};
    switch (parent->kind) {
    case Kind::Root:
        return folders();
    case Kind::Line:
        // A line's plots and a material's lots lie one level deeper, so the parent entry is looked
        // up first and its own list is used.
        return entries(entryOf(part.lines, parent->id).plots, [](const LinePlot& plot) {
            return item(Kind::LinePlot, plot.plot.id, lineText(plot.plot.description, plot.dose, plot.unit),
                        plotIcon(plot.plot.kind));
        });
    case Kind::Material:
        return entries(entryOf(part.materials, parent->id).lots, [](const MaterialLot& lot) {
            return item(Kind::Lot, lot.id, lotText(lot), "materia");
        });
    default:
        return itemsOf(part, parent->kind);
    }
}

std::vector<PartNode> shownChildren(const FieldPart& part, const PartSubject* parent)
{
    // Only a crew with an identity is handled here. Without one, entryOf would throw, so such a
    // node goes to partChildren and gets no children.
    if (!parent || parent->kind != Kind::Crew || parent->id == EntryId::none)
        return partChildren(part, parent);
    std::vector<PartNode> members;
    // Members have no identity in the part, so their nodes carry the person's code and a key such
    // as "persona 12", which cannot be mistaken for an entry's "#12".
    for (const PartPerson& member : entryOf(part.crews, parent->id).members)
        members.push_back({{.kind = Kind::Person, .code = member.code},
                           {.text = hoursText(member.name, hoursOf(part, member.code)),
                            .icon = "faena",
                            .key = QString("persona %1").arg(member.code)}});
    return members;
}

} // namespace talmira
