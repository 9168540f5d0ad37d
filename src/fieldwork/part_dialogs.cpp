/*
 * Puts the part editor's questions to the user; `PartEdit` reaches these functions through the
 * `PartQuestions` that the editor fills with them. Each one declares its variables, sets them as
 * fields of a `Dialog` with the current values as defaults, and runs it. The arguments are written
 * only once `run()` has given true, so an answer given up leaves the part untouched. Limits are
 * field rules, checked inside the dialog before a value reaches the part.
 */
#include "fieldwork/part_dialogs.h"
#include "forms/dialog.h"
#include "products/programs.h"

namespace talmira {

namespace {

constexpr int dayOfHours = 24;

// Both ends are allowed: 0 and 24 pass, 24.5 is refused. The hour fields accept a sign, so
// negatives have to be caught here.
void refuseImpossibleHours(Decimal hours)
{
    refuseIf(hours < 0, "Las horas no pueden ser negativas.");
    refuseIf(hours > dayOfHours, "Un día no tiene más de 24 horas.");
}

/// The units a quantity may be given in. A treatment may be dosed in a unit that is not one of the usual
/// doses, kilograms to the plot for one; the unit it comes in is offered too, or it would show as none.
std::vector<Choice> unitsFor(AskedQuantity kind, int given)
{
    std::vector<Choice> units = unitChoices(kind == AskedQuantity::Dose ? u'D' : u'C');
    const auto isGiven = [given](const Choice& unit) { return unit.value.toInteger() == given; };
    if (given <= 0 || std::ranges::any_of(units, isGiven))
        return units;
    // When the given unit is not in this list either, the usual units go back unchanged.
    for (const Choice& unit : unitChoices(u' ')) {
        if (isGiven(unit)) {
            // Goes in before the first unit with a greater value, which keeps an ascending list
            // ascending: 6 given to 1, 4, 9 makes 1, 4, 6, 9. With no greater value it lands at
            // the end.
            const auto after = std::ranges::find_if(
                units, [given](const Choice& other) { return other.value.toInteger() > given; });
            units.insert(after, unit);
        }
    }
    return units;
}

} // namespace

bool waskcantidad(const QString& prompt, AskedQuantity kind, Quantity& answer)
{
    const Variable<Decimal> amount(digits(9, 4).withSign(), "Cantidad");
    const Variable<int> unit(digits(3), "Unidad");
    Dialog dialog(
        {.name = "WAskCantidad", .title = "Cantidad", .helpTopic = 262815, .dialogWord = "Diálogo"});
    dialog.heading(prompt);
    Field& field = dialog.field(kind == AskedQuantity::Hours ? "Horas" : "Cantidad", amount)
                       .byDefault(answer.amount)
                       .rule([&] {
                           if (kind == AskedQuantity::Hours)
                               refuseImpossibleHours(dialog[amount]);
                           refuseIf(dialog[amount] < 0, "La cantidad no puede ser negativa.");
                       });
    // Hours have no unit field, so `unit` is not part of the dialog then and must not be read back
    // below; `answer.unit` keeps what the caller proposed.
    if (kind == AskedQuantity::Hours)
        field.mask(digits(3, 2).withSign());
    else
        dialog.field("Unidad", unit).choices(unitsFor(kind, answer.unit)).byDefault(answer.unit);
    if (!dialog.run())
        return false;
    answer.amount = dialog[amount];
    if (kind != AskedQuantity::Hours)
        answer.unit = dialog[unit];
    return true;
}

bool waskpershoras(const std::vector<PartPerson>& people, const std::vector<PartTask>& tasks,
                   std::vector<HoursWorked>& hours)
{
    // Ties each field's variable to its person and task, so that the answers can be matched up
    // again after the dialog has run.
    struct Asked {
        int person = 0;
        QString task;
        Variable<Decimal> hours;
    };
    std::vector<Asked> asked;
    Dialog dialog({.name = "WAskPersHoras",
                   .title = "Horas por operario",
                   .helpTopic = 262816,
                   .dialogWord = "Diálogo"});
    for (const PartPerson& person : people) {
        if (person.code <= 0)
            continue;
        dialog.heading(person.name);
        for (const PartTask& task : tasks) {
            const auto held = std::ranges::find_if(hours, [&](const HoursWorked& entry) {
                return entry.person == person.code && entry.task == task.operation;
            });
            Asked& entry = asked.emplace_back(
                Asked{person.code, task.operation, Variable<Decimal>(digits(3, 2).withSign())});
            // The rule holds its own copy of the variable, because `entry` refers into `asked`,
            // which may move its elements as later fields are added.
            dialog.field(task.description.trimmed(), entry.hours)
                .byDefault(held == hours.end() ? Decimal() : held->hours)
                .rule([&dialog, term = entry.hours] { refuseImpossibleHours(dialog[term]); });
        }
    }
    // With no task, or nobody whose code is above 0, there are no fields; the dialog is not run
    // and the caller sees the same false as when the user gives up.
    if (asked.empty() || !dialog.run())
        return false;
    for (const Asked& entry : asked) {
        // Searched again instead of keeping the earlier iterator, since `push_back` may move the
        // list. A pair left at 0 is stored too, as an entry of 0 hours.
        const auto held = std::ranges::find_if(
            hours, [&](const HoursWorked& h) { return h.person == entry.person && h.task == entry.task; });
        if (held != hours.end())
            held->hours = dialog[entry.hours];
        else
            hours.push_back({entry.person, entry.task, dialog[entry.hours]});
    }
    return true;
}

bool waskdatostrab(FieldPart& part)
{
    const Variable<QString> description(chars(30), "Descripción");
    const Variable<QDate> day(date(), "Fecha");
    const Variable<QString> notes(chars(300), "Observaciones");
    Dialog dialog(
        {.name = "WAskDatosTrab", .title = "Datos del parte", .helpTopic = 262817, .dialogWord = "Diálogo"});
    dialog.field("Descripción", description).byDefault(part.description);
    // A valid date is required because `PartEdit::changeHeader` uses it to read the members of the
    // crews.
    dialog.field("Fecha", day).byDefault(part.date).rule([&] {
        refuseIf(!dialog[day].isValid(), "Debe indicar la fecha del parte.");
    });
    dialog.field("Observaciones", notes).byDefault(part.notes);
    if (!dialog.run())
        return false;
    part.description = dialog[description];
    part.date = dialog[day];
    part.notes = dialog[notes];
    return true;
}

} // namespace talmira
