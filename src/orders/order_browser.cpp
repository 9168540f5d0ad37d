/*
 * Supplies the nodes of an order's tree and the text for the selected one. The base tree asks
 * childrenOf, with null for the roots; parbolorden delivers the rows and nodeOf turns them into
 * nodes with repeatable keys. Diagnostics that a derived screen puts in m_diagnostics become extra
 * children of the order or line they name, so they must be there before the tree is rebuilt.
 * Marked and selected nodes are translated back into line keys for the screen's commands.
 */
#include "orders/order_browser.h"

namespace talmira {

namespace {

using Kind = OrderNodeKey::Kind;

bool isOrderOrLine(const OrderNodeKey& key)
{
    return key.kind == Kind::Order || key.kind == Kind::Line;
}

/// What names a node among its siblings whenever the tree is built again.
QString keyOf(const OrderNodeKey& key)
{
    // An object is keyed by its code alone, as in "O 57", while other kinds spell out kind, order,
    // sub-order and line. Four parts can never equal an object's two.
    if (key.kind == Kind::Object)
        return QString("O %1").arg(key.object);
    return QString("%1 %2 %3 %4")
        .arg(QChar(char(key.kind)))
        .arg(key.line.order.number)
        .arg(key.line.order.sub)
        .arg(key.line.line);
}

QString errorText(const DaxError& error, bool debug)
{
    const QString level = error.level == ErrorLevel::User ? "error de usuario" : "error de programa";
    const QString code = QString("%1 (%2)").arg(error.code).arg(level);
    if (debug)
        return QString("Error: %1\nObjeto que reconoce: %2\nObjeto que notifica: %3")
            .arg(code, error.creator.getNombre(), error.notifier.value_or(DaxProgram()).getNombre());
    // All three texts go into a single arg call, so a "%1" inside the error's own text is not
    // replaced by a later argument.
    return QString("Error:   %1\nMensaje: %2\n\n%3").arg(code, error.text, error.context);
}

} // namespace

// childrenOf reads m_order and m_diagnostics, which are initialised after the Tree base, so the
// callback may run only once construction is over. By then the virtual overview and roots also
// reach a derived screen's versions.
OrderBrowser::OrderBrowser(ScreenInfo info, OrderKey order)
    : Tree(std::move(info), [this](const OrderSubject* parent) { return childrenOf(parent); }), m_order(order)
{
    describeWith([this](const OrderSubject& subject) { return describe(subject); });
    describeNoneWith([this] { return overview(); });
    action(Actions::confirm).entry("Confirmar");
    addMoves([](Move) {});
}

std::optional<QString> OrderBrowser::overview() const
{
    QString text;
    ptextoorden({Kind::Order, {m_order}}, text);
    return text;
}

std::vector<OrderBrowser::Node> OrderBrowser::roots() const
{
    std::vector<OrderNode> rows;
    parbolorden({Kind::Order, {m_order}}, true, 0, rows);
    std::vector<Node> roots;
    for (const OrderNode& row : rows) {
        roots.push_back(nodeOf(row));
        // nodeOf leaves an order without diagnostics closed, so a root has to be opened here.
        roots.back().look.opened = true;
    }
    return roots;
}

OrderBrowser::Node OrderBrowser::sampleNode(qint64 sample, OrderKey order, const QString& text)
{
    return {SampleNode{sample, order},
            {.text = text, .icon = "analisis", .key = QString("M %1").arg(sample), .opened = true}};
}

// An order or line lists its diagnostics ahead of its own rows. A diagnostic matches neither
// branch below and so is a leaf.
std::vector<OrderBrowser::Node> OrderBrowser::childrenOf(const OrderSubject* parent) const
{
    if (!parent)
        return roots();
    std::vector<Node> children;
    if (const auto* sample = std::get_if<SampleNode>(parent)) {
        std::vector<OrderNode> rows;
        parbolorden({Kind::Order, {sample->order}}, true, 0, rows);
        for (const OrderNode& row : rows) {
            children.push_back(nodeOf(row));
            children.back().look.opened = true;
        }
    } else if (const auto* key = std::get_if<OrderNodeKey>(parent)) {
        if (isOrderOrLine(*key)) {
            // The position in m_diagnostics becomes the key, which keeps equal errors on one line
            // apart: entries 0 and 3 get "* 0" and "* 3".
            for (size_t row = 0; row < m_diagnostics.size(); ++row) {
                const OrderDiagnostic& diagnostic = m_diagnostics[row];
                if (diagnostic.where == key->line)
                    children.push_back({diagnostic,
                                        {.text = QString("%1 - %2")
                                                     .arg(diagnostic.error->code)
                                                     .arg(diagnostic.error->text.trimmed()),
                                         .icon = "error",
                                         .key = QString("* %1").arg(row)}});
            }
        }
        std::vector<OrderNode> rows;
        parbolorden(*key, false, 1, rows);
        for (const OrderNode& row : rows)
            children.push_back(nodeOf(row));
    }
    return children;
}

OrderBrowser::Node OrderBrowser::nodeOf(const OrderNode& row) const
{
    // Orders and objects wait to be opened, unless a diagnostic hangs under them.
    const bool waits = row.key.kind == Kind::Order || row.key.kind == Kind::Object;
    // An object starts closed in every case, since diagnostics hang only under orders and lines.
    return {row.key,
            {.text = row.text,
             .icon = row.icon,
             .key = keyOf(row.key),
             .bold = row.bold,
             .opened = !waits || (isOrderOrLine(row.key) && hasDiagnostics(row.key.line))}};
}

bool OrderBrowser::hasDiagnostics(LineKey where) const
{
    return std::ranges::any_of(m_diagnostics,
                               [&](const OrderDiagnostic& diagnostic) { return diagnostic.where == where; });
}

// A sample matches neither case and gives an empty text.
QString OrderBrowser::describe(const OrderSubject& subject) const
{
    QString text;
    if (const auto* key = std::get_if<OrderNodeKey>(&subject))
        ptextoorden(*key, text);
    else if (const auto* diagnostic = std::get_if<OrderDiagnostic>(&subject))
        text = errorText(*diagnostic->error, m_debug);
    return text;
}

// Marked objects, samples and diagnostics are passed over without notice, so the result can be
// shorter than the marking, or empty.
std::vector<LineKey> OrderBrowser::markedLines() const
{
    std::vector<LineKey> lines;
    for (const OrderSubject& subject : marked()) {
        const auto* key = std::get_if<OrderNodeKey>(&subject);
        if (key && isOrderOrLine(*key))
            lines.push_back(key->line);
    }
    return lines;
}

LineKey OrderBrowser::selectedLine() const
{
    // std::get_if returns null for a null pointer as well as for another alternative, so no
    // selection and a selected sample both end in the empty key.
    if (const auto* key = std::get_if<OrderNodeKey>(selection()))
        return key->line;
    const auto* diagnostic = std::get_if<OrderDiagnostic>(selection());
    return diagnostic ? diagnostic->where : LineKey();
}

} // namespace talmira
