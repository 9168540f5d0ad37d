#pragma once

#include "forms/widgets/text_drag_view.h"

#include <QHash>
#include <QIcon>

#include <deque>
#include <functional>
#include <map>

namespace talmira {

/// A tree whose nodes are numbered from 1 as they are added (0 is "no node") and carry a text of the screen's
/// own, their extra. A node keeps its number until `clear`, also when others are removed. An operation on a
/// node that does not exist says so in a box and does nothing. A drag carries the pressed node's extra.
///
/// To load on demand, add the grandchildren of a node when `open` reports it.
class TreeView : public TextDragView {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    void clear();
    /// Numbers its nodes from `first` on, so that they differ from another tree's.
    void numberFrom(int first)
    {
        m_firstNumber = first;
        clear();
    }
    /// Adds the last child of `parent`, or a top-level node for 0. The icon is a key of the icon list.
    int add(int parent, const QString& text, const QString& icon, const QString& extra = {},
            bool bold = false);
    /// Copies what hangs under `source`, with or without `source` itself, to `destination`. Gives the copy of
    /// the source, or else the destination.
    int replicate(int source, int destination, bool copyRoot);
    void remove(int node);

    /// Runs `fill` and only then, in order, the `expand`s that it asked for, so that a node can be expanded
    /// before it has its children. What answers `open` runs in the same way.
    void load(const std::function<void()>& fill);
    /// Nothing happens to a node without children, unless it shows that it may have some.
    void expand(int node);
    void collapse(int node);
    /// Opens the node's ancestors and scrolls to it.
    void goTo(int node);

    QTreeWidgetItem* node(int node) const;
    QString extra(int node) const;
    void setextra(int node, const QString& extra);
    QString getnodetext(int node) const;
    void setnodetext(int node, const QString& text);
    QString getnodeimage(int node) const;

    int listcount() const { return int(m_nodes.size()); }
    /// Every node, in the order added.
    std::vector<int> nodes() const;
    int nparent(int node) const;
    /// The children in their order; of 0, the top-level nodes.
    std::vector<int> childNodes(int node) const;
    int children(int node) const { return int(childNodes(node).size()); }
    int firstchild(int node) const;
    using QObject::children;

    int selected() const;
    /// The node last pressed with the mouse or checked; 0 when the press hit none.
    int lastclicked() const { return m_nodes.contains(m_lastClicked) ? m_lastClicked : 0; }

    bool checkboxes() const { return m_checkBoxes; }
    void setCheckboxes(bool shown);
    /// Whether a click on a check box spreads as `check` does, down and up.
    void setAutocheck(bool spread) { m_autoCheck = spread; }
    bool ischecked(int node) const;
    /// `down` gives the subtree the same state; `up` unchecks the ancestors of an unchecked node.
    void check(int node, bool checked, bool down = false, bool up = false);

signals:
    /// Chosen with the left button or the keyboard, or collapsed while selected.
    void nodeclick(int node);
    void noderightclick(int node);
    void nodedblclick(int node);
    void nodecheck(int node);
    /// Expanded, by the user or by the screen.
    void open(int node);

protected:
    QString dragText() const override { return extra(lastclicked()); }
    int numberOf(const QTreeWidgetItem* item) const override;

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Node;

    Node* existing(int node, const char* operation) const;
    /// As `existing`, but 0 is the parent of the top-level nodes.
    QTreeWidgetItem* parentItem(int node, const char* operation) const;
    void showCheck(Node& node);
    /// Fits the column to the texts shown, unless a load is under way, which does it once at its end.
    void fitColumn();
    void noticeCheck(Node& node);

    std::map<int, Node*> m_nodes;
    std::deque<int> m_toExpand;
    int m_firstNumber = 1;
    int m_lastNumber = 0;
    int m_lastClicked = 0;
    QHash<QString, QIcon> m_pictures; ///< By the key asked for.
    Qt::MouseButton m_lastButton = Qt::LeftButton;
    bool m_loading = false;
    bool m_checkBoxes = false;
    bool m_autoCheck = false;
};

} // namespace talmira
