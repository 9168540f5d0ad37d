/*
 * Runs the list screen of work orders, from which they are created, viewed, changed, printed,
 * cancelled and moved on. Every action on an order works on the current row as it was listed,
 * status included, so that status can lag behind the stored one. Actions registered through
 * orderAction refuse an empty list, while remove handles that case itself. The changes are made by
 * the programs called from here, and the list is then reloaded in place to catch up with them.
 */
#include "forms/list.h"
#include "orders/order_prompts.h"
#include "orders/order_records.h"
#include "runtime/errors/current_error.h"
#include "stock/programs.h"

namespace talmira {

namespace {

const QString noOrder = "Debe seleccionar una orden de trabajo";

/// One value at a time, so that the index can also seek the dates within each urgency.
Condition urgencyUpTo(const Value& highest)
{
    std::vector<Value> urgencies;
    for (int urgency = 0; urgency <= highest.to<int>(); ++urgency)
        urgencies.emplace_back(urgency);
    return isOneOf(TRABAJOS.trabUrg, urgencies);
}

Term lastOperation()
{
    return valueOf(from(TLINEAS)
                       .select({TLINEAS.trabOper})
                       .where(TLINEAS.trabNro == TRABAJOS.trabNro && TLINEAS.trabSNro == TRABAJOS.trabSNro)
                       .orderBy({descending(TLINEAS.TrabLin)})
                       .limit(1),
                   TLINEAS.trabOper.mask());
}

/// Tells the user how it went, but for another station's change while it waited, which the caller tells.
int cancelStartedOrder(OrderKey order)
{
    Undoable answer{};
    pislast(order.number, answer);
    // NoLotRecord is tested first because it also differs from Yes; the other way round, the user
    // would get the general message instead of this one.
    refuseIf(answer == Undoable::NoLotRecord, "No se encontró Legajo de Lotes Afectados por la Orden");
    refuseIf(answer != Undoable::Yes, "Esta Orden no Puede Anularse, hay Acciones posteriores");
    int error = 0;
    panularorden(order, error);
    if (error != ErrorCode::ChangedElsewhere)
        warn(error ? "No se pudo Eliminar la Orden" : "Orden Eliminada");
    return error;
}

class OrderConsole : public List {
public:
    OrderConsole();

private:
    void declareFilters();
    void declareColumns();
    void declareActions();
    Action& orderAction(const QString& caption, void (OrderConsole::*run)(),
                        const QString& withoutOrder = noOrder + u'.');

    void add();
    void modify();
    void view();
    void remove();
    /// Deletes a draft and cancels any other order, by the status shown.
    int removeAsShown();
    void print() { m_printer.print(order()); }
    void showProgress();
    void programme();
    void fulfil();
    void openDialog(OrderTask task);

    OrderKey order() const { return {current()[TRABAJOS.trabNro], current()[TRABAJOS.trabSNro]}; }
    // Reads the listed row, not the table. remove compares it with the stored status before acting
    // on it.
    int orderStatus() const { return current()[TRABAJOS.trabStat]; }

    SheetPrinter m_printer;
};

OrderConsole::OrderConsole()
    : List({.name = "WOrdenes",
            .title = "Consola de Ordenes de Trabajo",
            .helpTopic = 262199,
            .dialogWord = "diálogo",
            .userTip = "Nombre de Usuario",
            .folder = Folder::Shown},
           from(TRABAJOS)
               .where(TRABAJOS.trabClas == "B" && TRABAJOS.trabTipo == "O")
               // Orders of one urgency and start stand in the order they were made, on every engine.
               .orderBy({TRABAJOS.trabUrg, TRABAJOS.trabFHIniP, TRABAJOS.trabNro, TRABAJOS.trabSNro}))
{
    declareFilters();
    declareColumns();
    declareActions();
}

void OrderConsole::declareFilters()
{
    dateWindow("Inicio previsto", TRABAJOS.trabFHIniP, 365);
    // The chosen value is an upper bound for urgencyUpTo, not an urgency to match: 9 becomes the
    // ten values 0 to 9, while 0 becomes just 0.
    filter({}, {TRABAJOS.trabUrg, urgencyUpTo})
        .choices({{9, "Todas las órdenes"}, {0, "Sólo órdenes urgentes"}})
        .byDefault(9)
        .beside();

    filter("Bodega =", equalOrAll(TRABAJOS.trabBode)).promptAfresh(wselbodega).beside(false);
    filter("CR =", equalOrAll(TRABAJOS.trabCTM)).mask(digits(3)).promptAfresh(wselctm).beside();
    // Only one status is listed at a time. Starting from Draft, an order that has just been
    // programmed no longer matches and leaves the list at the next reload.
    filter("Estado", equalTo(TRABAJOS.trabStat))
        .choices({{int(OrderStatus::Cancelled), "Anuladas"},
                  {int(OrderStatus::Draft), "Borrador"},
                  {int(OrderStatus::Programmed), "Programadas"},
                  {int(OrderStatus::InProgress), "En curso"},
                  {int(OrderStatus::Finished), "Terminadas"}})
        .byDefault(int(OrderStatus::Draft))
        .beside();
    reloadOnLeavingFilter();
}

void OrderConsole::declareColumns()
{
    column("Orden", TRABAJOS.trabAbrv);
    // Shows the day alone, while the list is sorted by the whole column, so orders of the same day
    // can stand in order of their hour.
    column("Previsto", date(), [](const Row& row) { return row[TRABAJOS.trabFHIniP].date(); });
    column("Operación", lastOperation());
    column("Descripción", TRABAJOS.trabDes).upperCase();
    // Neither column is displayed as it is, but the "Previsto" function reads the start and
    // orderStatus() reads the status, so both have to be fetched with each row.
    carry({TRABAJOS.trabFHIniP, TRABAJOS.trabStat});
}

void OrderConsole::declareActions()
{
    action(Actions::confirm).does([this] { dispatch(Actions::refresh); });
    action(Actions::leave).tip("Vuelve al diálogo anterior");
    action(Actions::refresh).tip("Refrescar pantalla");
    action(Actions::prompt).entry("seleccionar");
    action(Actions::add)
        .entry("agregar")
        .button("Agregar.bmp", "Nueva orden de trabajo")
        .key("F6")
        .does([this] { add(); });
    orderAction("modificar", &OrderConsole::modify)
        .button("Modifica.bmp", "Modificar la orden de trabajo seleccionada");
    // Registered without orderAction, whose refusal on an empty list would keep remove from
    // reaching its own reload.
    listAction("eliminar", std::bind_front(&OrderConsole::remove, this), Reload::No)
        .button("Eliminar.bmp", "Eliminar la orden de trabajo");
    orderAction("visualizar", &OrderConsole::view).button("ver.bmp", "Ver orden de trabajo");
    idleAction("horas", "reloj", "Horas");
    orderAction("imprimir", &OrderConsole::print).button("Imprimir.bmp", "Imprimir la orden de trabajo");
    orderAction("avances", &OrderConsole::showProgress).button("avances.bmp", "Avances de Orden de Trabajo");
    orderAction("programar", &OrderConsole::programme, noOrder).button("programar.bmp", "Programar");
    orderAction("cumplir", &OrderConsole::fulfil, noOrder).button("cumplir.bmp", "Cumplir");
}

Action& OrderConsole::orderAction(const QString& caption, void (OrderConsole::*run)(),
                                  const QString& withoutOrder)
{
    // Captures by copy because the handler outlives this call: withoutOrder may refer to the
    // temporary built for the default argument, and a reference to it would dangle.
    const auto onCurrentOrder = [=, this] {
        refuseIf(isEmpty(), withoutOrder);
        (this->*run)();
    };
    // Rereading is left to the handlers: modify and programme reload through openDialog, whereas
    // view and print change nothing in the list and do not reload.
    return listAction(caption, onCurrentOrder, Reload::No);
}

void OrderConsole::add()
{
    OrderKey created;
    pcreartrabvacio(OrderClass::Winery, OrderType::Order, {}, created);
    // A number still at 0 means that no order was created; the error is reported, and neither the
    // form nor the reload follows.
    if (created.number == 0)
        return perror(info().name, info().title, ErrorReport::LogAndWindow);
    torden(created);
    reload(Reload::KeepingPosition);
}

void OrderConsole::modify()
{
    refuseIf(!isUnstarted(orderStatus()), "La Orden esta Cumplida o Eliminada y no se puede Modificar.");
    openDialog(OrderTask::Modify);
}

void OrderConsole::view()
{
    // wverorden answers through this variable. If it stays at 0, the lot explorer is not opened.
    qint64 lot = 0;
    wverorden(order(), lot);
    if (lot > 0)
        pexplorarlote(lot, u'H');
}

void OrderConsole::remove()
{
    // Unlike the other actions, saying that there is no order does not stop the list from being read again.
    // What is done is chosen by the status shown, and what another station did since, before the delete or
    // while it waited for the order, stops it: the list then shows the order as it is, as a confirm shows a
    // record, with why nothing was done.
    int error = 0;
    // Holds the reason why nothing was done, from one of two sources: the comparison of listed and
    // stored status before acting, or the current error's context when the action itself returns
    // ChangedElsewhere.
    std::optional<QString> changed;
    if (isEmpty())
        warn(noOrder + u'.');
    else if (changed = changedSinceListed(TRABAJOS, {order().number, order().sub},
                                          Row().setValue(TRABAJOS.trabStat, orderStatus()));
             !changed)
        error = removeAsShown();
    if (error == ErrorCode::ChangedElsewhere)
        changed = xgetError()->context;
    // Any other error leaves the list as it stands. Success, an empty list and a change made
    // elsewhere all lead to a reload.
    if (!error || changed)
        reload(Reload::KeepingPosition);
    // Comes after the reload, so the message appears over the order's present state.
    if (changed)
        warn(*changed);
}

// An order already cancelled gives 0, so remove reloads as it does after a success. The last
// branch takes every status not named before it, and is the one that asks pislast whether later
// actions stand in the way.
int OrderConsole::removeAsShown()
{
    int error = 0;
    if (isCancelled(orderStatus()))
        warn("La Orden ya fue Anulada.");
    else if (isDraft(orderStatus()))
        pborraorden(order(), error);
    else if (isProgrammed(orderStatus()))
        panularorden(order(), error);
    else
        error = cancelStartedOrder(order());
    return error;
}

void OrderConsole::showProgress()
{
    refuseIf(isFinished(orderStatus()), "La Orden esta Cumplida no se puede modificar.");
    OrderDiagnostics diagnostics;
    wavanceorden(order(), diagnostics);
    reload(Reload::KeepingPosition);
}

void OrderConsole::programme()
{
    refuseIf(isFinished(orderStatus()), "La Orden esta Cumplida...  No se puede Programar.");
    if (isUnstarted(orderStatus()))
        openDialog(OrderTask::Programme);
}

void OrderConsole::fulfil()
{
    set(TRABAJOS.trabStat, orderStatus());
    if (!isFinished(orderStatus()))
        return openDialog(OrderTask::Fulfil);
    // A warning lets the reload below still run, where the refuseIf used by showProgress and
    // programme would end the action.
    warn("La Orden ya esta Cumplida.");
    reload(Reload::KeepingPosition);
}

void OrderConsole::openDialog(OrderTask task)
{
    int error = 0;
    wvelbruno3(order().number, task, error);
    // Does not depend on error: the dialog reports leftByUser even when its Modify command has
    // opened the order form and changes were stored there.
    reload(Reload::KeepingPosition);
}

} // namespace

void wordenes()
{
    OrderConsole().run();
}

} // namespace talmira
