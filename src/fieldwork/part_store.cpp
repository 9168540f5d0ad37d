/*
 * Stores a field part in its tables, loads it back and completes it. Saving runs from
 * pauxvelbruncampo through store inside one commitOrRollBack: a new order is created or the stored
 * draft is checked, the old contents are removed, the present ones written and the header brought
 * up to date, with completePart last when the part is saved as fulfilled. Loading reads the header
 * first and then fills the part list by list from the same tables. The TRABAJOS row governs
 * changes, since a stored part is saved or confirmed only after that row is locked and found to be
 * a draft.
 */
#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/fieldwork.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "fieldwork/part.h"
#include "platform/station.h"
#include "runtime/errors/errors.h"
#include "runtime/session/session.h"

namespace talmira {

namespace {

// Errors are recorded under one of these two programs, so the same code, such as
// PartNoLongerDraft, still tells whether saving or completing was refused.
const DaxProgram saver("PauxVelbrunCampo", "Guarda un parte de trabajo en campo");
const DaxProgram completer("PconfParteTrab", "Cumple un parte de trabajo en campo");

// Builds the condition that picks out one part's rows in a table. It works for whichever table has
// columns named trabNro and trabSNro, and both are compared, because rows that share a number can
// belong to different subs.
template <typename T>
Condition ofPart(const T& table, OrderKey key)
{
    return table.trabNro == key.number && table.trabSNro == key.sub;
}

QString personName(const Row& row)
{
    return row[PERSONAS.PersApelli].trimmed() + ", " + row[PERSONAS.PersNombre].trimmed();
}

// The tables that hold a part's contents; storing a part writes them afresh.
void removeContents(OrderKey key)
{
    // The TRABAJOS header is not among these, as it is updated in place. A table newly written by
    // writeLines or writeContents has to be added here too, or the next save would meet the rows
    // left by the last one.
    removeWhere(TLINEAS, ofPart(TLINEAS, key));
    removeWhere(TRABLIOB, ofPart(TRABLIOB, key));
    removeWhere(TRABOBJC, ofPart(TRABOBJC, key));
    removeWhere(TFAENAS, ofPart(TFAENAS, key));
    removeWhere(TRABCUAD, ofPart(TRABCUAD, key));
    removeWhere(TRABOPEH, ofPart(TRABOPEH, key));
    removeWhere(TRABHORA, ofPart(TRABHORA, key));
    removeWhere(TRABMAQH, ofPart(TRABMAQH, key));
    removeWhere(TRABMATE, ofPart(TRABMATE, key));
    removeWhere(TRABMLOT, ofPart(TRABMLOT, key));
}

int writeLines(const FieldPart& part, OrderKey key)
{
    int number = 0;
    for (const PartLine& line : part.lines) {
        if (line.operation.isEmpty())
            continue;
        ++number;
        // The line goes in before its plots, which carry the same number. It starts as a draft
        // like its part; completePart moves the lines to finished later.
        insert(TLINEAS, {{TLINEAS.trabNro, key.number},
                         {TLINEAS.trabSNro, key.sub},
                         {TLINEAS.TrabLin, number},
                         {TLINEAS.trabLiStat, OrderStatus::Draft},
                         {TLINEAS.trabOper, line.operation},
                         {TLINEAS.trabCant, line.quantity},
                         {TLINEAS.trabLiMed, line.unit},
                         {TLINEAS.TrabEtap, line.stage}});
        for (const LinePlot& plot : line.plots) {
            const Row row(TRABLIOB, {{TRABLIOB.trabNro, key.number},
                                     {TRABLIOB.trabSNro, key.sub},
                                     {TRABLIOB.TrabLin, number},
                                     {TRABLIOB.ObjCod, plot.plot.object},
                                     {TRABLIOB.ObjDes, plot.plot.description},
                                     {TRABLIOB.ObjTipo, plot.plot.kind},
                                     {TRABLIOB.TliDosis, plot.dose},
                                     {TRABLIOB.TliMed, plot.unit}});
            // With doses 2 and then 3 for one plot, the first row goes in, the second insert
            // reports that the row is there, and the update leaves 3.
            if (!insertIfNew(TRABLIOB, row))
                update(TRABLIOB, row); // The same plot twice on a line: the last dose holds.
        }
    }
    return number;
}

// Writes the lists other than the lines. Entries known by a code go in with insertIfNew, so a
// repeated plot, task, operator or machine adds no second row; for a machine entered twice the
// hours of the first entry stay. Crews, hours and materials get a running place instead, which
// keeps their order and lets the same one appear more than once. The part's old rows must be gone
// before this runs, because the places start again from 1.
void writeContents(const FieldPart& part, OrderKey key)
{
    for (const PartPlot& plot : part.plots)
        insertIfNew(TRABOBJC, {{TRABOBJC.trabNro, key.number},
                               {TRABOBJC.trabSNro, key.sub},
                               {TRABOBJC.ObjCod, plot.object},
                               {TRABOBJC.ObjDes, plot.description},
                               {TRABOBJC.ObjTipo, plot.kind}});
    for (const PartTask& task : part.tasks)
        insertIfNew(TFAENAS, {{TFAENAS.trabNro, key.number},
                              {TFAENAS.trabSNro, key.sub},
                              {TFAENAS.trabFaena, task.operation}});
    int place = 0;
    for (const PartCrew& crew : part.crews)
        insert(TRABCUAD, {{TRABCUAD.trabNro, key.number},
                          {TRABCUAD.trabSNro, key.sub},
                          {TRABCUAD.TcuLin, ++place},
                          {TRABCUAD.CdrNro, crew.number}});
    for (const PartPerson& person : part.operators)
        insertIfNew(
            TRABOPEH,
            {{TRABOPEH.trabNro, key.number}, {TRABOPEH.trabSNro, key.sub}, {TRABOPEH.PersCod, person.code}});
    place = 0;
    for (const HoursWorked& hours : part.hours)
        insert(TRABHORA, {{TRABHORA.trabNro, key.number},
                          {TRABHORA.trabSNro, key.sub},
                          {TRABHORA.ThoLin, ++place},
                          {TRABHORA.PersCod, hours.person},
                          {TRABHORA.trabFaena, hours.task},
                          {TRABHORA.ThoHoras, hours.hours}});
    for (const PartMachine& machine : part.machines)
        insertIfNew(TRABMAQH, {{TRABMAQH.trabNro, key.number},
                               {TRABMAQH.trabSNro, key.sub},
                               {TRABMAQH.MqCod, machine.code},
                               {TRABMAQH.TmqHoras, machine.hours}});
    place = 0;
    for (const PartMaterial& material : part.materials) {
        // A material without a product is skipped together with its lots and uses up no place.
        if (material.product.isEmpty())
            continue;
        insert(TRABMATE, {{TRABMATE.trabNro, key.number},
                          {TRABMATE.trabSNro, key.sub},
                          {TRABMATE.TmaLin, ++place},
                          {TRABMATE.ElabNro, material.product},
                          {TRABMATE.TmaCant, material.quantity},
                          {TRABMATE.TmaMed, material.unit},
                          {TRABMATE.TmaCalc, material.calculated},
                          {TRABMATE.TmaCalcMed, material.calculatedUnit}});
        // Lots are numbered afresh within each material, and TmaLin ties them to it. The second
        // material's first lot is therefore stored with TmaLin 2 and TmlLin 1. The material's
        // insert has already advanced place, so the lots must follow it directly.
        int lotPlace = 0;
        for (const MaterialLot& lot : material.lots)
            insert(TRABMLOT, {{TRABMLOT.trabNro, key.number},
                              {TRABMLOT.trabSNro, key.sub},
                              {TRABMLOT.TmaLin, place},
                              {TRABMLOT.TmlLin, ++lotPlace},
                              {TRABMLOT.LoteNro, lot.lot},
                              {TRABMLOT.TmlCant, lot.quantity},
                              {TRABMLOT.TmlMed, lot.unit},
                              {TRABMLOT.TmlRef, lot.reference}});
    }
}

/// What became of a part that is no longer a draft, for the error's context.
QString statusContext(const Row& header)
{
    // Statuses other than the three tested read as "programado". Both callers have ruled out a
    // draft before they ask for this text.
    const int status = header[TRABAJOS.trabStat];
    const QString now = status == OrderStatus::Cancelled    ? "anulado"
                        : status == OrderStatus::Finished   ? "cumplido"
                        : status == OrderStatus::InProgress ? "en curso"
                                                            : "programado";
    return QString("El parte %1 está %2.").arg(header[TRABAJOS.trabAbrv]).arg(now);
}

/// A stored part may be written only while it is a draft that this station holds.
int checkStored(OrderKey key)
{
    // The status tested below comes from the row that the lock returned, not from an earlier
    // reading. A row locked elsewhere gets its own error, and whatever other outcome is not Done
    // is reported as an order not found.
    const LockedRow header = tryLock(TRABAJOS, {key.number, key.sub});
    if (header.outcome == Outcome::Locked)
        return recordError(ErrorCode::PartBeingEdited, saver, "TRABAJOS reservado por otro");
    if (header.outcome != Outcome::Done)
        return recordError(ErrorCode::OrderNotFound, saver, QString("Parte %1").arg(key.number));
    if (header.row[TRABAJOS.trabStat] != OrderStatus::Draft)
        return recordError(ErrorCode::PartNoLongerDraft, saver, statusContext(header.row));
    // The holder is looked up by number alone, without the sub. A part that nobody holds passes,
    // and so does one held by this machine; another station's hold stops the save, and the error
    // names that station.
    const auto holder = partHolder(key.number);
    if (holder && holder->station != machineName())
        return recordError(
            ErrorCode::PartLockLost, saver,
            QString("El parte %1 lo tiene ahora el puesto %2.").arg(key.number).arg(holder->station));
    return 0;
}

// Does the work of a save and returns 0 or the code of the first error. It leaves committing and
// rolling back to its caller, so it has to run inside commitOrRollBack: an error from completePart
// comes after the contents have already been replaced.
int store(FieldPart& part, SaveAction action)
{
    // The campaign follows from the part's date and is checked before an order is created or
    // contents are removed.
    int campaign = 0;
    pgetcamp(part.date, campaign);
    // A day late in 9999 would belong to the campaign of 10000, which no campaign column holds.
    if (!TRABAJOS.trabCamp.mask().fits(campaign))
        return recordError(ErrorCode::OrderNotCreated, saver,
                           QString("La fecha del parte cae en la campaña %1, que no existe.").arg(campaign));

    OrderKey key{part.number, part.sub};
    // Number 0 marks a part not stored yet. createOrder then fills key, which the writes below
    // rely on; for a stored part the key stays as given and the draft check comes first.
    if (key.number == 0) {
        const NewOrder order{.description = part.description,
                             .plannedStart = DateTime(part.date),
                             .orderClass = OrderClass::Field,
                             .type = OrderType::Part,
                             .notes = part.notes};
        if (const int error = createOrder(order, key))
            return error;
    } else if (const int error = checkStored(key)) {
        return error;
    }
    removeContents(key);
    const int lines = writeLines(part, key);
    writeContents(part, key);
    // Runs for new and stored parts alike, so a new order also gets the campaign, cost centre and
    // type that the part carries. Since lines are numbered from 1 without gaps, their count is
    // also the last line number: two lines give a trabUltLin of 2, and none gives 0.
    update(TRABAJOS,
           {{TRABAJOS.trabDes, part.description},
            {TRABAJOS.trabTipo, part.type},
            {TRABAJOS.trabFHIniP, DateTime(part.date)},
            {TRABAJOS.trabCamp, campaign},
            {TRABAJOS.trabObs, part.notes},
            {TRABAJOS.CtrCst, part.costCentre},
            {TRABAJOS.trabUltLin, lines},
            {TRABAJOS.trabModiUs, currentUser()}},
           ofPart(TRABAJOS, key));
    // Must come after writeContents, because completePart reads the lots from TRABMLOT and not
    // from the part in memory.
    if (action == SaveAction::Fulfilled)
        if (const int error = completePart(key))
            return error;
    part.number = key.number;
    part.sub = key.sub;
    return 0;
}

} // namespace

// Lists a crew's people by surname and first name, leaving out those whose contract ended before
// the day. The end date itself still counts: for 14/03/2024, a contract ending that day is in and
// one ending on 13/03/2024 is out. An empty end date means the contract has no end.
std::vector<PartPerson> pgetoperarios(int crew, QDate day)
{
    std::vector<PartPerson> people;
    for (const Row& row : from(PERSONAS)
                              .where(PERSONAS.PersCdrNro == crew
                                     && (PERSONAS.PersFinCto >= day || PERSONAS.PersFinCto == QDate()))
                              .orderBy({PERSONAS.PersApelli, PERSONAS.PersNombre})
                              .all())
        people.push_back({row[PERSONAS.PersCod], personName(row)});
    return people;
}

namespace {

FieldPart headerOf(OrderKey key, const Row& header)
{
    return {.number = key.number,
            .sub = key.sub,
            .type = header[TRABAJOS.trabTipo],
            .description = header[TRABAJOS.trabDes],
            .date = header[TRABAJOS.trabFHIniP].date(),
            .notes = header[TRABAJOS.trabObs],
            .costCentre = header[TRABAJOS.CtrCst]};
}

void readPlots(FieldPart& part, OrderKey key)
{
    for (const Row& row : from(TRABOBJC).where(ofPart(TRABOBJC, key)).orderBy({TRABOBJC.ObjCod}).all())
        part.plots.push_back({row[TRABOBJC.ObjCod], row[TRABOBJC.ObjDes], row[TRABOBJC.ObjTipo]});
}

/// Each line with the plots it is done on and their doses.
void readLines(FieldPart& part, OrderKey key)
{
    // The left join keeps a line whose operation is no longer in OPERA; it would otherwise vanish
    // on loading and be lost for good at the next save. The description and type come from the
    // catalogue as it is now, the rest from the line as stored.
    for (const Row& row : from(TLINEAS)
                              .leftJoin(OPERA, OPERA.OperCod == TLINEAS.trabOper)
                              .where(ofPart(TLINEAS, key))
                              .orderBy({TLINEAS.TrabLin})
                              .all()) {
        PartLine line{.operation = row[TLINEAS.trabOper],
                      .description = row[OPERA.OperDesc],
                      .type = row[OPERA.OperTipo],
                      .quantity = row[TLINEAS.trabCant],
                      .unit = row[TLINEAS.trabLiMed],
                      .stage = row[TLINEAS.TrabEtap]};
        for (const Row& plot : from(TRABLIOB)
                                   .where(ofPart(TRABLIOB, key) && TRABLIOB.TrabLin == row[TLINEAS.TrabLin])
                                   .orderBy({TRABLIOB.ObjCod})
                                   .all())
            line.plots.push_back({{plot[TRABLIOB.ObjCod], plot[TRABLIOB.ObjDes], plot[TRABLIOB.ObjTipo]},
                                  plot[TRABLIOB.TliDosis],
                                  plot[TRABLIOB.TliMed]});
        part.lines.push_back(std::move(line));
    }
}

void readTasks(FieldPart& part, OrderKey key)
{
    for (const Row& row : from(TFAENAS)
                              .leftJoin(OPERA, OPERA.OperCod == TFAENAS.trabFaena)
                              .where(ofPart(TFAENAS, key))
                              .orderBy({TFAENAS.trabFaena})
                              .all())
        part.tasks.push_back({row[TFAENAS.trabFaena], row[OPERA.OperDesc]});
}

/// Each crew with the people it has on the part's day.
void readCrews(FieldPart& part, OrderKey key)
{
    // The members are not stored with the part. They are looked up from PERSONAS for part.date, so
    // the header must be read first, and a change in the staff records shows when the part is next
    // loaded.
    for (const Row& row : from(TRABCUAD)
                              .leftJoin(CUADRILL, CUADRILL.CdrNro == TRABCUAD.CdrNro)
                              .where(ofPart(TRABCUAD, key))
                              .orderBy({TRABCUAD.TcuLin})
                              .all())
        part.crews.push_back(
            {row[TRABCUAD.CdrNro], row[CUADRILL.CdrDsc], pgetoperarios(row[TRABCUAD.CdrNro], part.date)});
}

/// The operators, and the hours of each at each task.
void readOperators(FieldPart& part, OrderKey key)
{
    for (const Row& row : from(TRABOPEH)
                              .leftJoin(PERSONAS, PERSONAS.PersCod == TRABOPEH.PersCod)
                              .where(ofPart(TRABOPEH, key))
                              .orderBy({TRABOPEH.PersCod})
                              .all())
        part.operators.push_back({row[TRABOPEH.PersCod], personName(row)});
    // Hours are kept by person and task in a list of their own, apart from the operators, and come
    // back in the order they were entered.
    for (const Row& row : from(TRABHORA).where(ofPart(TRABHORA, key)).orderBy({TRABHORA.ThoLin}).all())
        part.hours.push_back({row[TRABHORA.PersCod], row[TRABHORA.trabFaena], row[TRABHORA.ThoHoras]});
}

void readMachines(FieldPart& part, OrderKey key)
{
    for (const Row& row : from(TRABMAQH)
                              .leftJoin(MAQUINAS, MAQUINAS.MqCod == TRABMAQH.MqCod)
                              .where(ofPart(TRABMAQH, key))
                              .orderBy({TRABMAQH.MqCod})
                              .all())
        part.machines.push_back({row[TRABMAQH.MqCod], row[MAQUINAS.MqDsc], row[TRABMAQH.TmqHoras]});
}

/// Each material with the lots it is taken from.
void readMaterials(FieldPart& part, OrderKey key)
{
    for (const Row& row : from(TRABMATE)
                              .leftJoin(PRODUCTO, PRODUCTO.ElabNro == TRABMATE.ElabNro)
                              .where(ofPart(TRABMATE, key))
                              .orderBy({TRABMATE.TmaLin})
                              .all()) {
        PartMaterial material{.product = row[TRABMATE.ElabNro],
                              .name = row[PRODUCTO.ElabNom],
                              .quantity = row[TRABMATE.TmaCant],
                              .unit = row[TRABMATE.TmaMed],
                              .calculated = row[TRABMATE.TmaCalc],
                              .calculatedUnit = row[TRABMATE.TmaCalcMed]};
        // Each lot repeats its material's product, and listed starts out equal to the lot number.
        // The material is moved into the part only after this loop, as the lots still need its
        // product.
        for (const Row& lot : from(TRABMLOT)
                                  .where(ofPart(TRABMLOT, key) && TRABMLOT.TmaLin == row[TRABMATE.TmaLin])
                                  .orderBy({TRABMLOT.TmlLin})
                                  .all())
            material.lots.push_back({.lot = lot[TRABMLOT.LoteNro],
                                     .product = material.product,
                                     .listed = lot[TRABMLOT.LoteNro],
                                     .quantity = lot[TRABMLOT.TmlCant],
                                     .unit = lot[TRABMLOT.TmlMed],
                                     .reference = lot[TRABMLOT.TmlRef]});
        part.materials.push_back(std::move(material));
    }
}

} // namespace

// Loads a part whatever its status and without locking it; checks on who may write are made when
// it is saved or confirmed. Gives nothing when the header does not exist.
std::optional<FieldPart> pcargavelbruncamp(OrderKey key)
{
    const auto header = find(TRABAJOS, {key.number, key.sub});
    if (!header)
        return std::nullopt;
    // The header comes first because readCrews needs the date it sets.
    FieldPart part = headerOf(key, *header);
    // Rows without a line number of their own come back in key order, the same on every engine.
    readPlots(part, key);
    readLines(part, key);
    readTasks(part, key);
    readCrews(part, key);
    readOperators(part, key);
    readMachines(part, key);
    readMaterials(part, key);
    // Comes last, when the lists are filled, since the readers set no entry identities themselves.
    nameEntries(part);
    return part;
}

void pauxvelbruncampo(FieldPart& part, SaveAction action, int& error)
{
    // The save works on a copy, and the caller's part takes the number and sub only on success.
    // Otherwise a new part whose save was rolled back could keep the number of an order that no
    // longer exists, and the next try would look for it instead of creating one.
    FieldPart written = part;
    error = commitOrRollBack([&] { return store(written, action); });
    if (!error) {
        part.number = written.number;
        part.sub = written.sub;
    }
}

// Takes the part's lots from the cellar and marks its lines and header finished. It does not check
// the status or the lock itself, so callers must have done so, as store and pconfpartetrab do. A
// refusal may come at the third lot after two were consumed, which is why the whole runs under
// allOrNothing.
int completePart(OrderKey key)
{
    return allOrNothing([&] {
        // One moment serves for every cellar movement and for both the real start and the real end
        // of the part.
        const MoveCause cause{.order = key.number,
                              .subOrder = key.sub,
                              .moment = now(),
                              .reference = QString("Parte de campo %1").arg(key.number)};
        try {
            for (const Row& lot : from(TRABMLOT)
                                      .where(ofPart(TRABMLOT, key))
                                      .orderBy({TRABMLOT.TmaLin, TRABMLOT.TmlLin})
                                      .all()) {
                // Rows without a lot number or with no quantity stay on record but move no stock:
                // lot 0 with 5 units is passed over, and so is lot 12 with 0.
                if (lot[TRABMLOT.LoteNro] > 0 && lot[TRABMLOT.TmlCant] > 0)
                    consume(lot[TRABMLOT.LoteNro], {lot[TRABMLOT.TmlCant], lot[TRABMLOT.TmlMed]}, cause);
            }
        } catch (const CellarRefusal& refusal) {
            // Turns the cellar's exception into an error code, which is what callers expect. Other
            // exceptions are not caught here.
            return recordError(refusal.code(), completer, refusal.what());
        }
        update(TLINEAS, {{TLINEAS.trabLiStat, OrderStatus::Finished}}, ofPart(TLINEAS, key));
        update(TRABAJOS,
               {{TRABAJOS.trabStat, OrderStatus::Finished},
                {TRABAJOS.trabFHIniR, cause.moment},
                {TRABAJOS.trabFHFinR, cause.moment},
                {TRABAJOS.trabModiUs, currentUser()}},
               ofPart(TRABAJOS, key));
        return 0;
    });
}

// Completes a draft already stored, without writing its contents again. The outcome is returned in
// error, with 0 for success.
void pconfpartetrab(OrderKey part, int& error)
{
    error = commitOrRollBack([&] {
        const LockedRow header = tryLock(TRABAJOS, {part.number, part.sub});
        if (header.outcome == Outcome::Locked)
            return recordError(ErrorCode::PartBeingEdited, completer, "TRABAJOS reservado por otro");
        if (header.outcome != Outcome::Done)
            return recordError(ErrorCode::OrderNotFound, completer, QString("Parte %1").arg(part.number));
        if (header.row[TRABAJOS.trabStat] != OrderStatus::Draft)
            return recordError(ErrorCode::PartNoLongerDraft, completer, statusContext(header.row));
        // Stricter than saving: a hold by any station, this one included, stops the completion,
        // because an open part may have changes that are not stored yet.
        if (const auto holder = partHolder(part.number))
            return recordError(ErrorCode::PartBeingEdited, completer,
                               QString("El parte está abierto en %1.").arg(holderText(*holder)));
        return completePart(part);
    });
}

void ppartecerrado(int /*part*/, int& closed)
{
    closed = 0;
}

} // namespace talmira
