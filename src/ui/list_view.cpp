/*
 * Keeps a list of keyed items in step with its sort order and tells the user's selections from the
 * program's. Callers count positions from 1, while Qt's rows and the stored sort column count from
 * 0, so the methods convert at their edges. Once a sort column is set, new items go straight to
 * their sorted place. Program changes to the selection raise a flag that silences the selection
 * handler; the others are compared with the old value and announced.
 */
#include "ui/list_view.h"

#include "forms/messages.h"
#include "ui/icon_list.h"
#include "values/text.h"

#include <QHeaderView>
#include <QScopedValueRollback>

#include <ranges>

namespace talmira {
namespace {

// Tested before keys are compared, so that a number never matches a text.
bool sameKind(const Value& left, const Value& right)
{
    return left.isNumber() == right.isNumber();
}

// The tree's own sorting and the search in `sortedIndexFor` both use this order; if they differed,
// new items would land in the wrong place.
bool sortsBefore(const QTreeWidgetItem& left, const QTreeWidgetItem& right, int column)
{
    return nameSortKey(left.text(column)) < nameSortKey(right.text(column));
}

} // namespace

// `at` casts every top-level item to this type without a check, so no other kind may be added to
// the list.
struct DaxListBox::Item : QTreeWidgetItem {
    Value key;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // Needs an item that is already in a tree. `sortedIndexFor` therefore calls `sortsBefore`
        // directly for a new one.
        return sortsBefore(*this, other, treeWidget()->sortColumn());
    }

    // Cells take their alignment from the header, so `addColumn` need not touch the items.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::TextAlignmentRole && treeWidget())
            return treeWidget()->headerItem()->data(column, role);
        return QTreeWidgetItem::data(column, role);
    }
};

DaxListBox::DaxListBox(QWidget* parent) : TextDragView(parent)
{
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setMultiSelect(true);
    setHeaderLabel({});
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    // The section counts from 0 and `sortByColumn` from 1. A click keeps the current direction.
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByColumn(section + 1, m_sortOrder); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &DaxListBox::noticeSelection);
}

void DaxListBox::addColumn(int position, const QString& caption, int width, Qt::Alignment alignment)
{
    // Qt's tree is born with one column, which the first one added takes over.
    int column = 0;
    if (std::exchange(m_hasColumns, true)) {
        // With one column present, position 2 gives index 1, and so does position 9, since
        // anything beyond the end is appended.
        column = std::clamp(position - 1, 0, columnCount());
        model()->insertColumn(column);
    }
    headerItem()->setText(column, caption);
    headerItem()->setData(column, Qt::TextAlignmentRole, int(alignment | Qt::AlignVCenter));
    // Repeated on each call, because an insertion at the front puts another column first.
    headerItem()->setData(0, Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignVCenter));
    setColumnWidth(column, width);
}

void DaxListBox::sortByColumn(int column, Qt::SortOrder order)
{
    if (column < 1 || column > columnCount())
        return;
    m_sortColumn = column - 1;
    m_sortOrder = order;
    header()->setSortIndicatorShown(true);
    sortItems(*m_sortColumn, order);
}

int DaxListBox::AddData(const Value& key, const QString& text, const QString& icon, int position)
{
    return numberOf(Add(key, text, icon, position));
}

QTreeWidgetItem* DaxListBox::Add(const Value& key, const QString& text, const QString& icon, int position)
{
    auto* item = new Item;
    item->key = key;
    item->setText(0, text);
    if (m_showIcons && !icon.isEmpty())
        item->setIcon(0, getIcono(icon));
    const int asked = at(position) ? position - 1 : listcount();
    // A sorted list ignores the position asked for.
    insertTopLevelItem(m_sortColumn ? sortedIndexFor(*item) : asked, item);
    // The first item becomes the old value, as nothing is selected yet.
    if (listcount() == 1)
        clearChanges();
    return item;
}

void DaxListBox::subItem(int position, int column, const QString& text)
{
    if (!at(position) || column < 1)
        return;
    at(position)->setText(column, text);
    // `Add` places an item by its first text alone, so a list sorted by a further column must be
    // sorted again once that text is known. The item may then have a new position.
    if (m_sortColumn == column)
        sortItems(column, m_sortOrder);
}

void DaxListBox::newValue(const Value& key, const Value& newKey)
{
    if (Item* item = at(find(key)))
        item->key = newKey;
}

void DaxListBox::RemoveData(const Value& key)
{
    const QScopedValueRollback byProgram(m_byProgram, true);
    // Deleting a selected item changes the selection, which must not count as the user's choice.
    // An unknown key gives a null item, and deleting that does nothing.
    delete at(find(key));
}

void DaxListBox::Clear()
{
    const QScopedValueRollback byProgram(m_byProgram, true);
    clear();
    clearChanges();
}

int DaxListBox::find(const Value& key) const
{
    // Of several items with the same key, the first is found.
    for (int position = 1; position <= listcount(); ++position) {
        if (sameKind(at(position)->key, key) && at(position)->key == key)
            return position;
    }
    return 0;
}

QString DaxListBox::GetText(int position) const
{
    return at(position) ? at(position)->text(0) : QString();
}

Value DaxListBox::GetNValue(int position, int column) const
{
    if (!at(position))
        return 0;
    return column == 0 ? at(position)->key : Value(at(position)->text(column));
}

bool DaxListBox::selected(int position) const
{
    return at(position) && at(position)->isSelected();
}

void DaxListBox::select(int position)
{
    const QScopedValueRollback byProgram(m_byProgram, true);
    if (Item* item = at(position))
        setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

Value DaxListBox::GetValue() const
{
    const Item* item = at(selectedPosition());
    return item ? item->key : Value();
}

QString DaxListBox::GetSelText() const
{
    return GetText(selectedPosition());
}

Value DaxListBox::SetValidValue(const Value& key, const QString& message) const
{
    if (listcount() == 0 || find(key) != 0)
        return key;
    if (!isBlank(message))
        warn(message);
    return GetValue();
}

QString DaxListBox::ValAndDesc(const QString& code, const QString& description) const
{
    return m_showCodes ? code + '-' + description : description;
}

void DaxListBox::clearChanges()
{
    // With nothing selected this takes position 1, and in an empty list the item is null and the
    // old value becomes empty.
    const Item* item = at(std::max(selectedPosition(), 1));
    m_oldValue = item ? item->key : Value();
    m_changed = false;
}

QString DaxListBox::dragText() const
{
    QString text;
    for (int position = 1; position <= listcount(); ++position) {
        if (selected(position))
            text += at(position)->key.display() + '\n';
    }
    return text;
}

int DaxListBox::numberOf(const QTreeWidgetItem* item) const
{
    return item ? indexFromItem(item).row() + 1 : 0;
}

DaxListBox::Item* DaxListBox::at(int position) const
{
    return static_cast<Item*>(topLevelItem(position - 1));
}

/// Of several selected items, the one with the cursor.
int DaxListBox::selectedPosition() const
{
    return numberOf(currentItem() && currentItem()->isSelected() ? currentItem() : selectedItems().value(0));
}

// A binary search, so the list must already be sorted. Equal texts stay above the new item: with
// texts that sort as A, B, C, a second B gets index 2 in ascending order, and also in the
// descending list C, B, A.
int DaxListBox::sortedIndexFor(const Item& item) const
{
    const auto indexes = std::views::iota(0, listcount());
    const auto staysAbove = [&](int index) {
        const QTreeWidgetItem& other = *topLevelItem(index);
        return m_sortOrder == Qt::AscendingOrder ? !sortsBefore(item, other, *m_sortColumn)
                                                 : !sortsBefore(other, item, *m_sortColumn);
    };
    return int(std::ranges::partition_point(indexes, staysAbove) - indexes.begin());
}

void DaxListBox::noticeSelection()
{
    if (m_byProgram)
        return;
    // With the old value 12, choosing 15 sets the flag, and going back to 12 does not reset it;
    // only `clearChanges` does. Losing the selection gives an empty text, which is of another kind
    // than 12 and so sets nothing, but `chosen` is still emitted.
    const Value key = GetValue();
    if (sameKind(key, m_oldValue) && key != m_oldValue)
        m_changed = true;
    emit chosen(key);
}

} // namespace talmira
