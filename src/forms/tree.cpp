/*
 * Loads the nodes of one or more trees as they are opened and passes the trees' signals to the
 * screen's hooks. A node is known by its number: `m_loaded` keeps its parent, its key and whether
 * its children were read, and the subclass maps the same number to what it stands for. Opening a
 * node leads through `loadAhead` and `loadChildren` to the subclass's `addChildren`, which calls
 * back `addNode` and then `settle`. A rebuild empties the views, `m_loaded` and the subclass's map
 * together, so numbers from before it must not be kept; key paths carry the user's place across.
 */
#include "forms/tree.h"

#include "forms/icons.h"
#include "forms/widgets/tree_view.h"

#include <QCursor>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>

namespace talmira {

namespace {

/// The tree over its pane.
class TreeBody : public QSplitter {
public:
    TreeBody(QWidget* tree, QWidget* pane) : QSplitter(Qt::Vertical)
    {
        addWidget(tree);
        addWidget(pane);
        setChildrenCollapsible(false);
        setStretchFactor(0, 1);
        setSizes({340, 160});
    }
    QSize sizeHint() const override { return {680, 500}; }
};

// The item itself carries the key and the icon's name, as a `QIcon` could not give the name back;
// `entryOf` reads both to rebuild the entry.
constexpr int keyRole = Qt::UserRole;
constexpr int iconRole = Qt::UserRole + 1;

ListEntry entryOf(const QTreeWidgetItem& item)
{
    return {item.data(0, keyRole).toString(), item.text(0), item.data(0, iconRole).toString()};
}

} // namespace

void BesideList::fill(const std::vector<ListEntry>& entries)
{
    m_view->clear();
    for (const ListEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(m_view, {entry.text});
        item->setData(0, keyRole, entry.key);
        item->setData(0, iconRole, entry.icon);
        item->setIcon(0, icon(entry.icon));
    }
}

std::vector<ListEntry> BesideList::entries() const
{
    std::vector<ListEntry> entries;
    for (int index = 0; index < m_view->topLevelItemCount(); ++index)
        entries.push_back(entryOf(*m_view->topLevelItem(index)));
    return entries;
}

std::optional<ListEntry> BesideList::selected() const
{
    // The view allows a single selection, so the first item is the only one.
    const QList<QTreeWidgetItem*> items = m_view->selectedItems();
    if (items.isEmpty())
        return {};
    return entryOf(*items.front());
}

// `m_tree` is declared before `m_trees` and `m_current`, which both start from it; that order of
// members must stay.
TreeScreen::TreeScreen(ScreenInfo info) : Screen(std::move(info)), m_tree(new TreeView), m_trees{m_tree}
{
    wire(*m_tree);
    action(Actions::refresh)
        .entry("Refrescar")
        .button("Renovar.bmp", "Refrescar Pantalla")
        .key("F5")
        .does([this] { rebuild(); });
    m_pane = new QPlainTextEdit;
    m_pane->setReadOnly(true);
    m_pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_panes = new QSplitter(Qt::Horizontal);
    m_panes->setChildrenCollapsible(false);
    m_panes->addWidget(m_tree);
    m_body = new QSplitter(Qt::Horizontal);
    m_body->addWidget(new TreeBody(m_panes, m_pane));
    m_body->setChildrenCollapsible(false);
    m_body->setStretchFactor(0, 1);
    setBody(m_body);
    // Left until the screen opens: `hasPane` and `addChildren` belong to the subclass, which is
    // not yet constructed here, and its hooks are declared later still.
    onOpen([this] {
        m_pane->setVisible(hasPane());
        rebuild();
        m_tree->setFocus();
    });
}

void TreeScreen::wire(TreeView& tree)
{
    // The view is also the context of each connection, so they end with it. Every tree of the
    // screen is wired through here.
    TreeView* view = &tree;
    // Not steps, for the screen also opens nodes in the middle of one.
    QObject::connect(view, &TreeView::open, view, [this](int node) { guarded([&] { loadAhead(node); }); });
    QObject::connect(view, &TreeView::nodeclick, view, [this, view](int node) {
        // Set before anything else, since `selectedNode` reads the selection of this tree and the
        // hooks below may ask for it. For node 0 the pane is still brought up to date, but neither
        // the status nor the selection hook runs.
        m_current = view;
        guarded([&] { showDescription(node); });
        if (m_statusOf && node)
            guarded([&] { setStatus(m_statusOf(node)); });
        if (m_onSelect && node)
            step([&] { m_onSelect(node); });
    });
    QObject::connect(view, &TreeView::noderightclick, view, [this, view](int node) {
        m_current = view;
        // Asked first: what the right click runs may build the tree again.
        QStringList offeredHere = m_offered;
        // A menu that depends on the node takes the place of the fixed list. If asking for it
        // fails, the right click ends here and its hook does not run.
        if (m_offeredAt && !guarded([&] { offeredHere = m_offeredAt(node); }))
            return;
        if (m_onRightClick)
            step([&] { m_onRightClick(node); });
        if (offeredHere.isEmpty())
            return;
        QMenu menu(view);
        for (const QString& id : offeredHere) {
            if (id.isEmpty()) {
                menu.addSeparator();
                continue;
            }
            const Action& offered = action(id);
            const QString caption = offered.traits().caption.isEmpty() ? id : offered.traits().caption;
            // The ampersand makes the caption's first letter its mnemonic in the menu.
            QAction* entry = menu.addAction(offered.traits().emphasised ? '&' + caption : caption);
            if (offered.traits().emphasised) {
                QFont bold = entry->font();
                bold.setBold(true);
                entry->setFont(bold);
            }
            entry->setEnabled(offered.isEnabled());
            QObject::connect(entry, &QAction::triggered, view, [this, id] { trigger(id); });
        }
        menu.exec(menuPlace());
    });
    QObject::connect(view, &TreeView::nodedblclick, view, [this, view](int node) {
        m_current = view;
        if (m_onDoubleClick)
            step([&] { m_onDoubleClick(node); });
    });
    QObject::connect(view, &TreeView::drop, view, [this](int node, const QString& text) {
        if (m_onDrop)
            step([&] { m_onDrop(node, text); });
    });
}

void TreeScreen::sideBySide(int trees)
{
    while (int(m_trees.size()) < trees) {
        auto* another = new TreeView;
        // Each tree numbers its nodes apart from the others', so that a number names one node of the screen.
        another->numberFrom(int(m_trees.size()) * nodesPerTree + 1);
        another->setCheckboxes(m_tree->checkboxes());
        another->setDragDrop(m_tree->dragEnabled(), m_tree->acceptDrops());
        wire(*another);
        m_trees.push_back(another);
        m_panes->addWidget(another);
    }
}

TreeView& TreeScreen::treeOf(int node) const
{
    // Numbers start at 1, hence the subtraction: node 100,000,000 gives 99,999,999 / 100,000,000 =
    // 0, the first tree, and node 100,000,001 gives 1, the second. Node 0 falls to the first tree,
    // and an index past the end to the last.
    const size_t index = size_t(std::max(node - 1, 0) / nodesPerTree);
    return *m_trees.at(std::min(index, m_trees.size() - 1));
}

TreeScreen::~TreeScreen() = default;

void TreeScreen::allowMarks()
{
    // Trees added later copy this setting from the first, so it may be called before or after
    // `sideBySide`.
    for (TreeView* tree : m_trees)
        tree->setCheckboxes(true);
}

void TreeScreen::dragKeys(std::optional<int> onlyTree)
{
    for (size_t tree = 0; tree < m_trees.size(); ++tree) {
        // Only dragging changes; whether the tree accepts drops is passed back as it was.
        if (!onlyTree || size_t(*onlyTree) == tree)
            m_trees[tree]->setDragDrop(true, m_trees[tree]->acceptDrops());
    }
}

BesideList& TreeScreen::listBeside(const QString& caption, int width)
{
    auto* view = new QTreeWidget;
    view->setObjectName(caption);
    view->setColumnCount(1);
    view->setHeaderLabels({caption});
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setIconSize({20, 20});
    view->setMinimumWidth(width);
    view->header()->setSectionsClickable(true);
    // Sorts once per click rather than turning on sorting, so the entries of the next `fill` stand
    // in the order given.
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view,
                     [view] { view->sortItems(0, Qt::AscendingOrder); });
    // Held by pointer so that the list keeps its address as `m_lists` grows: the connection below
    // and the caller both hold a reference to it.
    auto& list = *m_lists.emplace_back(std::make_unique<BesideList>(view));
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, view, [this, &list](QTreeWidgetItem* item) {
        if (item && list.m_onDoubleClick)
            step([&] { list.m_onDoubleClick(entryOf(*item)); });
    });
    m_body->addWidget(view);
    m_body->setStretchFactor(m_body->count() - 1, 0);
    return list;
}

QStringList TreeScreen::pathOf(int node) const
{
    QStringList keys;
    // Climbs from the node to its root, putting each key in front: a line L under order O gives
    // {O, L}. Node 0 or an unknown number gives an empty path.
    for (; node != 0 && m_loaded.contains(node); node = m_loaded.at(node).parent)
        keys.prepend(m_loaded.at(node).key);
    return keys;
}

int TreeScreen::nodeAt(const TreeView& tree, const QStringList& path) const
{
    int node = 0;
    for (const QString& key : path) {
        // Only a key of its own names a node: the first of siblings that share one may be another.
        std::vector<int> named;
        std::ranges::copy_if(tree.childNodes(node), std::back_inserter(named), [&](int child) {
            return m_loaded.contains(child) && m_loaded.at(child).key == key;
        });
        // One step without a unique match gives up the whole path, rather than settle for the
        // nearest parent. An empty path gives 0 as well.
        if (key.isEmpty() || named.size() != 1)
            return 0;
        node = named.front();
    }
    return node;
}

void TreeScreen::rebuild()
{
    build(false);
}

void TreeScreen::rebuildInPlace()
{
    build(true);
}

void TreeScreen::build(bool inPlace)
{
    // What the user had opened and chosen, to come back as far as the new nodes allow.
    struct Place {
        std::vector<QStringList> opened;
        QStringList chosen;
    };
    // Read before anything is cleared, as `pathOf` needs the old `m_loaded`. A plain rebuild
    // leaves this empty, and the loop that restores places then does nothing.
    std::vector<Place> places;
    for (const TreeView* tree : m_trees) {
        if (!inPlace)
            break;
        Place& place = places.emplace_back();
        for (const int node : tree->nodes()) {
            if (const QTreeWidgetItem* item = tree->node(node); item && item->isExpanded())
                place.opened.push_back(pathOf(node));
        }
        if (tree->selected())
            place.chosen = pathOf(tree->selected());
    }
    std::ranges::for_each(places, [](Place& place) {
        // {A} has to open before {A, B, C}: the deeper node may not be loaded until those above it
        // are open, and `nodeAt` would not find it.
        std::ranges::sort(place.opened, {}, &QStringList::size); // parents first
    });

    for (TreeView* tree : m_trees) {
        tree->clear();
        // Decided at each build, because the drop hook is declared after the constructor has run.
        if (m_onDrop)
            tree->setDragDrop(tree->dragEnabled(), true);
    }
    m_loaded.clear();
    forget();
    // Every tree holds back the openings asked for until all have their nodes.
    std::function<void(size_t)> fill = [&](size_t tree) {
        // Each load wraps the next: with two trees, `fill(0)` and `fill(1)` start the loads and
        // `fill(2)` adds the nodes inside both.
        if (tree < m_trees.size())
            return m_trees[tree]->load([&] { fill(tree + 1); });
        addChildren(0);
        for (const TreeView* each : m_trees) {
            for (const int root : each->childNodes(0)) {
                if (!m_loaded.at(root).readWhenOpened)
                    loadChildren(root);
            }
        }
    };
    fill(0);
    int chosen = 0;
    for (size_t tree = 0; tree < m_trees.size() && tree < places.size(); ++tree) {
        TreeView& view = *m_trees[tree];
        for (const QStringList& path : places[tree].opened) {
            if (const int node = nodeAt(view, path))
                view.expand(node);
        }
        if (const int node = places[tree].chosen.isEmpty() ? 0 : nodeAt(view, places[tree].chosen)) {
            // Restoring the choice must not pass for a click, which would run the selection hook
            // as a step. The openings above are left unblocked, since their signal is what loads
            // the next level.
            const QSignalBlocker quiet(view);
            view.setCurrentItem(view.node(node));
            view.goTo(node);
            if (&view == m_current)
                chosen = node;
        }
    }
    // Shown directly because the signals were blocked. It stays 0 after a plain rebuild, or when
    // the choice in the tree last clicked was not found.
    showDescription(chosen);
}

int TreeScreen::addNode(int parent, const NodeLook& look)
{
    // A child goes into its parent's tree whatever `look.tree` says; only a root is placed by it,
    // and a number too high means the last tree.
    TreeView& tree = parent ? treeOf(parent) : *m_trees.at(std::min(size_t(look.tree), m_trees.size() - 1));
    const int node = tree.add(parent, look.text, look.icon, look.key, look.bold);
    // Data that contains itself would open for ever.
    m_loaded[node] = {.parent = parent,
                      .key = look.key,
                      .hasChildren = repeatsAnAncestor(parent, look.key),
                      .readWhenOpened = look.readWhenOpened};
    // Under A > B, another A counts as already read, so `loadChildren` returns at once for it and
    // it gets no indicator promising children.
    if (look.readWhenOpened && !m_loaded[node].hasChildren)
        tree.node(node)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

void TreeScreen::settle(int node, const NodeLook& look)
{
    // Kept apart from `addNode` because opening may read children, and by then the subclass must
    // have recorded what the number stands for.
    if (look.opened)
        openNode(node);
}

void TreeScreen::openNode(int node)
{
    // Once the load is done, and only if by then it has children.
    treeOf(node).expand(node);
}

bool TreeScreen::repeatsAnAncestor(int parent, const QString& key) const
{
    // Nodes with an empty key are never taken for a repeat, so a source whose data can contain
    // itself has to give keys.
    for (int above = parent; !key.isEmpty() && above != 0; above = m_loaded.at(above).parent) {
        if (m_loaded.at(above).key == key)
            return true;
    }
    return false;
}

void TreeScreen::loadChildren(int node)
{
    Loaded& loaded = m_loaded.at(node);
    // Marked as read before the reading starts, so that an opening in the middle of it does not
    // add the children twice.
    if (std::exchange(loaded.hasChildren, true))
        return;
    addChildren(node);
    // `loaded` still holds here, as insertions into a `std::map` leave references valid. The
    // children are now known, so the indicator stays only if there are some.
    if (loaded.readWhenOpened)
        treeOf(node).node(node)->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TreeScreen::loadAhead(int node)
{
    loadChildren(node); // a node may open before its own children have come
    // Reading the children's own children lets each child show whether it can be opened; those
    // read when opened are left for later.
    for (const int child : treeOf(node).childNodes(node)) {
        if (!m_loaded.at(child).readWhenOpened)
            loadChildren(child);
    }
}

void TreeScreen::showDescription(int node)
{
    if (!hasPane())
        return;
    // No value leaves the pane's text alone, whereas an empty string clears it.
    if (const std::optional<QString> text = describe(node))
        m_pane->setPlainText(*text);
}

int TreeScreen::selectedNode() const
{
    return m_current->selected();
}

std::vector<int> TreeScreen::markedNodes() const
{
    std::vector<int> marked;
    // Goes tree by tree, so the marks of the first tree come before those of the second.
    for (const TreeView* tree : m_trees) {
        for (const int node : tree->nodes()) {
            if (tree->ischecked(node))
                marked.push_back(node);
        }
    }
    return marked;
}

} // namespace talmira
