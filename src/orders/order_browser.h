#pragma once

#include "forms/screen.h"
#include "orders/order_prompts.h"
#include "orders/standins/order_tree.h"

#include <map>
#include <variant>

class QPlainTextEdit;

namespace talmira {

class TreeView;

/// A screen that shows orders as a tree, over a pane that describes the selected node. The tree is loaded one
/// level ahead of what is open, and diagnostics hang under the order or line that they concern.
class OrderBrowser : public Screen {
protected:
    struct SampleNode {
        qint64 number = 0;
    };
    using Subject = std::variant<OrderNodeKey, SampleNode, OrderDiagnostic>;

    OrderBrowser(ScreenInfo info, OrderKey order);

    /// Fills the tree afresh. Marks and selection are lost.
    void rebuild();
    /// What `rebuild` adds: the screen's order, unless overridden.
    virtual void addRoots();
    void addOrder(OrderKey order, int under);
    int addSample(qint64 sample, const QString& text);

    void allowMarks();
    /// The marked orders (line 0) and lines, in the order in which they were added.
    std::vector<LineKey> marked() const;
    /// Null when no node is selected.
    const Subject* selection() const;
    /// The order and line to which the selected node belongs; order 0 when it has none.
    LineKey selectedLine() const;

    OrderKey m_order;
    OrderDiagnostics m_diagnostics;
    SheetPrinter m_printer;
    bool m_debug = false; ///< Errors name their programs instead of their message.

private:
    struct Node {
        Subject subject;
        bool hasItsChildren = false;
    };

    /// Gives the node of the first row, or 0.
    int addRows(const std::vector<OrderNode>& rows, int under);
    void addErrors(int node, LineKey where);
    void loadChildren(int node);
    void loadAhead(int node);
    QString describe(const Subject& subject) const;

    TreeView* m_tree;
    QPlainTextEdit* m_pane;
    std::map<int, Node> m_nodes;
};

} // namespace talmira
