/*
 * Shows a tree whose nodes are known to callers by number, with 0 standing for the invisible root
 * or for no node. A map leads from each number to its item, and user events go out as signals that
 * carry the number. Changes made in bulk belong inside load(), which puts off fitting the column
 * and opening nodes until the filling is done. Each node's own flag is the truth about its check,
 * and the box on display only follows it.
 */
#include "forms/widgets/tree_view.h"

#include "forms/host.h"
#include "forms/icons.h"
#include "forms/messages.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScopeGuard>

namespace talmira {

// Every item in the tree must be one of these, because numberOf() and the itemChanged handler cast
// to it without a test.
struct TreeView::Node : QTreeWidgetItem {
    int number = 0;
    QString iconKey;
    QString extra;
    bool checked = false;
};

TreeView::TreeView(QWidget* parent) : TextDragView(parent)
{
    setHeaderHidden(true);
    // A long text scrolls sideways instead of being cut. The column is fitted when the nodes change, not at
    // every look at the geometry, which would measure every row shown again and again.
    header()->setStretchLastSection(false);

    // The handler of open may add children and ask for more nodes to expand; load() lets it finish
    // before those are opened.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        load([&] { emit open(numberOf(item)); });
        fitColumn();
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        fitColumn();
        if (item->isSelected())
            emit nodeclick(numberOf(item));
    });
    // Relies on mousePressEvent() having stored the button before Qt emits itemPressed.
    connect(this, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        if (m_lastButton == Qt::LeftButton)
            emit nodeclick(numberOf(item));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit nodedblclick(numberOf(item)); });
    // Qt emits this for any change of an item's data, texts included; noticeCheck() sorts out the
    // clicks on a box.
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { noticeCheck(*static_cast<Node*>(item)); });
}

void TreeView::clear()
{
    // Emptied before the items are deleted, so that no number leads to a dead one. The queue goes
    // too: numbering starts again, and an old number could open a new node.
    m_nodes.clear();
    m_toExpand.clear();
    m_lastNumber = m_firstNumber - 1;
    m_lastClicked = 0;
    QTreeWidget::clear();
}

int TreeView::add(int parent, const QString& text, const QString& icon, const QString& extra, bool bold)
{
    QTreeWidgetItem* under = parentItem(parent, "add");
    if (!under)
        return 0;
    // The item is filled in before it joins the tree, so none of these settings raises
    // itemChanged.
    auto* added = new Node;
    added->number = ++m_lastNumber;
    added->extra = extra;
    added->setText(0, text);
    // A tree of menus asks for a few pictures a thousand times: each is looked up once.
    auto known = m_pictures.find(icon);
    // A name that gives no picture is remembered as well, and isn't looked up again.
    if (known == m_pictures.end()) {
        const QIcon picture = host().icon ? host().icon(icon) : talmira::icon(icon);
        known = m_pictures.insert(icon, picture);
    }
    const QIcon& picture = *known;
    added->setIcon(0, picture.isNull() ? talmira::icon("none") : picture);
    added->iconKey = picture.isNull() ? "none" : icon.trimmed();
    if (bold) {
        QFont heavy = font();
        heavy.setBold(true);
        added->setFont(0, heavy);
    }
    showCheck(*added);
    m_nodes[added->number] = added;
    under->addChild(added);
    fitColumn();
    return added->number;
}

int TreeView::replicate(int source, int destination, bool copyRoot)
{
    if (!existing(source, "replicate") || !parentItem(destination, "replicate"))
        return 0;
    // A copy starts unchecked, whatever the state of its original.
    const auto copy = [this](int from, int under) {
        return add(under, getnodetext(from), getnodeimage(from), extra(from));
    };
    // The destination may lie inside the source; the copies are not copied again.
    const int lastOld = m_lastNumber;
    // Take node 3 with child 4, copied under 4 when the last number is 9. The copy of 3 is 10,
    // under 4, and the copy of 4 is 11, under 10. Among the children of 4 the loop then meets 10,
    // which is above 9, and stops there. Without that limit it would never end.
    const int root = copyRoot ? copy(source, destination) : destination;
    std::vector<std::pair<int, int>> pending{{source, root}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const int child : childNodes(from)) {
            if (child <= lastOld)
                pending.emplace_back(child, copy(child, to));
        }
    }
    return root;
}

void TreeView::remove(int node)
{
    Node* removed = existing(node, "remove");
    if (!removed)
        return;
    // Children go first, so that each number leaves the map before its item is deleted; deleting
    // the parent alone would take the items and leave their numbers behind.
    for (const int child : childNodes(node))
        remove(child);
    m_nodes.erase(node);
    delete removed;
    fitColumn();
}

void TreeView::load(const std::function<void()>& fill)
{
    // A nested call only runs its filling; the outermost one opens the queued nodes and fits the
    // column.
    if (m_loading)
        return fill();
    m_loading = true;
    // Runs even if the filling throws. The flag must drop before fitColumn(), which does nothing
    // while it is set.
    const auto finish = qScopeGuard([this] {
        m_loading = false;
        m_toExpand.clear();
        fitColumn();
    });
    fill();
    // Opening a node emits open, whose handler may queue further nodes, so the queue is read
    // afresh at each turn. A number removed in the meantime gives null and is passed over.
    while (!m_toExpand.empty()) {
        QTreeWidgetItem* item = node(m_toExpand.front());
        m_toExpand.pop_front();
        // A node that reads its children as it opens shows that it may have some.
        if (item
            && (item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator))
            item->setExpanded(true);
    }
}

void TreeView::expand(int node)
{
    // Within a load the node waits in the queue, so it may be expanded before its children are
    // added; outside one it opens at once.
    if (existing(node, "expand"))
        load([&] { m_toExpand.push_back(node); });
}

void TreeView::collapse(int node)
{
    // Otherwise an earlier expand() in the same load would open the node again.
    std::erase(m_toExpand, node);
    if (Node* item = existing(node, "collapse"))
        item->setExpanded(false);
}

void TreeView::goTo(int node)
{
    if (Node* item = existing(node, "goto"))
        scrollToItem(item);
}

QTreeWidgetItem* TreeView::node(int node) const
{
    const auto found = m_nodes.find(node);
    return found == m_nodes.end() ? nullptr : found->second;
}

QString TreeView::extra(int node) const
{
    // 0 gives an empty text without a warning.
    const Node* item = node == 0 ? nullptr : existing(node, "extra");
    return item ? item->extra : QString();
}

void TreeView::setextra(int node, const QString& extra)
{
    if (Node* item = existing(node, "setextra"))
        item->extra = extra;
}

QString TreeView::getnodetext(int node) const
{
    const Node* item = existing(node, "getnodetext");
    return item ? item->text(0) : QString();
}

void TreeView::setnodetext(int node, const QString& text)
{
    if (Node* item = existing(node, "setnodetext"))
        item->setText(0, text);
    fitColumn();
}

void TreeView::fitColumn()
{
    if (!m_loading)
        resizeColumnToContents(0);
}

QString TreeView::getnodeimage(int node) const
{
    const Node* item = existing(node, "getnodeimage");
    return item ? item->iconKey : QString();
}

std::vector<int> TreeView::nodes() const
{
    std::vector<int> numbers;
    for (const auto& entry : m_nodes)
        numbers.push_back(entry.first);
    return numbers;
}

int TreeView::nparent(int node) const
{
    const Node* item = existing(node, "nparent");
    // A top-level item has a null parent in Qt, which gives 0; the invisible root never reaches
    // the cast in numberOf().
    return item ? numberOf(item->parent()) : 0;
}

std::vector<int> TreeView::childNodes(int node) const
{
    // The numbers are a copy, so callers can add or remove nodes while they go through them.
    std::vector<int> numbers;
    if (const QTreeWidgetItem* item = parentItem(node, "children")) {
        for (int child = 0; child < item->childCount(); ++child)
            numbers.push_back(numberOf(item->child(child)));
    }
    return numbers;
}

int TreeView::firstchild(int node) const
{
    const QTreeWidgetItem* item = parentItem(node, "firstchild");
    return item ? numberOf(item->child(0)) : 0;
}

int TreeView::selected() const
{
    return numberOf(selectedItems().value(0));
}

void TreeView::setCheckboxes(bool shown)
{
    m_checkBoxes = shown;
    for (const auto& entry : m_nodes)
        showCheck(*entry.second);
}

bool TreeView::ischecked(int node) const
{
    const Node* item = existing(node, "ischecked");
    return item && item->checked;
}

void TreeView::check(int node, bool checked, bool down, bool up)
{
    Node* item = existing(node, "check");
    if (!item)
        return;
    // Set before the box is redrawn, or noticeCheck() would take the redrawing for a click.
    item->checked = checked;
    showCheck(*item);
    if (down) {
        for (const int child : childNodes(node))
            check(child, checked, true, false);
    }
    // Only unchecking climbs. With 1 and its children 2 and 3 checked, unchecking 2 upwards clears
    // 1 and leaves 3 as it was; checking both children again doesn't check 1.
    if (up && !checked && item->parent())
        check(nparent(node), false, false, true);
}

int TreeView::numberOf(const QTreeWidgetItem* item) const
{
    return item ? static_cast<const Node*>(item)->number : 0;
}

void TreeView::resizeEvent(QResizeEvent* event)
{
    TextDragView::resizeEvent(event);
    // The whole row belongs to its node, however short the texts.
    header()->setMinimumSectionSize(viewport()->width());
    // Fits the column to the new minimum: with a text of 120 pixels, a view that shrinks from 300
    // to 200 takes its column down to 200.
    resizeColumnToContents(0);
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    m_lastClicked = numberOf(itemAt(event->position().toPoint()));
    m_lastButton = event->button();
    TextDragView::mousePressEvent(event);
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // Compares the selection around Qt's handling, so a key that leaves it unchanged reports no
    // click.
    const int before = selected();
    TextDragView::keyPressEvent(event);
    if (selected() != before && selected() != 0)
        emit nodeclick(selected());
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for by key has no item under the pointer, so the current one serves, and the
    // place is set to its lower left corner while the signal is handled.
    QTreeWidgetItem* item =
        event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    if (!item)
        return;
    setCurrentItem(item);
    m_lastClicked = numberOf(item);
    if (event->reason() != QContextMenuEvent::Mouse)
        setMenuPlace(viewport()->mapToGlobal(visualItemRect(item).bottomLeft()));
    emit noderightclick(numberOf(item));
    setMenuPlace({});
}

TreeView::Node* TreeView::existing(int node, const char* operation) const
{
    // Null comes back after the warning, and callers then do nothing or return an empty value.
    auto* item = static_cast<Node*>(this->node(node));
    if (!item)
        warn(QString("dax.treeview.%1 -> No existe el nodo %2.").arg(operation).arg(node));
    return item;
}

QTreeWidgetItem* TreeView::parentItem(int node, const char* operation) const
{
    return node == 0 ? invisibleRootItem() : existing(node, operation);
}

void TreeView::showCheck(Node& node)
{
    // An empty QVariant takes the box away altogether, while Unchecked would draw an empty one.
    // The node's flag survives, so boxes shown again have their former state.
    node.setData(0, Qt::CheckStateRole,
                 m_checkBoxes ? QVariant(node.checked ? Qt::Checked : Qt::Unchecked) : QVariant());
}

/// A box that differs from its node's state was clicked by the user.
void TreeView::noticeCheck(Node& node)
{
    // With the flag false and the box ticked, the two differ and check() runs with true. The
    // changes it makes itself come back here already equal and stop, so one click emits nodecheck
    // once, however many nodes follow.
    if (!m_checkBoxes || node.checked == (node.checkState(0) == Qt::Checked))
        return;
    m_lastClicked = node.number;
    check(node.number, !node.checked, m_autoCheck, m_autoCheck);
    emit nodecheck(node.number);
}

} // namespace talmira
