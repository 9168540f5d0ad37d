/*
 * Carries out each change to a field part and keeps its materials in step with its lines. An
 * adding method first turns away duplicates, then asks through `PartQuestions`, and only then
 * touches `m_part`, so that an answer given up usually leaves no trace. After an insertion
 * `nameEntries` runs, since `edit`, `remove` and `calculate` find entries by identity alone.
 * Changes to lines, doses or plots end in `calculate`, which compares a line's need with what
 * `m_consumed` records for it. `m_part` and `m_consumed` therefore have to change together.
 */
#include "fieldwork/part_edit.h"

#include <QElapsedTimer>

namespace talmira {

namespace {

// A plot on a line carries its identity in the nested `plot`. This overload is preferred to the
// template below, which lets `entryIn` and `erase` work on line plots as on any other list.
EntryId idOf(const LinePlot& plot)
{
    return plot.plot.id;
}

template <typename Entry>
EntryId idOf(const Entry& entry)
{
    return entry.id;
}

/// The entry of the list that has the identity, or null.
template <typename Entry>
Entry* entryIn(std::vector<Entry>& entries, EntryId id)
{
    // The pointer leads into the vector, so it holds only until that list grows or shrinks.
    const auto found = std::ranges::find_if(entries, [id](const Entry& entry) { return idOf(entry) == id; });
    return found == entries.end() ? nullptr : &*found;
}

// The result tells whether the identity was in this list; `remove` relies on it to go on to the
// next list.
template <typename Entry>
bool erase(std::vector<Entry>& entries, EntryId id)
{
    return std::erase_if(entries, [id](const Entry& entry) { return idOf(entry) == id; }) > 0;
}

/// Whether an entry of the list has the value as its key.
template <typename Entry, typename Key, typename Projection>
bool holds(const std::vector<Entry>& entries, const Key& value, Projection key)
{
    return std::ranges::find(entries, value, key) != entries.end();
}

QString dosePrompt(const PartLine& line)
{
    return "Indique dosis / cantidad de " + line.description.trimmed() + ".";
}

// Both values go in with one `arg` call, so a "%2" inside a description stays as text. With two
// chained calls the second would replace it.
QString plotDosePrompt(const PartLine& line, const QString& plot)
{
    return QString("Indique dosis de %1 para %2.").arg(line.description.trimmed(), plot.trimmed());
}

QString hoursPrompt(const QString& machine)
{
    return "Indique cantidad de horas de " + machine.trimmed() + ".";
}

const QString lotPrompt = "Indique la cantidad de materia auxiliar utilizada:";
const QString noTasks = "Debe seleccionar por lo menos una faena para cargar horas.";

} // namespace

PartEdit::PartEdit(QDate day) : m_part{.date = day} {}

// Entries are named before the consumption is read, because `calculate` later looks lines up by
// those identities. Starting with an empty `m_consumed` would make the stored materials count as
// not yet taken by any line.
PartEdit::PartEdit(FieldPart part) : m_part(std::move(part))
{
    nameEntries(m_part);
    m_consumed = consumptionOf(m_part);
}

PartChange PartEdit::addPlot(const PartPlot& plot)
{
    if (holds(m_part.plots, plot.object, &PartPlot::object))
        return {};
    m_part.plots.push_back(plot);
    nameEntries(m_part);
    // The part's plots bear on every line, so all of them are worked out again. `recalculate`
    // leaves `changed` false, which is why it is set afterwards.
    PartChange change = recalculate();
    change.changed = true;
    return change;
}

PartChange PartEdit::addLinePlot(EntryId lineId, const PartPlot& plot, const PartQuestions& ask)
{
    PartLine* line = entryIn(m_part.lines, lineId);
    // An unknown line and a plot already on the line both end here, before any question is asked.
    if (!line || holds(line->plots, plot.object, [](const LinePlot& held) { return held.plot.object; }))
        return {};
    // For a line that is not of type "R" this is final: dose 0 in the line's unit, with nothing
    // asked.
    LinePlot added{plot, 0, line->unit};
    if (line->type == "R") {
        const auto dose =
            ask.quantity(plotDosePrompt(*line, plot.description), AskedQuantity::Dose, {0, added.unit});
        if (!dose)
            return {};
        added.dose = dose->amount;
        added.unit = dose->unit;
    }
    added.plot.id = EntryId::none; // the line's own, not that of the part's plot
    line->plots.push_back(added);
    nameEntries(m_part);
    PartChange change{.changed = true};
    calculate(lineId, change);
    return change;
}

PartChange PartEdit::addLine(const PartLine& line, const PartQuestions& ask)
{
    if (holds(m_part.lines, line.operation, &PartLine::operation))
        return {};
    // Comes after the duplicate check, so adding the operation already held is silently ignored,
    // while a second, different one in a part of type "P" is refused with a message.
    if (m_part.type == "P" && !m_part.lines.empty())
        return {.refusal = "En partes de trabajo solo puede indicarse un tratamiento/faena a la vez."};
    PartLine added = line;
    std::optional<Quantity> quantity;
    if (line.type == "R")
        quantity = ask.quantity(dosePrompt(line), AskedQuantity::Dose, {0, line.unit});
    else if (line.type == "N" || line.type == "A")
        quantity = ask.quantity("Indique la cantidad de " + line.description.trimmed() + ".",
                                AskedQuantity::Dose, {0, line.unit});
    else
        quantity = Quantity{line.quantity, line.unit};
    if (!quantity)
        return {};
    added.quantity = quantity->amount;
    added.unit = quantity->unit;
    m_part.lines.push_back(added);
    // The result is dropped on purpose: if the operation is already a task, it stays as it is and
    // the line is still added.
    addTask({line.operation, line.description});
    nameEntries(m_part);
    PartChange change{.changed = true};
    // The identity is read from the stored line after `nameEntries`, not from `added`, which is a
    // separate copy made before the naming.
    calculate(m_part.lines.back().id, change);
    return change;
}

PartChange PartEdit::addTask(const PartTask& task)
{
    if (holds(m_part.tasks, task.operation, &PartTask::operation))
        return {};
    m_part.tasks.push_back(task);
    nameEntries(m_part);
    return {.changed = true};
}

PartChange PartEdit::askHours(const std::vector<PartPerson>& people, const PartQuestions& ask)
{
    // The callback writes straight into `m_part.hours`; its answer alone decides whether the part
    // counts as changed.
    return {.changed = ask.hours(people, m_part.tasks, m_part.hours)};
}

PartChange PartEdit::addOperator(const PartPerson& person, const PartQuestions& ask)
{
    if (holds(m_part.operators, person.code, &PartPerson::code))
        return {};
    m_part.operators.push_back(person);
    nameEntries(m_part);
    // Giving up on the hours does not undo the operator, so the change is reported whatever
    // `askHours` gives.
    if (!m_part.tasks.empty())
        askHours(m_part.operators, ask);
    return {.changed = true};
}

PartChange PartEdit::addCrew(int number, const QString& description, const PartQuestions& ask)
{
    if (holds(m_part.crews, number, &PartCrew::number))
        return {};
    // `crew` refers into `m_part.crews`, so no other crew may be added before the hours below are
    // asked.
    const PartCrew& crew = m_part.crews.emplace_back(number, description, pgetoperarios(number, m_part.date));
    nameEntries(m_part);
    if (!m_part.tasks.empty() && !crew.members.empty())
        askHours(crew.members, ask);
    return {.changed = true};
}

PartChange PartEdit::addMachine(int code, const QString& description, const PartQuestions& ask)
{
    if (holds(m_part.machines, code, &PartMachine::code))
        return {};
    // Asked before the machine is added: giving up means that no machine is stored without hours.
    const auto hours = ask.quantity(hoursPrompt(description), AskedQuantity::Hours, {});
    if (!hours)
        return {};
    m_part.machines.push_back({code, description, hours->amount});
    nameEntries(m_part);
    return {.changed = true};
}

PartChange PartEdit::setCostCentre(int code)
{
    m_part.costCentre = code;
    return {.changed = true};
}

PartChange PartEdit::addLot(const MaterialLot& lot, int unit, const PartQuestions& ask)
{
    const auto found = std::ranges::find(m_part.materials, lot.product, &PartMaterial::product);
    const bool isNew = found == m_part.materials.end();
    // Points into `m_part.materials` from here to the end, so nothing may add a material in
    // between.
    PartMaterial* material = isNew ? &m_part.materials.emplace_back(newMaterial(lot.product)) : &*found;
    if (isNew) {
        // The unit offered with the lot is used only when the new material has none of its own;
        // both unit fields are set so that they agree.
        if (material->unit == 0)
            material->unit = material->calculatedUnit = unit;
        nameEntries(m_part);
    }
    // The remaining need is read before the lot joins the material, so the proposal does not count
    // the lot being asked about.
    const auto used = ask.quantity(lotPrompt, AskedQuantity::Lot, {remainingOf(*material), material->unit});
    // A new material stays even without its lot, so the part has changed in that case; with a
    // material already held nothing has.
    if (!used)
        return {.changed = isNew};
    MaterialLot& taken = material->lots.emplace_back(lot);
    taken.quantity = used->amount;
    taken.unit = used->unit;
    // Cleared so that this taking gets an identity of its own; the same lot taken twice gives two
    // entries that can be edited and removed separately.
    taken.id = EntryId::none;
    nameEntries(m_part);
    return {.changed = true};
}

PartChange PartEdit::addMaterial(const QString& product)
{
    m_part.materials.push_back(newMaterial(product));
    nameEntries(m_part);
    return {.changed = true};
}

PartChange PartEdit::changeHeader(const PartQuestions& ask)
{
    // Kept beforehand because the question writes the new header directly into `m_part`, after
    // which the old date is gone.
    const QDate before = m_part.date;
    if (!ask.header(m_part))
        return {};
    if (m_part.date != before) {
        for (PartCrew& crew : m_part.crews)
            crew.members = pgetoperarios(crew.number, m_part.date);
    }
    return {.changed = true};
}

// Searches list after list for the identity and stops at the first that has it, so an entry's kind
// follows from where it is found. Each branch asks first and writes only an answer that was given.
PartChange PartEdit::edit(EntryId entry, const PartQuestions& ask)
{
    if (PartLine* line = entryIn(m_part.lines, entry)) {
        if (line->type != "R")
            return {};
        // The dose is proposed as 0 in the current unit, whereas machine hours and lot quantities
        // below start from the value held.
        const auto dose = ask.quantity(dosePrompt(*line), AskedQuantity::Dose, {0, line->unit});
        if (!dose)
            return {};
        line->quantity = dose->amount;
        line->unit = dose->unit;
        PartChange change{.changed = true};
        calculate(entry, change);
        return change;
    }
    for (PartLine& line : m_part.lines) {
        LinePlot* plot = entryIn(line.plots, entry);
        if (!plot)
            continue;
        if (line.type != "R")
            return {};
        const auto dose =
            ask.quantity(plotDosePrompt(line, plot->plot.description), AskedQuantity::Dose, {0, plot->unit});
        if (!dose)
            return {};
        plot->dose = dose->amount;
        plot->unit = dose->unit;
        PartChange change{.changed = true};
        // The whole line is worked out again, not just this plot, since consumption is kept per
        // line.
        calculate(line.id, change);
        return change;
    }
    if (PartMachine* machine = entryIn(m_part.machines, entry)) {
        const auto hours =
            ask.quantity(hoursPrompt(machine->description), AskedQuantity::Hours, {machine->hours, 0});
        if (!hours)
            return {};
        machine->hours = hours->amount;
        return {.changed = true};
    }
    // One operator's entry opens the hours of all the part's operators; a crew's entry below opens
    // those of that crew's members only.
    if (entryIn(m_part.operators, entry)) {
        if (m_part.tasks.empty())
            return {.refusal = noTasks};
        return askHours(m_part.operators, ask);
    }
    if (const PartCrew* crew = entryIn(m_part.crews, entry)) {
        if (m_part.tasks.empty())
            return {.refusal = noTasks};
        if (crew->members.empty())
            return {.refusal = "No hay operarios en la formación de la cuadrilla de la fecha indicada."};
        return askHours(crew->members, ask);
    }
    for (PartMaterial& material : m_part.materials) {
        if (MaterialLot* lot = entryIn(material.lots, entry)) {
            const auto used = ask.quantity(lotPrompt, AskedQuantity::Lot, {lot->quantity, lot->unit});
            if (!used)
                return {};
            lot->quantity = used->amount;
            lot->unit = used->unit;
            return {.changed = true};
        }
    }
    return {};
}

// Tries the lists in turn until one gives up the entry. An identity found nowhere gives an empty
// change, with `changed` false.
PartChange PartEdit::remove(EntryId entry)
{
    PartChange change{.changed = true};
    if (erase(m_part.plots, entry)) {
        // This assignment replaces the whole change, including the `changed` set at the start, so
        // it has to be set again.
        change = recalculate();
        change.changed = true;
        return change;
    }
    if (erase(m_part.lines, entry)) {
        calculate(entry, change); // gives back what the line had taken
        // Without its treatment the part's materials, their lots and its tasks mean nothing.
        if (!m_part.materials.empty()) {
            m_part.materials.clear();
            m_part.tasks.clear();
        }
        return change;
    }
    // Line plots are searched separately from the part's plots: taking one off a line leaves the
    // part's own plot in place, and only that line is worked out again.
    for (PartLine& line : m_part.lines) {
        if (erase(line.plots, entry)) {
            calculate(line.id, change);
            return change;
        }
    }
    if (PartTask* task = entryIn(m_part.tasks, entry)) {
        // The last task takes the place of the one removed.
        *task = m_part.tasks.back();
        // Removing A from A, B, C leaves C, B, so the order of the tasks is not kept. When the
        // task is itself the last, it is assigned to itself and then dropped.
        m_part.tasks.pop_back();
        return change;
    }
    if (erase(m_part.crews, entry) || erase(m_part.operators, entry) || erase(m_part.machines, entry))
        return change;
    for (PartMaterial& material : m_part.materials) {
        // Only the lot goes; its material stays, even with no lots left.
        if (erase(material.lots, entry))
            return change;
    }
    return {};
}

PartChange PartEdit::recalculate()
{
    PartChange change;
    std::vector<EntryId> lines;
    // The identities are copied out first, so the loop does not walk `m_part.lines` while
    // `calculate` hands the part over to be changed.
    std::ranges::transform(m_part.lines, std::back_inserter(lines), &PartLine::id);
    // A failing line does not stop the others. If the second of three fails, the result carries
    // its error together with the time taken by the third.
    for (const EntryId line : lines)
        calculate(line, change);
    return change;
}

void PartEdit::calculate(EntryId line, PartChange& change)
{
    QElapsedTimer clock;
    clock.start();
    // Stays empty when the line is no longer in the part; adjusting to an empty need is what
    // returns the materials of a removed line.
    MaterialNeed need;
    if (const PartLine* held = entryIn(m_part.lines, line)) {
        // On an error the adjustment is skipped, so the materials and `m_consumed` both keep their
        // last state and still agree. No time is recorded for this line.
        if (const int error = materialNeed(m_part, *held, need)) {
            change.error = error;
            return;
        }
    }
    adjustMaterial(m_part, m_consumed, line, need);
    change.calculationMs = clock.elapsed();
}

} // namespace talmira
