#pragma once

#include "forms/tree.h"
#include "orders/order_prompts.h"
#include "orders/order_tree.h"

#include <variant>

namespace talmira {

/// What a node of an order's tree stands for: a part of the order, a sample that published it, or a
/// diagnostic, which hangs under the order or line that it concerns.
struct SampleNode {
    qint64 number = 0;
    OrderKey order;
};
using OrderSubject = std::variant<OrderNodeKey, SampleNode, OrderDiagnostic>;

/// A screen that shows orders as a tree, over a pane that describes the selected node.
class OrderBrowser : public Tree<OrderSubject> {
protected:
    OrderBrowser(ScreenInfo info, OrderKey order);

    /// What the pane says while no node is selected: the order's text, unless overridden; nothing leaves the
    /// pane as it is.
    virtual std::optional<QString> overview() const;
    /// The roots: the screen's order, open, unless overridden.
    virtual std::vector<Node> roots() const;
    /// A sample's node, open on its order.
    static Node sampleNode(qint64 sample, OrderKey order, const QString& text);

    /// The marked orders (line 0) and lines, in the order in which they were added.
    std::vector<LineKey> markedLines() const;
    /// The order and line to which the selected node belongs; order 0 when it has none.
    LineKey selectedLine() const;

    OrderKey m_order;
    OrderDiagnostics m_diagnostics;
    SheetPrinter m_printer;
    bool m_debug = false; ///< Errors name their programs instead of their message.

private:
    std::vector<Node> childrenOf(const OrderSubject* parent) const;
    Node nodeOf(const OrderNode& row) const;
    bool hasDiagnostics(LineKey where) const;
    QString describe(const OrderSubject& subject) const;
};

} // namespace talmira
