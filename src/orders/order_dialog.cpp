/*
 * Shows one order's tree with commands to modify, programme or fulfil it, and tells the caller
 * whether programming or fulfilling succeeded. The task passed in sets the title, the hint and
 * what Confirm does; all three commands stay on offer. Each goes through perform, which reads the
 * stored status afresh and drops old diagnostics. The result of programming or fulfilling goes to
 * finish, which closes the dialog or rebuilds the tree with the new diagnostics.
 */
#include "orders/order_browser.h"
#include "orders/order_records.h"

namespace talmira {

namespace {

QString verbOf(OrderTask task)
{
    return task == OrderTask::Modify ? "Modificar" : task == OrderTask::Programme ? "Programar" : "Cumplir";
}

/// Its commands work on the order, or on the sub-order in which the selected node lies.
class OrderDialog : public OrderBrowser {
public:
    OrderDialog(int order, OrderTask task);
    bool isDone() const { return m_done; }

private:
    void perform(OrderTask task);
    void programme(OrderKey order, int status);
    void fulfil(OrderKey order, int status);
    void finish(int error);

    bool m_done = false;
};

OrderDialog::OrderDialog(int order, OrderTask task)
    : OrderBrowser({.name = "WVelBruno3",
                    .title = verbOf(task) + " orden de trabajo",
                    .picture = "work",
                    .dialogWord = "Diálogo"},
                   {order})
{
    const auto offer = [this](OrderTask offered) {
        const QString verb = verbOf(offered);
        const QString picture = offered == OrderTask::Modify ? "modifica" : verb.toLower();
        action(verb.toLower(), [=, this] { perform(offered); }).button(picture, verb + " la orden");
    };
    for (const OrderTask offered : {OrderTask::Modify, OrderTask::Programme, OrderTask::Fulfil})
        offer(offered);
    // The handlers copy task, a constructor parameter that no longer exists when they run.
    action(Actions::confirm).button("Confirma.bmp", "Confirmar").key("Alt+C").does([=, this] {
        perform(task);
    });
    onOpen([=, this] {
        setStatus(QString("Pulse Confirmar (Alt+C) para %1 la orden.").arg(verbOf(task).toLower()));
    });
}

int statusOfLiveOrder(OrderKey order)
{
    const auto header = findOrder(order);
    refuseIf(!header, "La orden de trabajo ya no existe.");
    const int status = (*header)[TRABAJOS.trabStat];
    refuseIf(isCancelled(status), "La orden está anulada: no se puede modificar, programar ni cumplir.");
    return status;
}

void OrderDialog::perform(OrderTask task)
{
    const OrderKey order = selectedLine().order.number ? selectedLine().order : m_order;
    const int status = statusOfLiveOrder(order);
    // Cleared only after the status check, so a refusal there keeps the diagnostics on display.
    m_diagnostics.clear();
    if (task == OrderTask::Programme)
        return programme(order, status);
    if (task == OrderTask::Fulfil)
        return fulfil(order, status);
    torden(order);
    rebuildInPlace();
}

void OrderDialog::programme(OrderKey order, int status)
{
    int error = 0;
    // An order already programmed skips the call and leaves error at 0, so finish closes the
    // dialog as after a success.
    if (!isProgrammed(status))
        pprogramar(order, CheckMode::Normal, m_diagnostics, error);
    finish(error);
}

void OrderDialog::fulfil(OrderKey order, int status)
{
    refuseIf(!linesOf(order).where(!isFinished(TLINEAS.trabLiStat)).exists(),
             "La orden no tiene líneas por cumplir.");
    const auto moment = askFulfilmentMoment(now());
    if (!moment)
        return;
    // A draft that cannot be fulfilled stays a draft, so that its lines can still be mended.
    finish(commitOrRollBack([&] {
        // If programming a draft fails, its error skips the fulfilment and becomes the result of
        // the whole unit. Any other status starts from 0 and goes straight to fulfilment.
        int error = isDraft(status) ? programmeOrder(order, m_diagnostics) : 0;
        if (!error)
            fulfilOrderAndCommit(order, *moment, PendingLines::Fulfil, error);
        return error;
    }));
}

void OrderDialog::finish(int error)
{
    m_done = !error;
    if (m_done) {
        close();
        return;
    }
    // The tree is rebuilt before the error is reported, so its diagnostics are in place when the
    // message appears.
    rebuildInPlace();
    perror(info().name, info().title);
}

} // namespace

void wvelbruno3(int order, OrderTask task, int& error)
{
    // Stands for both early ways out: an order refused before the dialog opens, and a dialog left
    // without success. Modify never sets m_done, so it alone also ends as leftByUser.
    error = leftByUser;
    if (!guarded([&] { statusOfLiveOrder({order}); }))
        return;
    OrderDialog dialog(order, task);
    dialog.run();
    if (dialog.isDone())
        error = 0;
}

} // namespace talmira
