/*
 * Works out how much auxiliary material the lines of a part need, keeps the material list of the
 * part in step with them, and decides how a part may be saved. The need of a line comes from its
 * operation, its doses and the plots it covers. A separate record of what each line last
 * contributed lets a changed line correct the shared material by the difference alone. Entries are
 * told apart by ids drawn from one counter in the part, and the record refers to lines by those
 * ids, so lines must be named before their consumption is recorded.
 */
#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/vineyard.h"
#include "fieldwork/part.h"
#include "runtime/calculations/formulas.h"
#include "runtime/errors/errors.h"

namespace talmira {

namespace {

const DaxProgram calculator("PparaCorregirCam", "Calcula la materia auxiliar de un tratamiento");

/// The plots that a dose is worked out over, each with its dose.
std::vector<LinePlot> dosedPlots(const FieldPart& part, const PartLine& line)
{
    std::vector<LinePlot> plots;
    // A zero dose stands for the quantity of the line: with a quantity of 5, plot doses of 0 and 3
    // become 5 and 3.
    for (const LinePlot& plot : line.plots)
        plots.push_back({plot.plot, plot.dose.isZero() ? line.quantity : plot.dose, plot.unit});
    // A line without plots of its own covers all those of the part. If the part has none either,
    // the result is empty and the need adds up to zero.
    if (plots.empty()) {
        for (const PartPlot& plot : part.plots)
            plots.push_back({plot, line.quantity, line.unit});
    }
    return plots;
}

/// Adds to the first material of the product, or appends it.
void addToMaterial(FieldPart& part, const QString& product, Decimal amount, int unit)
{
    const auto found = std::ranges::find(part.materials, product, &PartMaterial::product);
    if (found == part.materials.end()) {
        PartMaterial& material = part.materials.emplace_back(newMaterial(product));
        // Equal quantity and calculated values mark the material as following the calculation,
        // which the test further down relies on.
        material.quantity = material.calculated = amount;
        material.unit = material.calculatedUnit = unit;
        nameEntries(part);
        return;
    }
    const Decimal quantity = found->quantity + amount;
    // Compared before the quantity is overwritten. With 10 in both, adding 5 makes both 15; with a
    // quantity of 12 against 10 calculated, the quantity becomes 17 and the calculated value stays
    // at 10, so the difference remains visible.
    if (found->quantity == found->calculated)
        found->calculated = quantity;
    found->quantity = quantity;
}

} // namespace

// Gives an id to the entries that have none and leaves the others alone, so it can be called again
// after each addition. With lastId at 7, two new entries get 8 and 9, whichever lists they are in.
void nameEntries(FieldPart& part)
{
    const auto name = [&part](auto& entries) {
        for (auto& entry : entries) {
            if (entry.id == EntryId::none)
                entry.id = part.lastId = EntryId(int(part.lastId) + 1);
        }
    };
    name(part.plots);
    name(part.lines);
    // The plots of a line keep their id one level deeper, inside the plot they wrap, so the shared
    // lambda does not fit them.
    for (PartLine& line : part.lines) {
        for (LinePlot& plot : line.plots) {
            if (plot.plot.id == EntryId::none)
                plot.plot.id = part.lastId = EntryId(int(part.lastId) + 1);
        }
    }
    name(part.tasks);
    name(part.crews);
    name(part.operators);
    name(part.machines);
    name(part.materials);
    for (PartMaterial& material : part.materials)
        name(material.lots);
}

Decimal hoursOf(const FieldPart& part, int person)
{
    const auto found = std::ranges::find(part.hours, person, &HoursWorked::person);
    return found == part.hours.end() ? Decimal() : found->hours;
}

// Returns 0 both when the need was worked out and when the line needs nothing; an empty product
// tells the second case. On an error need stays empty, since it is cleared first and filled only
// at the end.
int materialNeed(const FieldPart& part, const PartLine& line, MaterialNeed& need)
{
    need = {};
    const auto operation = find(OPERA, {line.operation});
    if (line.type != "R" || !operation || (*operation)[OPERA.OperProd].isEmpty())
        return 0;
    const QString product = (*operation)[OPERA.OperProd];
    QString formula = (*operation)[OPERA.OperForm2];
    // With the default formula, doses of 5 and 3 over areas of 2 and 4 give 10 + 12 = 22.
    if (formula.isEmpty())
        formula = "dosis*sup";
    Decimal total;
    for (const LinePlot& plot : dosedPlots(part, line)) {
        const auto plotRow = from(CUADROS).where(CUADROS.ObjCod == plot.plot.object).first();
        const Decimal area = plotRow ? (*plotRow)[CUADROS.CuadSup] : Decimal();
        const Decimal plants = plotRow ? Decimal((*plotRow)[CUADROS.CuadPlnts]) : Decimal();
        const Decimal amount = xevalf4(plot.dose, area, plants, formula);
        // The value -1 means that the formula failed. One failing plot abandons the whole line, so
        // a partial total never reaches the caller.
        if (amount == -1)
            return recordError(
                ErrorCode::FormulaFailed, calculator,
                QString("La fórmula «%1» de %2 no da un resultado para %3.")
                    .arg(formula, line.description.trimmed(), plot.plot.description.trimmed()));
        total += amount;
    }
    const auto productRow = find(PRODUCTO, {product});
    need = {product, total, productRow ? int((*productRow)[PRODUCTO.Cod_medida]) : 0};
    return 0;
}

// Brings the materials from what the line took before to what it needs now, and updates its record
// in consumed. Without that record, each recalculation would add the full amount again.
void adjustMaterial(FieldPart& part, std::vector<LineConsumption>& consumed, EntryId line,
                    const MaterialNeed& need)
{
    auto share = std::ranges::find(consumed, line, &LineConsumption::line);
    if (share == consumed.end()) {
        if (!need.product.isEmpty()) {
            consumed.push_back({line, need.product, need.quantity, need.unit});
            addToMaterial(part, need.product, need.quantity, need.unit);
        }
        return;
    }
    // Another material: the first gives back all that the line had taken, and the second gets all it needs
    // now.
    if (share->product != need.product) {
        if (!share->product.isEmpty())
            addToMaterial(part, share->product, -share->quantity, share->unit);
        *share = {line, need.product, need.quantity, need.unit};
        if (!need.product.isEmpty())
            addToMaterial(part, need.product, need.quantity, need.unit);
        return;
    }
    if (!need.product.isEmpty()) {
        // The exchange stores the new quantity and yields the old one: going from 20 to 25 adds 5,
        // and going back adds -5.
        const Decimal previous = std::exchange(share->quantity, need.quantity);
        addToMaterial(part, need.product, need.quantity - previous, share->unit);
    }
}

std::vector<LineConsumption> consumptionOf(const FieldPart& part)
{
    std::vector<LineConsumption> consumed;
    for (const PartLine& line : part.lines) {
        MaterialNeed need;
        // A line whose formula fails is passed over like one that needs nothing, so it has no
        // record.
        if (materialNeed(part, line, need) || need.product.isEmpty())
            continue;
        consumed.push_back({line.id, need.product, need.quantity, need.unit});
    }
    return consumed;
}

PartMaterial newMaterial(const QString& product)
{
    const auto row = find(PRODUCTO, {product});
    const int unit = row ? int((*row)[PRODUCTO.Cod_medida]) : 0;
    return {.product = product,
            .name = row ? (*row)[PRODUCTO.ElabNom] : QString(),
            .unit = unit,
            .calculatedUnit = unit};
}

Decimal remainingOf(const PartMaterial& material)
{
    Decimal remaining = material.quantity;
    for (const MaterialLot& lot : material.lots) {
        // A lot whose unit cannot be converted to that of the material is not subtracted.
        if (const auto taken = inUnit({lot.quantity, lot.unit}, material.unit))
            remaining -= *taken;
    }
    // Lots of 7 and 5 against a quantity of 10 would leave -2, which is returned as zero.
    return std::max(remaining, Decimal());
}

bool consumesMaterial(const FieldPart& part)
{
    return std::ranges::any_of(part.lines, [](const PartLine& line) {
        const auto operation = find(OPERA, {line.operation});
        return operation && !(*operation)[OPERA.OperProd].isEmpty();
    });
}

SaveCheck checkBeforeSaving(const FieldPart& part, bool consumes, const Asker& ask)
{
    std::optional<Answer> last;
    bool draft = false;
    const auto askAndKeep = [&](const QString& question) {
        last = ask(question);
        return *last;
    };
    // Every answer to these makes a draft; the last answer decides whether it is stored at all.
    const auto checkConsumption = [&] {
        std::vector<const MaterialLot*> lots;
        for (const PartMaterial& material : part.materials) {
            for (const MaterialLot& lot : material.lots)
                lots.push_back(&lot);
        }
        if (lots.empty()) {
            askAndKeep("No ha agregado Materiales para consumir. El parte se guardará en borrador. ¿Desea "
                       "continuar?");
            draft = true;
        }
        for (const MaterialLot* lot : lots) {
            if (!lot->quantity.isZero())
                continue;
            draft = true;
            // Cancel only stops the questions about further lots; the part is still stored as a
            // draft, because only No prevents that.
            if (askAndKeep(
                    "La cantidad del material a consumir es 0. El parte se guardará en borrador. ¿Desea "
                    "continuar?")
                == Answer::Cancel)
                break;
        }
    };
    const auto stored = [&](SaveAction action) {
        // With two empty lots, answering Yes and then No stores nothing, while No and then Yes
        // stores the part.
        return SaveCheck{last == Answer::No ? SaveAction::Nothing : action, SaveCheckEnd::Settled};
    };

    if (part.plots.empty()) {
        switch (askAndKeep(
            "No hay una parcela seleccionada. El parte se guardará en borrador. ¿Desea continuar?")) {
        case Answer::Yes:
            if (consumes)
                checkConsumption();
            return stored(SaveAction::Draft);
        case Answer::No:
            return {SaveAction::Nothing, SaveCheckEnd::Close};
        case Answer::Cancel:
            break; // As if there were plots.
        }
    }
    if (part.lines.empty())
        return {};
    const QString question = part.number
                                 ? "¿Desea actualizar el parte de trabajo seleccionado? Recuerde que el "
                                   "mismo será guardado como cumplido."
                                 : "¿Desea guardar el parte de trabajo actual? Recuerde que el mismo será "
                                   "guardado como cumplido.";
    // Asked directly, without recording the answer in last, so that stored looks only at the
    // replies to the draft questions.
    switch (ask(question)) {
    case Answer::Yes:
        if (consumes)
            checkConsumption();
        return stored(draft ? SaveAction::Draft : SaveAction::Fulfilled);
    case Answer::No:
        return {};
    case Answer::Cancel:
        break;
    }
    return {SaveAction::Nothing, SaveCheckEnd::Abandoned};
}

} // namespace talmira
