/*
 * Asks the user what an order line works on and stores the answer. One function for each type of
 * operation builds a LineDialog from the parts it needs: origin, lot, destination, quantity or
 * dose. Choosing an origin refreshes the lots, and the lots in turn lead to a proposed quantity;
 * confirming writes it all through setLineWork. The dialogs are opened by type through
 * openLineDialog, directly through the puporm, puport and puporc functions, or by puporlin for a
 * line that already exists and is still a draft.
 */
#include "orders/line_dialogs.h"

#include "database/tables/cellar.h"
#include "forms/dialog.h"
#include "orders/order_records.h"
#include "orders/place_picker.h"
#include "products/programs.h"

namespace talmira {

namespace {

/// What a line works on. Each type of line declares the parts that it needs; the line keeps no others.
class LineDialog : public Dialog {
public:
    LineDialog(const QString& name, const QString& title, const LineInHand& line);

    void askOrigin(const QString& label, PlaceKind kind, Occupancy listed, const QString& ifMissing);
    void askLot();
    void askDestination(const QString& label, PlaceKind kind, Occupancy listed, const QString& ifMissing);
    void askQuantity();
    void askDose();

private:
    /// A place is typed by its code or name, or picked. What it holds shows beside it.
    struct Place {
        Variable<QString> name{chars(30).upperCase()};
        Variable<QString> contents{chars(50)};
        PlaceSearch search;
        qint64 object = 0;
        QString shown; ///< The name that `object` goes with.
    };

    void askPlace(Place& place, const QString& label, const QString& ifMissing);
    void show(Place& place, qint64 object);
    void take(Place& place, ChosenPlace chosen);
    void listLots();
    void proposeQuantity();
    void askAmount(const QString& label, QChar use, int usualUnit);
    void store();

    LineKey m_line;
    LineWork m_stored;
    Row m_operation;
    qint64 m_winery = 0;
    Place m_origin, m_destination;
    std::vector<Lot> m_lots;
    std::vector<Choice> m_lotChoices;
    Decimal m_proposed;
};

LineDialog::LineDialog(const QString& name, const QString& title, const LineInHand& line)
    : Dialog({.name = name, .title = title, .helpTopic = 98, .picture = "modifica"}),
      m_line(line.key),
      m_stored(line.stored ? lineWork(line.key, *line.stored) : lineWork(line.key)),
      m_operation(line.operation)
{
    // This is the winery's ObjCod, not the number in trabBode; the place searches are given this
    // one.
    m_winery = from(BODEGAS).where(BODEGAS.bodeNro == line.header[TRABAJOS.trabBode]).value(BODEGAS.ObjCod);
    heading(QString("Orden %1, línea %2: %3")
                .arg(shownNumber(line.header))
                .arg(line.key.line)
                .arg(m_operation[OPERA.OperDesc]));
    onConfirm([this] { store(); });
}

void LineDialog::askOrigin(const QString& label, PlaceKind kind, Occupancy listed, const QString& ifMissing)
{
    m_origin.search = {kind, listed, m_winery};
    askPlace(m_origin, label, ifMissing);
    // The stored place goes through show and not take, because take would replace the stored lot
    // and quantity with fresh proposals.
    show(m_origin, m_stored.origin);
}

void LineDialog::askDestination(const QString& label, PlaceKind kind, Occupancy listed,
                                const QString& ifMissing)
{
    m_destination.search = {kind, listed, m_winery};
    askPlace(m_destination, label, ifMissing);
    show(m_destination, m_stored.destination);
}

void LineDialog::askPlace(Place& place, const QString& label, const QString& ifMissing)
{
    field(label, place.name)
        .width(18)
        .prompt([=, this, &place] {
            if (const auto chosen = pickPlace("Seleccionar " + label, place.search))
                take(place, *chosen);
        })
        .required(ifMissing + " Pulse F4 para elegir de la lista.")
        .rule([this, &place] {
            // Only a name that differs from the one shown is looked up, so confirming an untouched
            // field keeps the object already chosen.
            if ((*this)[place.name] != place.shown)
                take(place, {placeCalled((*this)[place.name], place.search)});
            refuseIf(&place == &m_destination && place.object == m_origin.object,
                     "El destino debe ser distinto del origen.");
        });
    echo(place.contents).width(32);
}

void LineDialog::show(Place& place, qint64 object)
{
    // Object 0 stands for no place and blanks both the name and the contents.
    place.object = object;
    set(place.name, object ? placeName(object).toUpper() : QString());
    set(place.contents, object ? contentsText(object, place.search.kind) : QString());
    // Read back from the field, so that the rule in askPlace compares the typed name with exactly
    // what the field held.
    place.shown = (*this)[place.name];
}

void LineDialog::take(Place& place, ChosenPlace chosen)
{
    show(place, chosen.object);
    // Lots depend on the origin alone, and only a dialog that called askLot has the lot field. A
    // transfer has an origin but no lot, so it stops here.
    if (&place != &m_origin || indexOf(TOBJETOS.LoteNro) < 0)
        return;
    listLots();
    // An only lot is not named: by the time the line is fulfilled, the wine there may have another number.
    set(TOBJETOS.LoteNro, m_lots.size() > 1 ? chosen.lot : 0);
    proposeQuantity();
}

void LineDialog::askLot()
{
    // The field is skipped when there is nothing to choose. A lot that is already named keeps it
    // open even with a single lot on the list, so that the user can go back to 0.
    field("Lote", TOBJETOS.LoteNro)
        .changingChoices([this] { return m_lotChoices; })
        .byDefault(m_stored.lot)
        .skippedWhen([this] { return m_lots.size() < 2 && (*this)[TOBJETOS.LoteNro] == 0; })
        .onChange([this] { proposeQuantity(); });
    listLots();
    // A stored lot that has left the origin is still offered, with a note, so that the stored
    // value has an entry to show. The next listLots rebuilds the choices without it.
    if (m_stored.lot && std::ranges::find(m_lots, m_stored.lot, &Lot::number) == m_lots.end())
        m_lotChoices.push_back({m_stored.lot, QString("%1: no está en el origen").arg(m_stored.lot)});
}

void LineDialog::listLots()
{
    const std::vector<qint64> containers = containersIn(m_origin.object);
    // Lots are listed only when the origin comes down to exactly one container. With none or
    // several, m_lots is empty and the sole choice is 0, whatever the origin contains.
    m_lots = containers.size() == 1 ? lotsIn(containers.front()) : std::vector<Lot>();
    m_lotChoices = {{0, "Lo que contenga el origen"}};
    for (const Lot& lot : m_lots)
        m_lotChoices.push_back({lot.number, QString::number(lot.number) + ": " + lotText(lot)});
}

/// All that there is, unless the user has given a quantity.
void LineDialog::proposeQuantity()
{
    // A quantity equal to the last proposal counts as untouched. If 500 was proposed and is still
    // there, choosing another lot replaces it; if the user typed 300, it stays.
    if (const Decimal held = (*this)[TLINEAS.trabCant]; held != 0 && held != m_proposed)
        return;
    const qint64 named = (*this)[TOBJETOS.LoteNro];
    Quantity all{0, (*this)[TLINEAS.trabLiMed]};
    for (const Lot& lot : m_lots) {
        // Amounts are added only within one unit, that of the first lot counted. Lots of 100 and
        // 50 in one unit and 20 in another give 150 in the first. If no lot counts, the amount is
        // 0 and the unit stays as it was.
        if ((named == 0 || lot.number == named) && (all.amount == 0 || lot.quantity.unit == all.unit))
            all = {all.amount + lot.quantity.amount, lot.quantity.unit};
    }
    set(TLINEAS.trabCant, m_proposed = all.amount);
    set(TLINEAS.trabLiMed, all.unit);
}

void LineDialog::askQuantity()
{
    // The usual unit is taken from the first lot, so askLot has to be called before this; without
    // lots it falls back on the tank unit.
    askAmount("Cantidad", u'C', m_lots.empty() ? UnidxDef().tank : m_lots.front().quantity.unit);
}

void LineDialog::askDose()
{
    askAmount("Dosis", u'D', m_operation[OPERA.OperMedCod]);
}

void LineDialog::askAmount(const QString& label, QChar use, int usualUnit)
{
    field(label, TLINEAS.trabCant)
        .mask(use == u'D' ? TLINEAS.trabCant.mask() : digits(9, 2))
        .byDefault(m_stored.quantity.amount)
        .required(QString("Indique una %1 mayor que cero.").arg(label.toLower()));
    // A stored unit of 0 means that none was stored, and the usual unit is proposed instead.
    field("Unidad", TLINEAS.trabLiMed)
        .choices(unitChoices(use))
        .byDefault(m_stored.quantity.unit ? m_stored.quantity.unit : usualUnit)
        .beside();
}

void LineDialog::store()
{
    // Starts from the stored work and replaces the parts that the dialogs deal with. A part that
    // was not asked for is not kept from before: a correction has no origin, so 0 is stored.
    LineWork work = m_stored;
    work.origin = m_origin.object;
    work.lot = (*this)[TOBJETOS.LoteNro];
    work.destination = m_destination.object;
    work.quantity = {(*this)[TLINEAS.trabCant], (*this)[TLINEAS.trabLiMed]};
    // A nonzero result means that the work was not stored, so the error is shown and the
    // confirmation turned down.
    if (setLineWork(m_line, work)) {
        perror(info().name, info().title);
        refuse();
    }
}

void racking(const LineInHand& line)
{
    LineDialog dialog("PupOrM", "Línea de trasiego", line);
    dialog.askOrigin("Origen", PlaceKind::Container, Occupancy::Taken, "Indique de dónde sale el vino.");
    dialog.askLot();
    dialog.askDestination("Destino", PlaceKind::Container, Occupancy::Any, "Indique adónde va el vino.");
    dialog.askQuantity();
    dialog.run();
}

void transfer(const LineInHand& line)
{
    // A vessel moves with all that it holds, so neither a lot nor a quantity is asked for.
    LineDialog dialog("PupOrT", "Línea de traslado", line);
    dialog.askOrigin("Vasija", PlaceKind::Vessel, Occupancy::Any, "Indique qué vasija se traslada.");
    dialog.askDestination("Destino", PlaceKind::Location, Occupancy::Free, "Indique adónde va la vasija.");
    dialog.run();
}

void correction(const LineInHand& line)
{
    LineDialog dialog("PupOrC", "Línea de corrección", line);
    // The container being corrected is kept as the line's destination, although nothing is moved
    // there.
    dialog.askDestination("Recipiente", PlaceKind::Container, Occupancy::Taken,
                          "Indique qué vino se corrige.");
    dialog.askDose();
    dialog.run();
}

LineInHand readLine(LineKey line, const QString& operation)
{
    // An order or operation that is not found becomes a blank row, so the dialog still opens, with
    // empty values in its heading.
    return {.key = line,
            .header = findOrder(line.order).value_or(Row(TRABAJOS)),
            .operation = find(OPERA, {operation}).value_or(Row(OPERA))};
}

} // namespace

void puporm(LineKey line, const QString& operation)
{
    racking(readLine(line, operation));
}

void puport(LineKey line, const QString& operation)
{
    transfer(readLine(line, operation));
}

void puporc(LineKey line, const QString& operation)
{
    correction(readLine(line, operation));
}

bool openLineDialog(const LineInHand& line)
{
    const QString type = line.operation[OPERA.OperTipo];
    // The three letters handled are those with a dialog here; an operation of type "F", for
    // example, gives nullptr and so false.
    const auto dialog = type == "M" ? racking : type == "T" ? transfer : type == "C" ? correction : nullptr;
    if (dialog)
        dialog(line);
    return dialog != nullptr;
}

void puporlin(LineKey line, int& error)
{
    const DaxProgram self("PupOrLin", "Modifica una línea de trabajo");
    // No lock is held while the user thinks: storing checks the status again.
    const auto row = linesOf(line.order).where(TLINEAS.TrabLin == line.line).first();
    if (!row || !isDraft((*row)[TLINEAS.trabLiStat])) {
        error = recordError(row ? ErrorCode::LineNotDraft : ErrorCode::LineNotFound, self, lineContext(line));
        return;
    }
    // The row holds the line with its operation.
    const LineInHand inHand{.key = line,
                            .header = findOrder(line.order).value_or(Row(TRABAJOS)),
                            .operation = *row,
                            .stored = *row};
    // The dialog runs inside the transaction, so what store() writes is committed when the dialog
    // closes. A type without a dialog is only an information message, not an error.
    error = commitOrRollBack([&] {
        if (!openLineDialog(inHand))
            inform("Sólo los trasiegos, los traslados y las correcciones tienen datos que modificar.");
        return 0;
    });
}

} // namespace talmira
