#pragma once

#include <QHash>

#include "forms/rules/field.h"
#include "forms/rules/mode.h"

#include <deque>
#include <map>

namespace talmira {

/// An ordered list of fields over rows of values: one row for a form, many for a grid. It knows no widgets.
///
/// Validation is a mark, "validated up to here". Moving forward validates every field crossed; moving back
/// validates nothing and lowers the mark. A rule that refuses throws, and leaves the cursor at its field.
class Form {
public:
    /// One thing on the screen, in reading order.
    struct Item {
        enum class Kind { Field, Heading, Question, Note, NextColumn, Page, EndOfPages, Level };
        Kind kind;
        int field = -1;
        QString title = {};
        Form* level = nullptr;
    };

    Form() = default;
    Form(const Form&) = delete;
    virtual ~Form() = default;

    // Declaration. Fields are visited and validated in the order declared.

    Field& field(const QString& label, const Term& term);
    /// A read-only value on the line of the field before it, such as the name beside a code.
    Field& echo(const Term& term) { return field({}, term).readOnly().beside(); }
    void heading(const QString& title) { m_items.push_back({.kind = Item::Kind::Heading, .title = title}); }
    /// A caller's question above the fields: wrapped at 60 characters a line, each line 20 pixels high, so
    /// that what follows moves down by 20 pixels for each line beyond the first.
    void question(const QString& text) { m_items.push_back({.kind = Item::Kind::Question, .title = text}); }
    /// A line of plain text under the fields, such as the formula that they make up.
    void note(const QString& text) { m_items.push_back({.kind = Item::Kind::Note, .title = text}); }
    void nextColumn() { m_items.push_back({.kind = Item::Kind::NextColumn}); }
    /// What follows stands on a tab page, up to the next page or `endPages`.
    void page(const QString& title) { m_items.push_back({.kind = Item::Kind::Page, .title = title}); }
    void endPages() { m_items.push_back({.kind = Item::Kind::EndOfPages}); }

    // The values of the current row. Any column or variable can be held, with or without a field.

    template <typename T>
    T operator[](const Expression<T>& term) const
    {
        return value(term).template to<T>();
    }
    template <typename T>
    void set(const Expression<T>& term, const Operand<T>& value)
    {
        setValue(term, Value(value));
    }
    Value value(const Term& term) const;
    void setValue(const Term& term, const Value& value);
    const Row& values() const { return m_rows.empty() ? m_noRow : m_rows[m_row]; }

    Mode mode() const { return m_mode; }
    /// The user has changed something that is not stored yet.
    bool isChanged() const { return m_changed; }
    /// Whether the cursor is in the field of this term.
    bool isAt(const Term& term) const { return m_field >= 0 && m_fields[m_field].term().is(term); }

    // What the flows and the widgets use.

    const std::vector<Item>& items() const { return m_items; }
    const std::deque<Field>& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    int indexOf(const Term& term) const;
    int currentField() const { return m_field; }
    bool isVisible(int field) const;
    virtual bool isEnterable(int field) const;
    /// Passed over by the cursor for now, though it shows its value as usual and is still validated.
    bool isSkipped(int field) const;
    /// The first enterable field from `start` in steps of 1 or -1; -1 when there is none.
    int enterableFrom(int start, int direction) const;
    /// The tab page that a field stands on, counted from 0; -1 for one outside the pages.
    int pageOf(int field) const;

    virtual bool isGrid() const { return false; }
    const std::vector<Row>& rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_row; }
    /// What a cell shows; for the current row also a text that was typed and cannot be read.
    virtual QString text(int row, int field) const;
    /// Grows whenever the cursor arrives somewhere, even where it already was.
    int visits() const { return m_visits; }

    /// The user has typed in the current field; `text` is all that it holds.
    void type(const QString& text);
    void pick(const Value& value);
    void prompt();

    void moveTo(int field);
    /// To the next enterable field. False when there is none, with every field validated.
    bool advance();
    bool retreat();
    void validateRest() { validateUpTo(fieldCount()); }
    /// Puts the cursor in the first enterable field, with nothing validated.
    void rewind();
    /// Takes in the row that a field's look-up names. False when there is none.
    bool lookUp(const Field& field);

protected:
    /// Before a change by the user takes effect. It may refuse it.
    virtual void beginChange() {}
    virtual void validate(int field);
    void validateUpTo(int end);
    void applyDefaults();
    void lookUpAll();
    /// As `lookUpAll`, but a look-up whose code is the one in `shown` takes what it found there, unread.
    void lookUpAllAsShown(const Row& shown);
    /// Reads at once the rows that the look-ups of these stored rows name, so that loading them sends one
    /// statement for each look-up rather than one for each row; `forgetLookUps` ends it.
    void lookUpAhead(const std::vector<Row>& rows);
    void forgetLookUps() { m_lookedUp.clear(); }

    Row& editableValues() { return m_rows.empty() ? m_noRow : m_rows[m_row]; }
    /// Takes in other values. What the user had changed stays marked as changed until `forgetChanges`.
    void replaceValues(Row values);
    /// Nothing that the user changed is pending any more: it has been stored, or the user agreed to lose it.
    void forgetChanges() { m_changed = false; }
    void setCurrentRow(int row);
    void placeCursor(int field);
    /// The field of this term holds a text typed that is no value yet.
    bool holdsUnreadable(const Term& term) const { return m_unreadable.contains(indexOf(term)); }

    std::vector<Item> m_items;
    std::vector<Row> m_rows{Row()};
    Mode m_mode = Mode::Update;
    bool m_changed = false;
    int m_validated = 0;

private:
    void noteChange(const Value& before);
    /// A text that is no value is told on leaving its field backwards too, where the field has its own
    /// refusal for it.
    void leaveBackwards();
    /// The cursor goes from this field to another.
    void leave(int field);
    bool isOpenToInput(int field) const;

    std::deque<Field> m_fields;
    Row m_noRow;
    std::map<int, QString> m_unreadable;
    /// By table and key, the rows that `lookUpAhead` found.
    QHash<QString, Row> m_lookedUp;
    int m_row = 0;
    int m_field = -1;
    /// The field that the cursor has been in since these values were taken in; -1 for none yet.
    int m_entered = -1;
    int m_visits = 0;
};

} // namespace talmira
