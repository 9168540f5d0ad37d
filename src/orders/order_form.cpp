#include "database/tables/cellar.h"
#include "forms/transaction.h"
#include "operations/programs.h"
#include "orders/line_dialogs.h"
#include "orders/line_references.h"
#include "orders/order_records.h"
#include "runtime/session/session.h"
#include "stock/programs.h"

namespace talmira {

namespace {

constexpr int urgent = 0;
constexpr int notUrgent = 9;

/// Corrections, rackings and transfers.
const QString lineTypes = "CMT";

std::vector<Choice> statusChoices()
{
    std::vector<Choice> choices;
    for (const int status : orderStatuses)
        choices.push_back({status, orderStatusName(status)});
    return choices;
}

class OrderForm : public Transaction {
public:
    explicit OrderForm(OrderKey order);

private:
    void declareHeader();
    Field& headerField(const QString& label, const Term& column);
    Field& momentField(const QString& label, const Term& column);
    void declareHeaderStorage();
    void checkStoredCodes();
    void declareLines();
    void declareActions();
    void editLine();
    void removeLine();

    int orderStatus() const { return (*this)[TRABAJOS.trabStat]; }
    LineKey line() const { return {m_order, (*m_lines)[TLINEAS.TrabLin]}; }
    void openDialogOfLine(std::optional<Row> stored) const;
    void requireUnprogrammedOrder() const;
    void requireUnprogrammedLine() const;

    OrderKey m_order;
    Grid* m_lines = nullptr;
};

OrderForm::OrderForm(OrderKey order)
    : Transaction({.name = "TOrden", .title = "Orden de trabajo", .helpTopic = 98, .band = Band::Station},
                  TRABAJOS),
      m_order(order)
{
    declareHeader();
    declareLines();
    field("Observaciones", TRABAJOS.trabObs).mask(chars(300)).notes(3);
    declareHeaderStorage();
    declareActions();
}

void OrderForm::declareHeader()
{
    field("Orden", TRABAJOS.trabAbrv).readOnly();
    key("/", TRABAJOS.trabSNro).readOnly().beside();
    headerField({}, TRABAJOS.trabDes).upperCase().beside();
    echo(TRABAJOS.trabStat).choices(statusChoices()).byDefault(int(OrderStatus::Cancelled));
    momentField("Inicio prev.", TRABAJOS.trabFHIniP);
    momentField("Final prev.", TRABAJOS.trabFHFinP).beside();
    headerField("Urgente", TRABAJOS.trabUrg).checkBox(notUrgent, urgent).beside();
    momentField("Inicio real", TRABAJOS.trabFHIniR);
    momentField("Final real", TRABAJOS.trabFHFinR).beside();

    const QString noSuchWinery = "No existe la bodega indicada";
    headerField("Bodega", TRABAJOS.trabBode)
        .prompt(wselbodega)
        .lookUp(BODEGAS, noSuchWinery)
        .required(noSuchWinery)
        .rule([this] {
            // An order keeps the CR that it was stored with for as long as it keeps its winery.
            const bool isSame = (*this)[TRABAJOS.trabBode] == asRead(TRABAJOS.trabBode);
            set(TRABAJOS.trabCTM, isSame ? asRead(TRABAJOS.trabCTM) : (*this)[BODEGAS.bodeCTM]);
        });
    echo(BODEGAS.bodeNom);
}

/// Of a finished order only the notes can be changed.
Field& OrderForm::headerField(const QString& label, const Term& column)
{
    return field(label, column).skippedWhen([this] { return isFinished(orderStatus()); });
}

Field& OrderForm::momentField(const QString& label, const Term& column)
{
    return headerField(label, column).whenUnreadable([] {
        xwait("Invalid DateTime", true);
        refuse();
    });
}

void OrderForm::declareHeaderStorage()
{
    fixKey();
    browseOnly(ofOrder(TRABAJOS, m_order));
    afterwards({.insert = Then::Stay, .update = Then::Stay});
    // A lock, such as another station's in the order's lines, changed nothing: the typing stays, and the next
    // confirm writes it once the order is free. After a change or a removal the header shows the order as
    // stored now, the unsaved changes gone, for the user to make them again.
    onConflict(AfterConflict::keepTypedShowStored());
    neverDelete("No se puede eliminar una orden de trabajo");
    keepOnly({TRABAJOS.trabCTM, TRABAJOS.trabAbrv, TRABAJOS.trabUrg, TRABAJOS.trabStat, TRABAJOS.trabDes,
              TRABAJOS.trabFHIniP, TRABAJOS.trabFHFinP, TRABAJOS.trabFHIniR, TRABAJOS.trabFHFinR,
              TRABAJOS.trabObs, TRABAJOS.trabBode, TRABAJOS.trabUltLin, TRABAJOS.trabTipo});
    onLoad([this] { checkStoredCodes(); });
    afterChangeOf(
        {TRABAJOS.trabDes, TRABAJOS.trabUrg, TRABAJOS.trabFHIniP, TRABAJOS.trabFHFinP, TRABAJOS.trabObs},
        [this] { psetmodius(m_order, currentUser()); });
}

void OrderForm::checkStoredCodes()
{
    if (const int urgency = (*this)[TRABAJOS.trabUrg]; urgency != urgent && urgency != notUrgent) {
        warn("Urgencia fuera de rango");
        set(TRABAJOS.trabUrg, notUrgent);
    }
    if (orderStatusName(orderStatus()).isEmpty())
        warn("Status de la orden fuera de rango");
}

void OrderForm::declareLines()
{
    Grid& lines = grid(TLINEAS);
    m_lines = &lines;
    // A refused line stays as typed, with the cursor in it, until the next confirm of the row shows what is
    // stored; a number that another station stored first is refused and offered again, never passed over in
    // silence.
    lines.onConflict(AfterConflict::keepTypedReadAgain());
    lines.numberRows(TRABAJOS.trabUltLin, Grid::Counter::HoldsLastNumber);
    lines.keepOfferingTakenNumbers();
    lines.key("#", TLINEAS.TrabLin).readOnly();
    lines.column("Tarea", TLINEAS.trabOper)
        .prompt([](QString& code) { wseloper(lineTypes, code); })
        .lookUp(OPERA, "No existe Operación.")
        .rule([&lines] {
            const QString type = lines[OPERA.OperTipo];
            refuseIf(!lines[TLINEAS.trabOper].isEmpty() && (type.isEmpty() || !lineTypes.contains(type)),
                     "Sólo pueden indicarse correcciones, trasiegos y traslados");
        });
    lines.column("Descripción", OPERA.OperDesc).upperCase().readOnly();
    lines.column("Status", TLINEAS.trabLiStat)
        .choices(statusChoices())
        .byDefault(int(OrderStatus::Draft))
        .readOnly();

    lines.enabledWhen([this] { return !isFinished(orderStatus()); });
    lines.keepOnly({TLINEAS.trabLiStat, TLINEAS.trabOper});
    lines.onFirstChange([this] { requireUnprogrammedOrder(); });
    lines.afterChangeOf({TLINEAS.trabOper}, [this] { psetmodius(m_order, currentUser()); });
    lines.afterStored([this](Mode written) {
        // The grid holds the line as its write read it back, with its operation.
        if (written == Mode::Insert)
            openDialogOfLine(m_lines->values());
    });

    lines.deleteRule([this] {
        requireUnprogrammedLine();
        requireUnprogrammedOrder();
    });
    for (const LineReference& reference : lineReferences())
        lines.refuseDeleteIfUsedBy(reference.columns, reference.label);
    lines.beforeDelete([this] { pborratobjetos(line()); });
}

void OrderForm::declareActions()
{
    const auto inLines = [this] { return cursorIsIn(*m_lines); };
    action("modificar", [this] { editLine(); })
        .button("modifica.bmp", "Modificar Línea de Trabajo")
        .enabledWhen(inLines);
    // The button removes a line together with its origin and destination; the entry "Eliminar" refuses one
    // that has any.
    action(Actions::erase).withoutButton();
    action("eliminar", [this] { removeLine(); })
        .button("Eliminar.bmp", "Elimina Información")
        .enabledWhen(inLines);
    action("faenas", [this] { ttfaenas(m_order); }).button("faenas.bmp", "Faenas");
}

void OrderForm::editLine()
{
    const bool isNew = m_lines->isOnBlankRow();
    refuseIf(!isDraft(orderStatus()) || (!isNew && !isDraft((*m_lines)[TLINEAS.trabLiStat])),
             "la orden de trabajo debe estar en borrador para poder modificarse");
    // The dialog works on the line as stored, and storing a new one opens it.
    if (m_lines->isChanged())
        dispatch(Actions::confirm);
    // What the dialog writes is the order's, committed and kept with the rest of its work.
    if (!isNew)
        m_lines->writeWithWork([this] { openDialogOfLine({}); });
}

/// The order's header is held while its lines are edited, so the dialog takes it as shown. A line stored
/// before is read again: the grid may show it as it was when the lines were loaded.
void OrderForm::openDialogOfLine(std::optional<Row> stored) const
{
    openLineDialog(
        {.key = line(), .header = values(), .operation = m_lines->values(), .stored = std::move(stored)});
}

void OrderForm::removeLine()
{
    refuseIf(m_lines->isOnBlankRow(), "Debe seleccionar una línea de trabajo existente");
    requireUnprogrammedOrder();
    requireUnprogrammedLine();
    if (!ask("¿Realmente desea eliminar estos datos?"))
        return;
    int error = 0;
    pborralinea(line(), error);
    if (error)
        return perror(info().name, info().title);
    m_lines->reload();
    m_lines->rewind();
}

void OrderForm::requireUnprogrammedOrder() const
{
    refuseIf(isPastDraft(orderStatus()), "No se puede modificar una orden de trabajo programada o cumplida");
}

void OrderForm::requireUnprogrammedLine() const
{
    refuseIf(isPastDraft((*m_lines)[TLINEAS.trabLiStat]),
             "No se puede eliminar una línea de trabajo programada");
}

} // namespace

void torden(OrderKey order)
{
    OrderForm(order).run(order.number, order.sub);
}

} // namespace talmira
