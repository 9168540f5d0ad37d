#pragma once

#include "forms/rules/flow.h"
#include "forms/rules/listing.h"

namespace talmira {

/// A grid over items that a screen keeps itself, in a vector, one row an item. Nothing of it is stored: a
/// value typed in a row goes into its item at once. The cursor stays in one column, and Tab, Enter and a
/// double click take it to the next row.
class ItemRows : public Listing, public Flow {
public:
    /// Shows the items again, of which the first `unchanged` keep the rows that they have, and goes to a row.
    /// When there are more items than the limit, the user is told so once, on first reaching the last row
    /// kept, and again only after they have fitted in the meantime.
    void reload(size_t unchanged, int row);
    void move(Move where);
    /// Tells of the items beyond the limit, once, when the cursor or the grid has reached the last row kept.
    void tellLimitIfDue();
    /// The column in which the cursor stands; the first one by default.
    void keepCursorIn(const Term& column) { m_cursorColumn = indexOf(column); }

    Form& activeForm() override { return *this; }
    void goTo(Form&, int row, int) override;
    void goForward() override { move(Move::Next); }
    void goBack() override { move(Move::Previous); }
    void doubleClick() override { move(Move::Next); }

protected:
    virtual size_t itemCount() const = 0;
    virtual Row rowOf(size_t item) const = 0;

private:
    int m_cursorColumn = 0;
    /// The rows were cut at the limit, and the user has been told so since they last fitted.
    bool m_toldOfLimit = false;
};

template <typename Thing>
class ItemGrid : public ItemRows {
public:
    explicit ItemGrid(std::vector<Thing>& items) : m_items(items) {}

    /// A column of values that each item gives. Declared `readOnly(false)`, what is typed goes back through
    /// `write`.
    Field& column(const QString& label, const Mask& mask, std::function<Value(const Thing&)> read,
                  std::function<void(Thing&, const Value&)> write = {})
    {
        const Term term(
            {.name = label.trimmed().isEmpty() ? QString("col%1").arg(fieldCount()) : label.trimmed(),
             .mask = mask});
        m_readers.emplace_back(term, std::move(read));
        Field& added = field(label, term).readOnly();
        if (write)
            added.onChange([this, term, write] {
                if (Thing* item = current())
                    write(*item, value(term));
            });
        return added;
    }

    /// Null when there is no row.
    Thing* current() { return rowCount() > 0 ? &m_items[currentRow()] : nullptr; }
    const Thing* current() const { return rowCount() > 0 ? &m_items[currentRow()] : nullptr; }

private:
    size_t itemCount() const override { return m_items.size(); }
    Row rowOf(size_t item) const override
    {
        Row row;
        for (const auto& [term, read] : m_readers)
            row.setValue(term, read(m_items[item]));
        return row;
    }

    std::vector<Thing>& m_items;
    std::vector<std::pair<Term, std::function<Value(const Thing&)>>> m_readers;
};

} // namespace talmira
