#include "orders/order_browser.h"

#include "runtime/ui/tree_view.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSplitter>

namespace talmira {

namespace {

using Kind = OrderNodeKey::Kind;

bool isOrderOrLine(const OrderNodeKey& key)
{
    return key.kind == Kind::Order || key.kind == Kind::Line;
}

QString errorText(const DaxError& error, bool debug)
{
    const QString level = error.level == ErrorLevel::User ? "error de usuario" : "error de programa";
    const QString code = QString("%1 (%2)").arg(error.code).arg(level);
    if (debug)
        return QString("Error: %1\nObjeto que reconoce: %2\nObjeto que notifica: %3")
            .arg(code, error.creator.getNombre(), error.notifier.value_or(DaxProgram()).getNombre());
    return QString("Error:   %1\nMensaje: %2\n\n%3").arg(code, error.text, error.context);
}

class Body : public QSplitter {
public:
    Body(QWidget* tree, QWidget* pane) : QSplitter(Qt::Vertical)
    {
        addWidget(tree);
        addWidget(pane);
        setChildrenCollapsible(false);
        setStretchFactor(0, 1);
        setSizes({340, 160});
    }
    QSize sizeHint() const override { return {680, 500}; }
};

} // namespace

OrderBrowser::OrderBrowser(ScreenInfo info, OrderKey order)
    : Screen(std::move(info)), m_order(order), m_tree(new TreeView), m_pane(new QPlainTextEdit)
{
    m_pane->setReadOnly(true);
    m_pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setBody(new Body(m_tree, m_pane));

    // Not steps, for the screen also opens nodes in the middle of one.
    QObject::connect(m_tree, &TreeView::open, m_tree,
                     [this](int node) { guarded([&] { loadAhead(node); }); });
    QObject::connect(m_tree, &TreeView::nodeclick, m_tree, [this](int node) {
        guarded([&] { m_pane->setPlainText(describe(m_nodes.at(node).subject)); });
    });

    action(Actions::confirm).entry("Confirmar");
    action(Actions::refresh)
        .entry("Refrescar")
        .button("Renovar.bmp", "Refrescar Pantalla")
        .key("F5")
        .does([this] { rebuild(); });
    addMoves([](Move) {});
    onOpen([this] {
        rebuild();
        m_tree->setFocus();
    });
}

void OrderBrowser::rebuild()
{
    m_tree->clear();
    m_nodes.clear();
    m_pane->clear();
    m_tree->load([this] { addRoots(); });
}

void OrderBrowser::addRoots()
{
    m_pane->setPlainText(describe(OrderNodeKey{Kind::Order, {m_order}}));
    addOrder(m_order, 0);
}

void OrderBrowser::addOrder(OrderKey order, int under)
{
    std::vector<OrderNode> rows;
    parbolorden({Kind::Order, {order}}, true, 2, rows);
    if (const int root = addRows(rows, under))
        m_tree->expand(root);
}

int OrderBrowser::addSample(qint64 sample, const QString& text)
{
    const int node = m_tree->add(0, text, "analisis");
    m_nodes[node] = {SampleNode{sample}};
    m_tree->expand(node);
    return node;
}

int OrderBrowser::addRows(const std::vector<OrderNode>& rows, int under)
{
    std::vector<int> nodeOfRow{under};
    for (const OrderNode& row : rows) {
        const int parent = nodeOfRow.at(row.parentRow);
        if (parent)
            m_nodes.at(parent).hasItsChildren = true;
        const int node = m_tree->add(parent, row.text, row.icon, {}, row.bold);
        m_nodes[node] = {row.key};
        nodeOfRow.push_back(node);
        if (row.key.kind != Kind::Order && row.key.kind != Kind::Object)
            m_tree->expand(node);
        if (isOrderOrLine(row.key))
            addErrors(node, row.key.line);
    }
    return rows.empty() ? 0 : nodeOfRow[1];
}

void OrderBrowser::addErrors(int node, LineKey where)
{
    for (const OrderDiagnostic& diagnostic : m_diagnostics) {
        if (diagnostic.where != where)
            continue;
        const QString text =
            QString("%1 - %2").arg(diagnostic.error->code).arg(diagnostic.error->text.trimmed());
        m_nodes[m_tree->add(node, text, "error")] = {diagnostic};
        m_tree->expand(node);
    }
}

void OrderBrowser::loadChildren(int node)
{
    Node& parent = m_nodes.at(node);
    const auto* key = std::get_if<OrderNodeKey>(&parent.subject);
    if (!key || parent.hasItsChildren)
        return;
    std::vector<OrderNode> rows;
    parbolorden(*key, false, 1, rows);
    parent.hasItsChildren = true;
    addRows(rows, node);
}

void OrderBrowser::loadAhead(int node)
{
    const auto* key = std::get_if<OrderNodeKey>(&m_nodes.at(node).subject);
    if (!key || key->opened)
        return;
    loadChildren(node); // an error can open a node before its own children have come
    for (const int child : m_tree->childNodes(node))
        loadChildren(child);
}

QString OrderBrowser::describe(const Subject& subject) const
{
    QString text;
    if (const auto* key = std::get_if<OrderNodeKey>(&subject))
        ptextoorden(*key, text);
    else if (const auto* diagnostic = std::get_if<OrderDiagnostic>(&subject))
        text = errorText(*diagnostic->error, m_debug);
    return text;
}

void OrderBrowser::allowMarks()
{
    m_tree->setCheckboxes(true);
}

std::vector<LineKey> OrderBrowser::marked() const
{
    std::vector<LineKey> lines;
    for (const auto& [number, node] : m_nodes) {
        const auto* key = std::get_if<OrderNodeKey>(&node.subject);
        if (key && isOrderOrLine(*key) && m_tree->ischecked(number))
            lines.push_back(key->line);
    }
    return lines;
}

const OrderBrowser::Subject* OrderBrowser::selection() const
{
    const auto found = m_nodes.find(m_tree->selected());
    return found == m_nodes.end() ? nullptr : &found->second.subject;
}

LineKey OrderBrowser::selectedLine() const
{
    if (const auto* key = std::get_if<OrderNodeKey>(selection()))
        return key->line;
    const auto* diagnostic = std::get_if<OrderDiagnostic>(selection());
    return diagnostic ? diagnostic->where : LineKey();
}

} // namespace talmira
