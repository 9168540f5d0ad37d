#pragma once

#include "forms/screen.h"

#include <optional>

class QPlainTextEdit;
class QSplitter;
class QTreeWidget;

namespace talmira {

class TreeView;

/// An entry of a list beside a tree.
struct ListEntry {
    QString key; ///< What the screen knows the entry by, such as a user's code.
    QString text;
    QString icon; ///< A key of the icon list.

    bool operator==(const ListEntry&) const = default;
};

/// A list of one column beside a tree, such as the users who hold what the chosen node stands for. The screen
/// fills it; a click on its heading sorts it by text until it is filled again. One entry is selected at a
/// time.
class BesideList {
public:
    explicit BesideList(QTreeWidget* view) : m_view(view) {}

    void fill(const std::vector<ListEntry>& entries);
    /// In the order shown.
    std::vector<ListEntry> entries() const;
    std::optional<ListEntry> selected() const;
    /// A double click on an entry, which is then the selected one. A step of the screen.
    void onDoubleClick(std::function<void(const ListEntry&)> run) { m_onDoubleClick = std::move(run); }

private:
    friend class TreeScreen;
    QTreeWidget* m_view;
    std::function<void(const ListEntry&)> m_onDoubleClick;
};

/// How a node of a tree shows.
struct NodeLook {
    QString text;
    QString icon;     ///< A key of the icon list.
    QString key = {}; ///< What a drag from the node carries, and what names it among its siblings when the
                      ///< tree is built again in place. A node with the key of one of its ancestors, in
                      ///< data that contains itself, shows no children.
    bool bold = false;
    bool opened = false; ///< Open as soon as it is shown, if its children have come by then.
    /// Its children are read as it is first opened, not a level ahead, so that they are as stored then; till
    /// then it shows that it may have some.
    bool readWhenOpened = false;
    int tree = 0; ///< For a root on a screen of trees side by side: the one it stands in, from 0.
};

/// What every tree screen shares: a tree loaded one level ahead of what is open, so that every node shown
/// knows whether it has children and opening one reads its grandchildren, but for nodes that read their
/// children as they open; marks, a drag of keys and drops;
/// and, under the tree, a pane that describes the selected node. `Tree` says what the nodes stand for.
class TreeScreen : public Screen {
public:
    /// Fills the tree afresh from its roots, as when the screen opened: only what the build opens is open, no
    /// node is chosen and the marks are lost.
    void rebuild();
    /// The same after a change that the screen made to what it shows, where the user goes on where he was:
    /// what was open opens again and what was chosen is chosen again, each node found under the same parents
    /// by its key. A node whose key is empty, or shared by a sibling, is not found again.
    void rebuildInPlace();
    /// Check boxes on every node.
    void allowMarks();
    /// A drag from a node carries its key: from every tree, or from the one named of trees side by side.
    void dragKeys(std::optional<int> onlyTree = std::nullopt);
    /// So many trees side by side, each holding the roots that name it; a drag goes from one to another.
    void sideBySide(int trees);
    /// Adds a list at the right of the tree and of the lists added before it.
    BesideList& listBeside(const QString& caption, int width = 155);
    /// A right click on a node also opens, at the pointer, a menu of these actions of the screen, each by its
    /// entry's caption, or by its identifier where it has no entry; they act on that node, which the right
    /// click has made the current one.
    void offerOnRightClick(QStringList actions) { m_offered = std::move(actions); }
    /// The same, by the node: what each offers, an empty name standing for a line between entries. A node
    /// that offers nothing opens no menu.
    void offerOnRightClick(std::function<QStringList(int node)> actions) { m_offeredAt = std::move(actions); }
    /// "Ver" with "Primero" to "Ultimo", which a tree's own keys already do: the entries are there and do
    /// nothing.
    void offerIdleMoves()
    {
        addMoves([](Move) {}, false);
    }

protected:
    explicit TreeScreen(ScreenInfo info);
    ~TreeScreen() override;

    /// The nodes under `node`, or the roots for 0, as `addNode` adds them.
    virtual void addChildren(int node) = 0;
    /// What the pane says of a node, or of none for 0; nothing leaves the pane as it is.
    virtual std::optional<QString> describe(int node) const = 0;
    virtual bool hasPane() const = 0;
    virtual void forget() = 0;

    /// Adds a node under another, or a root under 0, and gives its number. `settle` then opens it, once the
    /// screen knows what it stands for, if it is to be open and has children when the load ends.
    int addNode(int parent, const NodeLook& look);
    void settle(int node, const NodeLook& look);
    /// Opens the node once the load under way, if any, has ended, if by then it has children.
    void openNode(int node);
    /// The selected node, or 0.
    int selectedNode() const;
    /// The marked nodes, in the order added.
    std::vector<int> markedNodes() const;

    /// A drop of text on a node, 0 for none.
    std::function<void(int node, const QString& text)> m_onDrop;
    std::function<void(int node)> m_onSelect, m_onRightClick, m_onDoubleClick;
    std::function<QString(int node)> m_statusOf;

private:
    struct Loaded {
        int parent = 0;
        QString key;
        bool hasChildren = false; ///< They have been read, if there are any.
        bool readWhenOpened = false;
    };

    static constexpr int nodesPerTree = 100'000'000;

    /// The keys from the top of its tree down to the node, which outlive the node's number across a rebuild.
    QStringList pathOf(int node) const;
    /// The node of that path, or 0.
    int nodeAt(const TreeView& tree, const QStringList& path) const;
    void build(bool inPlace);

    void wire(TreeView& tree);
    TreeView& treeOf(int node) const;
    void loadChildren(int node);
    void loadAhead(int node);
    bool repeatsAnAncestor(int parent, const QString& key) const;
    void showDescription(int node);

    TreeView* m_tree; ///< The first of the trees.
    std::vector<TreeView*> m_trees;
    TreeView* m_current = m_tree; ///< The one last clicked, whose selection counts.
    QPlainTextEdit* m_pane;
    QSplitter* m_panes;
    QSplitter* m_body;
    QStringList m_offered;
    std::function<QStringList(int node)> m_offeredAt;
    std::vector<std::unique_ptr<BesideList>> m_lists;
    std::map<int, Loaded> m_loaded;
};

/// A tree screen whose nodes stand for subjects of the screen's own, such as an order and its lines. Its
/// source gives the children of a subject, and the roots for none.
template <typename Subject>
class Tree : public TreeScreen {
public:
    struct Node {
        Subject subject;
        NodeLook look;
    };
    using Children = std::function<std::vector<Node>(const Subject* parent)>;

    Tree(ScreenInfo info, Children children) : TreeScreen(std::move(info)), m_children(std::move(children)) {}

    /// The pane under the tree, with what this says of the selected subject (of the first root while none
    /// is selected).
    void describeWith(std::function<QString(const Subject&)> text) { m_describe = std::move(text); }
    /// What the pane says while no node is selected, in place of the first root's description; nothing
    /// leaves the pane as it is.
    void describeNoneWith(std::function<std::optional<QString>()> text) { m_describeNone = std::move(text); }
    /// A node chosen with the left button or the keyboard; not a right click.
    void onSelect(std::function<void(const Subject&)> run)
    {
        m_onSelect = [this, run = std::move(run)](int node) { run(m_subjects.at(node)); };
    }
    /// What the status bar says of the node chosen.
    void statusWith(std::function<QString(const Subject&)> text)
    {
        m_statusOf = [this, text = std::move(text)](int node) { return text(m_subjects.at(node)); };
    }
    void onRightClick(std::function<void(const Subject&)> run)
    {
        m_onRightClick = [this, run = std::move(run)](int node) { run(m_subjects.at(node)); };
    }
    using TreeScreen::offerOnRightClick;
    /// A menu at the pointer that follows what the node stands for.
    void offerOnRightClick(std::function<QStringList(const Subject&)> actions)
    {
        TreeScreen::offerOnRightClick([this, actions = std::move(actions)](int node) {
            const auto found = m_subjects.find(node);
            return found == m_subjects.end() ? QStringList() : actions(found->second);
        });
    }
    void onDoubleClick(std::function<void(const Subject&)> run)
    {
        m_onDoubleClick = [this, run = std::move(run)](int node) { run(m_subjects.at(node)); };
    }
    /// A drop on a subject, or on none, of what a drag carried.
    void onDrop(std::function<void(const Subject* target, const QString& text)> run)
    {
        m_onDrop = [this, run = std::move(run)](int node, const QString& text) {
            run(node ? &m_subjects.at(node) : nullptr, text);
        };
    }

    /// Null when no node is selected.
    const Subject* selection() const
    {
        const auto found = m_subjects.find(selectedNode());
        return found == m_subjects.end() ? nullptr : &found->second;
    }
    /// Opens the nodes that stand for such subjects, if they have children.
    void open(const std::function<bool(const Subject&)>& which)
    {
        for (const auto& [node, subject] : m_subjects) {
            if (which(subject))
                openNode(node);
        }
    }
    std::vector<Subject> marked() const
    {
        std::vector<Subject> subjects;
        for (const int node : markedNodes())
            subjects.push_back(m_subjects.at(node));
        return subjects;
    }

private:
    void addChildren(int node) override
    {
        for (Node& child : m_children(node ? &m_subjects.at(node) : nullptr)) {
            const int added = addNode(node, child.look);
            m_subjects.insert_or_assign(added, std::move(child.subject));
            settle(added, child.look);
        }
    }
    std::optional<QString> describe(int node) const override
    {
        if (!node && m_describeNone)
            return m_describeNone();
        const auto found = node ? m_subjects.find(node) : m_subjects.begin();
        return m_describe && found != m_subjects.end() ? m_describe(found->second) : QString();
    }
    bool hasPane() const override { return bool(m_describe); }
    void forget() override { m_subjects.clear(); }

    Children m_children;
    std::function<QString(const Subject&)> m_describe;
    std::function<std::optional<QString>()> m_describeNone;
    std::map<int, Subject> m_subjects;
};

} // namespace talmira
