#include "fieldwork/part_tree.h"
#include "database/query.h"
#include "database/tables/fieldwork.h"
#include "products/programs.h"
#include "runtime/text/numbers.h"

namespace talmira {

namespace {

using Kind = PartSubject::Kind;

QString symbolOf(int unit)
{
    QString symbol;
    pgetsimbolo(unit, symbol);
    return symbol.trimmed();
}

QString plotIcon(const QString& kind)
{
    return kind == "G" ? "proceso" : kind == "A" ? "parcela" : QString();
}

PartNode item(Kind kind, int index, const QString& text, const QString& icon, int inner = -1)
{
    return {{.kind = kind, .index = index, .inner = inner}, {.text = text, .icon = icon}};
}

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
        nodes.push_back({{.kind = folder.kind}, {.text = folder.text, .icon = folder.icon, .opened = true}});
    return nodes;
}

bool isRemoved(const LinePlot& plot)
{
    return plot.plot.removed;
}

template <typename T>
bool isRemoved(const T& entry)
{
    if constexpr (requires { entry.removed; })
        return entry.removed;
    return false;
}

/// Each entry that is not taken out, with its place in the list.
template <typename T, typename Make>
std::vector<PartNode> entries(const std::vector<T>& list, Make make)
{
    std::vector<PartNode> nodes;
    for (size_t place = 0; place < list.size(); ++place) {
        if (isRemoved(list[place]))
            continue;
        nodes.push_back(make(list[place], int(place)));
        nodes.back().look.opened = true;
    }
    return nodes;
}

std::vector<PartNode> itemsOf(const FieldPart& part, Kind folder)
{
    switch (folder) {
    case Kind::Plots:
        return entries(part.plots, [](const PartPlot& plot, int place) {
            return item(Kind::Plot, place, plot.description.trimmed(), plotIcon(plot.kind));
        });
    case Kind::CostCentres: {
        const auto centre = find(CTROCOST, {part.costCentre});
        if (part.costCentre == 0 || !centre)
            return {};
        PartNode node = item(Kind::CostCentre, 0,
                             (*centre)[CTROCOST.CtrDsc] + " " + (*centre)[CTROCOST.CtrTess], "proceso");
        node.subject.code = part.costCentre;
        return {node};
    }
    case Kind::Lines:
        return entries(part.lines, [](const PartLine& line, int place) {
            return item(Kind::Line, place, lineText(line.description, line.quantity, line.unit),
                        line.type == "N" || line.type == "A" ? "directo" : "herramientas");
        });
    case Kind::Materials:
        return entries(part.materials, [](const PartMaterial& material, int place) {
            return item(Kind::Material, place, materialText(material), "materia");
        });
    case Kind::Machines:
        return entries(part.machines, [](const PartMachine& machine, int place) {
            return item(Kind::Machine, place, hoursText(machine.description, machine.hours), "maquina");
        });
    case Kind::Tasks:
        return entries(part.tasks, [](const PartTask& task, int place) {
            return item(Kind::Task, place, task.description.trimmed(), "reloj");
        });
    case Kind::Crews:
        return entries(part.crews, [](const PartCrew& crew, int place) {
            return item(Kind::Crew, place, crew.description.trimmed(), "faena");
        });
    case Kind::Operators:
        return entries(part.operators, [&part](const PartPerson& person, int place) {
            return item(Kind::Person, place, hoursText(person.name, hoursOf(part, person.code)), "faena");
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
        return {{{.kind = Kind::Root}, {.text = rootText(part), .icon = "documentos", .opened = true}}};
    switch (parent->kind) {
    case Kind::Root:
        return folders();
    case Kind::Line:
        return entries(part.lines.at(parent->index).plots, [&](const LinePlot& plot, int place) {
            return item(Kind::LinePlot, parent->index, lineText(plot.plot.description, plot.dose, plot.unit),
                        plotIcon(plot.plot.kind), place);
        });
    case Kind::Material:
        return entries(part.materials.at(parent->index).lots, [&](const MaterialLot& lot, int place) {
            return item(Kind::Lot, parent->index, lotText(lot), "materia", place);
        });
    default:
        return itemsOf(part, parent->kind);
    }
}

std::vector<PartNode> shownChildren(const FieldPart& part, const PartSubject* parent)
{
    if (!parent || parent->kind != Kind::Crew || parent->index < 0)
        return partChildren(part, parent);
    std::vector<PartNode> members;
    for (const PartPerson& member : part.crews.at(parent->index).members)
        members.push_back({{.kind = Kind::Person, .code = member.code},
                           {.text = hoursText(member.name, hoursOf(part, member.code)), .icon = "faena"}});
    return members;
}

} // namespace talmira
