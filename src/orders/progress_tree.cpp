/*
 * Runs a tree of orders in which the user marks what to programme or fulfil and selects what to
 * edit, view or print. The tree starts from the roots that OrderBrowser supplies or, when
 * published samples are given, from a node for each sample found. Programming and fulfilling take
 * the marks one by one, stop at the first failure and then rebuild the tree, since what was done
 * before it is already committed. The outcome gathers in m_diagnostics, which goes back to the
 * caller when the window closes.
 */
#include "companies/programs.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "orders/order_browser.h"
#include "orders/order_records.h"

namespace talmira {

namespace {

const DaxProgram self("WavanceOrden", "Avances de orden de trabajo");

/// Proposes the order's real end if it has one.
std::optional<DateTime> askMomentOfRun(OrderKey first)
{
    QString question = "Indique la fecha (y hora) de cumplimiento de las órdenes indicadas.";
    DateTime moment = now();
    if (const auto header = findOrder(first); header && !(*header)[TRABAJOS.trabFHFinR].isEmpty()) {
        moment = (*header)[TRABAJOS.trabFHFinR];
        question += QString("\nValor por defecto tomado de orden %1/%2.")
                        .arg((*header)[TRABAJOS.trabAbrv])
                        .arg(first.sub);
    }
    int error = 0;
    // moment is both proposal and answer, which works because the proposal is passed by value. A
    // nonzero error, leaving the dialog included, gives nothing.
    waskfechahora(question, EmptyAnswer::Refused, moment, moment, error);
    return error ? std::nullopt : std::optional(moment);
}

class ProgressTree : public OrderBrowser {
public:
    ProgressTree(OrderKey order, OrderDiagnostics& diagnostics, std::vector<SampleOrder> published);

private:
    std::vector<Node> roots() const override;
    std::optional<QString> overview() const override;
    void programme();
    CheckMode askCheckMode() const;
    void fulfil();
    void modify();
    void view();
    void print();

    std::vector<SampleOrder> m_published;
};

// The base is initialised before m_published, so published.empty() is read while the vector is
// still whole, before the move.
ProgressTree::ProgressTree(OrderKey order, OrderDiagnostics& diagnostics, std::vector<SampleOrder> published)
    : OrderBrowser({.name = self.getNombre(),
                    .title = published.empty() ? self.getDescripcion()
                                               : "Ordenes de trabajo generadas por publicación de muestras",
                    .helpTopic = 262654,
                    .picture = "avances",
                    .dialogWord = "Diálogo"},
                   order),
      m_published(std::move(published))
{
    m_diagnostics = diagnostics;
    // Holds a reference to the caller's diagnostics, which must outlive the window; wavanceorden
    // sees to it by running the tree before it returns.
    onClose([this, &diagnostics] { diagnostics = m_diagnostics; });
    allowMarks();

    action("programar", [this] { programme(); }).button("programar.bmp", "Programar las órdenes marcadas.");
    action("cumplir", [this] {
        fulfil();
    }).button("cumplir.bmp", "Cumplir las órdenes/líneas de trabajo marcadas.");
    action("modificar", [this] {
        modify();
    }).button("Modifica.bmp", "Modificar la orden/línea de trabajo seleccionada.");
    action("visualizar", [this] { view(); }).button("Ver.bmp", "Ver orden seleccionada.");
    action("avances", {}).button("avances.bmp", "Avances de Línea de Trabajo").disabled();
    action("eliminar", {}).button("Eliminar.bmp", "Eliminar Información").disabled();
    action("imprimir", [this] { print(); }).button("imprimir.bmp", "Imprime pliego de orden seleccionada.");
    action("debug", [this] { m_debug = !m_debug; }).key("F12");
}

std::vector<ProgressTree::Node> ProgressTree::roots() const
{
    if (m_published.empty())
        return OrderBrowser::roots();
    std::vector<Node> samples;
    for (const auto& [sample, order] : m_published) {
        const auto row = from(MUESTRAS)
                             .leftJoin(PRODUCTO, PRODUCTO.ElabNro == MUESTRAS.muesProd)
                             .select({MUESTRAS.muesAbrv, PRODUCTO.ElabNom})
                             .where(MUESTRAS.muesNro == sample)
                             .first();
        // A sample without a product keeps its row through the left join; one whose number is not
        // in MUESTRAS is left out.
        if (row)
            samples.push_back(
                sampleNode(sample, {order},
                           QString("%1 - %2").arg((*row)[MUESTRAS.muesAbrv]).arg((*row)[PRODUCTO.ElabNom])));
    }
    return samples;
}

std::optional<QString> ProgressTree::overview() const
{
    // The samples' orders have no text of their own: the pane keeps what it said.
    if (!m_published.empty())
        return std::nullopt;
    return OrderBrowser::overview();
}

void ProgressTree::programme()
{
    std::vector<LineKey> orders = markedLines();
    // Programming works on whole orders, so marked lines are dropped; with nothing but lines
    // marked, the refusal below follows.
    std::erase_if(orders, [](LineKey key) { return key.line != 0; });
    refuseIf(orders.empty(), "Debe marcar las órdenes de trabajo que desea programar.");
    for (const LineKey& key : orders) {
        int error = 0;
        // askCheckMode runs before pprogorden changes m_diagnostics, so it asks only while earlier
        // diagnostics remain.
        pprogorden(key.order, SubOrders::Too, askCheckMode(), m_diagnostics, error);
        if (error)
            break;
    }
    rebuild();
}

CheckMode ProgressTree::askCheckMode() const
{
    if (m_diagnostics.empty())
        return CheckMode::Normal;
    QString company;
    pgetnemp(company);
    return ask("¿Desea relajar el chequeo de errores al programar?", company) ? CheckMode::Relaxed
                                                                              : CheckMode::Normal;
}

void ProgressTree::fulfil()
{
    const std::vector<LineKey> keys = markedLines();
    refuseIf(keys.empty(), "Debe marcar las órdenes o líneas de trabajo que desea dar por cumplidas.");
    const auto moment = askMomentOfRun(keys.front().order);
    if (!moment)
        return;

    // Stays false when the user leaves the first dialog, so that neither diagnostics nor tree are
    // touched.
    bool attempted = false;
    std::vector<OrderKey> fulfilled;
    for (const LineKey& key : keys) {
        if (std::ranges::count(fulfilled, key.order)) // the line went with its order
            continue;
        int error = 0;
        // A line takes the moment as given; the procedure for an order asks again, with this
        // moment as the proposal.
        if (key.line)
            pcumplelinea(key, *moment, LineFulfilment::Alone, error);
        else
            pcumpleorden(key.order, *moment, PendingLines::Fulfil, error);
        // Has to precede xgetError, because leaving a dialog records no error. Keys already done
        // stay committed.
        if (error == leftByUser)
            break;
        attempted = true;
        // Cleared for each key, so what remains speaks of the last one tried.
        m_diagnostics.clear();
        if (error) {
            m_diagnostics.push_back({key, xgetError()});
            break;
        }
        if (!key.line)
            fulfilled.push_back(key.order);
    }
    if (attempted)
        rebuild();
}

void ProgressTree::modify()
{
    if (!selection())
        return;
    const LineKey key = selectedLine();
    refuseIf(key.order.number == 0, "Debe seleccionar una orden o línea de trabajo");
    if (key.line == 0)
        return torden(key.order);
    int error = 0;
    puporlin(key, error);
    if (error)
        perror(self.getNombre(), self.getDescripcion());
}

void ProgressTree::view()
{
    if (!selection())
        return;
    // Sample and object nodes are answered first; only what is left is read as an order.
    if (const auto* sample = std::get_if<SampleNode>(selection()))
        return orderLinks().viewSample(sample->number);
    if (const auto* key = std::get_if<OrderNodeKey>(selection());
        key && key->kind == OrderNodeKey::Kind::Object) {
        qint64 object = key->object;
        return wverobjeto(object);
    }
    const OrderKey order = selectedLine().order;
    refuseIf(order.number <= 0, "Se esperaba una orden de trabajo, una muestra o un objeto seleccionado.");
    // wverorden needs somewhere to put the chosen lot, which has no use here.
    qint64 lot = 0;
    wverorden(order, lot);
}

void ProgressTree::print()
{
    const OrderKey order = selectedLine().order;
    refuseIf(order.number == 0, "Debe seleccionar una orden de trabajo.");
    m_printer.print(order);
}

} // namespace

void wavanceorden(OrderKey order, OrderDiagnostics& diagnostics, const std::vector<SampleOrder>& published)
{
    ProgressTree(order, diagnostics, published).run();
}

} // namespace talmira
