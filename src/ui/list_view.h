#pragma once

#include "forms/widgets/text_drag_view.h"
#include "values/value.h"

namespace talmira {

/// A list in columns whose items carry a key, a text or a number. Positions count from 1, and 0 is "no item";
/// a position outside the items changes nothing. Enter and Esc are left to the screen. A drag carries the
/// selected keys, each followed by a line feed.
class DaxListBox : public TextDragView {
    Q_OBJECT

public:
    explicit DaxListBox(QWidget* parent = nullptr);

    /// The first column is always left-aligned.
    void addColumn(int position, const QString& caption, int width, Qt::Alignment alignment = Qt::AlignLeft);
    /// Icons are shown for the items added from now on.
    void setShowIcons(bool shown) { m_showIcons = shown; }
    void setMultiSelect(bool several) { setSelectionMode(several ? ExtendedSelection : SingleSelection); }
    /// Sorts by a column (1 is the first) and keeps the list so, as a click on its header does.
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);

    /// Adds at a position, by default the end, and gives the item's position.
    int AddData(const Value& key, const QString& text, const QString& icon = {}, int position = 0);
    QTreeWidgetItem* Add(const Value& key, const QString& text, const QString& icon = {}, int position = 0);
    /// Sets the text of a further column: 1 is the one after the item's own text.
    void subItem(int position, int column, const QString& text);
    void newValue(const Value& key, const Value& newKey);
    void RemoveData(const Value& key);
    void Clear();

    int listcount() const { return topLevelItemCount(); }
    /// The number 12 is not the text "12".
    int find(const Value& key) const;
    QString GetText(int position) const;
    /// The text of a further column, or the key for column 0; the number 0 outside the items.
    Value GetNValue(int position, int column = 0) const;

    bool selected(int position) const;
    void select(int position);
    /// The selected item's key; an empty text when there is none.
    Value GetValue() const;
    Value getSelectedItem() const { return GetValue(); }
    QString GetSelText() const;
    /// Whether an item has the key; the selection stays.
    bool SetValue(const Value& key) const { return find(key) != 0; }
    /// The key if an item has it or the list is empty; otherwise shows the message and gives the selected
    /// key.
    Value SetValidValue(const Value& key, const QString& message = {}) const;

    void setShowCodes(bool shown) { m_showCodes = shown; }
    QString ValAndDesc(const QString& code, const QString& description) const;

    /// Takes the selected key, or else the first, as the old value.
    void clearChanges();
    /// Whether the user has chosen a key other than the old value since then.
    bool isChanged() const { return m_changed; }

signals:
    /// The user changed the selection.
    void chosen(const talmira::Value& key);

protected:
    QString dragText() const override;
    int numberOf(const QTreeWidgetItem* item) const override;

private:
    struct Item;

    Item* at(int position) const;
    int selectedPosition() const;
    int sortedIndexFor(const Item& item) const;
    void noticeSelection();

    std::optional<int> m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    Value m_oldValue;
    bool m_changed = false;
    bool m_byProgram = false;
    bool m_showIcons = false;
    bool m_showCodes = false;
    bool m_hasColumns = false;
};

} // namespace talmira
