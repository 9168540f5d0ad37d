/*
 * Writes the plain text that describes one node of the order tree. `ptextoorden` chooses by the
 * kind of node between an order, a line and an object, reads the rows afresh and collects labelled
 * values in a `Summary`. An origin or destination node is described by the object that its line
 * names. An order or line that no longer exists yields a sentence saying so.
 */
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "orders/order_records.h"
#include "orders/order_tree.h"

namespace talmira {

namespace {

/// Labelled lines that align in a fixed-pitch font. Blank values are left out.
class Summary {
public:
    Summary& add(const QString& label, const QString& value)
    {
        // The label and its colon are padded to 16 characters and a space follows, so values start
        // at the 18th. "Inicio previsto:" fills the 16 exactly; a longer label is not cut but
        // pushes its value to the right.
        if (!value.isEmpty())
            m_lines << (label + u':').leftJustified(16) + u' ' + value;
        return *this;
    }
    Summary& add(const QString& label, DateTime moment) { return add(label, dateTime().format(moment)); }
    QString text() const { return m_lines.join(u'\n'); }

private:
    QStringList m_lines;
};

QString orderText(OrderKey order)
{
    const auto found = findOrder(order);
    if (!found)
        return "No existe la orden de trabajo.";
    const Row& header = *found;
    return Summary()
        .add("Orden", designation(header))
        .add("Descripción", header[TRABAJOS.trabDes])
        .add("Estado",
             orderStatusName(header[TRABAJOS.trabStat]) + (header[TRABAJOS.trabUrg] == 0 ? ", urgente" : ""))
        .add("Bodega",
             from(BODEGAS).where(BODEGAS.bodeNro == header[TRABAJOS.trabBode]).value(BODEGAS.bodeNom))
        .add("Inicio previsto", header[TRABAJOS.trabFHIniP])
        .add("Fin previsto", header[TRABAJOS.trabFHFinP])
        .add("Inicio real", header[TRABAJOS.trabFHIniR])
        .add("Fin real", header[TRABAJOS.trabFHFinR])
        .add("Observaciones", header[TRABAJOS.trabObs])
        .text();
}

QString lineText(LineKey key)
{
    // Narrowing the joined query brings the operation's description along with the line.
    const auto line = linesOf(key.order).where(TLINEAS.TrabLin == key.line).first();
    if (!line)
        return "No existe la línea de trabajo.";
    const LineWork work = lineWork(key);
    return Summary()
        .add("Línea", QString::number(key.line))
        .add("Operación", (*line)[TLINEAS.trabOper] + u' ' + (*line)[OPERA.OperDesc])
        .add("Estado", orderStatusName((*line)[TLINEAS.trabLiStat])
                           + (work.needsAttention ? ", requiere atención" : ""))
        .add("Origen", work.origin ? placeName(work.origin) : QString())
        .add("Lote", work.lot ? QString::number(work.lot) : QString())
        .add("Destino", work.destination ? placeName(work.destination) : QString())
        .add("Cantidad", work.quantity.amount.isZero() ? QString() : quantityText(work.quantity))
        .add("Observaciones", work.notes)
        .text();
}

QString objectText(qint64 object)
{
    Summary summary;
    summary.add("Objeto", placeName(object));
    const std::vector<qint64> containers = containersIn(object);
    // Contents are listed for exactly one container. For none or several, the summary ends with
    // their count.
    if (containers.size() != 1)
        return summary.add("Recipientes", QString::number(containers.size())).text();

    const std::vector<Lot> lots = lotsIn(containers.front());
    if (lots.empty())
        summary.add("Contenido", "vacío");
    for (const Lot& lot : lots) {
        const QString product =
            from(PRODUCTO).where(PRODUCTO.ElabNro == lot.elaboration.product).value(PRODUCTO.ElabNom);
        // The three values go into one `arg` call, which fills the places together. In chained
        // calls, a "%2" inside a product name would be taken for a place to fill.
        summary.add(QString("Lote %1").arg(lot.number),
                    QString("%1 de %2 %3")
                        .arg(quantityText(lot.quantity), product, QString::number(lot.elaboration.vintage)));
    }
    return summary.text();
}

} // namespace

void ptextoorden(const OrderNodeKey& key, QString& text)
{
    using Kind = OrderNodeKey::Kind;
    switch (key.kind) {
    case Kind::Order:
        text = orderText(key.line.order);
        break;
    case Kind::Line:
        text = lineText(key.line);
        break;
    case Kind::Origins:
        // The key of a side carries the line and no object, so the object is looked up through the
        // line's work.
        text = objectText(lineWork(key.line).origin);
        break;
    case Kind::Destinations:
        text = objectText(lineWork(key.line).destination);
        break;
    case Kind::Object:
        text = objectText(key.object);
        break;
    }
    // The cut is by characters and may fall in the middle of a line.
    text.truncate(3000);
}

} // namespace talmira
