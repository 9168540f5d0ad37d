/*
 * Builds an order's tree as a flat list in which parents precede their children. `parbolorden`
 * starts from a key, with or without its own node, and `append` goes down depth first, asking
 * `childrenOf` for the next level until the depth is used up. A node's key holds what is needed to
 * load its children later, so a screen can open the tree step by step. Rows refer to their parents
 * by position, so the list must not be reordered.
 */
#include "orders/order_tree.h"
#include "orders/order_records.h"

namespace talmira {

namespace {

using Kind = OrderNodeKey::Kind;
using Nodes = std::vector<OrderNode>;

OrderNode orderNode(const Row& header)
{
    // One `arg` call fills the three places together, so a "%3" typed in a description stays as it
    // is.
    return {.text = QString("Orden %1 - %2 (%3)")
                        .arg(shownNumber(header), header[TRABAJOS.trabDes],
                             orderStatusName(header[TRABAJOS.trabStat])),
            .icon = "work",
            .bold = true,
            .key = {Kind::Order, {{header[TRABAJOS.trabNro], header[TRABAJOS.trabSNro]}}}};
}

OrderNode lineNode(OrderKey order, const Row& line)
{
    const Quantity quantity{line[TLINEAS.trabCant], line[TLINEAS.trabLiMed]};
    QString work = line[OPERA.OperDesc].isEmpty() ? line[TLINEAS.trabOper] : line[OPERA.OperDesc];
    if (!quantity.amount.isZero())
        work += ", " + quantityText(quantity);
    return {.text = QString("%1 - %2 (%3)")
                        .arg(line[TLINEAS.TrabLin])
                        .arg(work, orderStatusName(line[TLINEAS.trabLiStat])),
            .icon = "task",
            .key = {Kind::Line, {order, line[TLINEAS.TrabLin]}}};
}

OrderNode sideNode(Kind side, LineKey line)
{
    return {.text = side == Kind::Origins ? "Origen" : "Destino", .icon = "folder", .key = {side, line}};
}

OrderNode objectNode(qint64 object, qint64 lot = 0)
{
    return {.text = placeName(object) + (lot ? QString(", lote %1").arg(lot) : QString()),
            .icon = "copa6",
            .key = {.kind = Kind::Object, .object = object}};
}

/// A sub-order hangs from its line, or from the order when it has no such line.
void addSubOrders(Nodes& nodes, LineKey parent)
{
    const Condition hangsHere = parent.line
                                    ? TRABAJOS.trabLPadr == parent.line
                                    : !exists(from(TLINEAS).where(ofOrder(TLINEAS, parent.order)
                                                                  && TLINEAS.TrabLin == TRABAJOS.trabLPadr));
    for (const Row& header :
         from(TRABAJOS)
             .where(TRABAJOS.trabNro == parent.order.number && TRABAJOS.trabSNro > parent.order.sub
                    && TRABAJOS.trabSPadr == parent.order.sub && hangsHere)
             .orderBy({TRABAJOS.trabSNro})
             .all())
        nodes.push_back(orderNode(header));
}

Nodes childrenOf(const OrderNodeKey& key)
{
    Nodes nodes;
    if (key.kind == Kind::Object)
        return nodes;
    if (key.kind == Kind::Order) {
        for (const Row& line : linesOf(key.line.order).all())
            nodes.push_back(lineNode(key.line.order, line));
        // The key is made without a line, which selects the sub-orders that hang from the order
        // itself.
        addSubOrders(nodes, {key.line.order});
        return nodes;
    }
    const LineWork work = lineWork(key.line);
    if (key.kind == Kind::Line) {
        // A side appears when the line has an object for it; 0 means none.
        if (work.origin)
            nodes.push_back(sideNode(Kind::Origins, key.line));
        if (work.destination)
            nodes.push_back(sideNode(Kind::Destinations, key.line));
        // The work is read again for this level, so a side whose object has been removed meanwhile
        // opens empty.
        addSubOrders(nodes, key.line);
    } else if (key.kind == Kind::Origins && work.origin) {
        nodes.push_back(objectNode(work.origin, work.lot));
    } else if (key.kind == Kind::Destinations && work.destination) {
        nodes.push_back(objectNode(work.destination));
    }
    return nodes;
}

std::optional<OrderNode> nodeOf(const OrderNodeKey& key)
{
    // An order or a line is looked up and may be gone, which gives no node. Sides and objects are
    // built from the key alone.
    if (key.kind == Kind::Order) {
        const auto header = findOrder(key.line.order);
        return header ? std::optional(orderNode(*header)) : std::nullopt;
    }
    if (key.kind == Kind::Line) {
        const auto line = linesOf(key.line.order).where(TLINEAS.TrabLin == key.line.line).first();
        return line ? std::optional(lineNode(key.line.order, *line)) : std::nullopt;
    }
    return key.kind == Kind::Object ? objectNode(key.object) : sideNode(key.kind, key.line);
}

/// Appends a node and `depth` levels below it.
void append(Nodes& rows, OrderNode node, int parentRow, int depth)
{
    node.parentRow = parentRow;
    // With a depth of 2, both children and grandchildren are appended below this node; with 1, the
    // children come without theirs.
    node.key.opened = depth >= 2;
    rows.push_back(node);
    // The size after the insertion is this node's position counted from 1, which its children take
    // as their parent. For an order with one line and an origin, at depth 2, the rows are order
    // (parent 0), line (parent 1) and origin (parent 2).
    const int row = int(rows.size());
    // At depth 0 no query is made. `node` is a copy of its own, so it stays valid while `rows`
    // grows.
    for (const OrderNode& child : depth > 0 ? childrenOf(node.key) : Nodes())
        append(rows, child, row, depth - 1);
}

} // namespace

void parbolorden(const OrderNodeKey& key, bool withRoot, int depth, std::vector<OrderNode>& rows)
{
    rows.clear();
    if (!withRoot) {
        // The children already are the first level, so one less remains below them. Their parent
        // is 0, the node being loaded.
        for (const OrderNode& child : childrenOf(key))
            append(rows, child, 0, depth - 1);
    } else if (const auto root = nodeOf(key)) {
        append(rows, *root, 0, depth);
    }
}

} // namespace talmira
