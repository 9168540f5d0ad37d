/*
 * Moves the cursor through a form's fields and runs the rules of those it passes. m_validated is
 * the index of the first field whose rules are still to run: a change or a step back lowers it,
 * and validateUpTo raises it again, or puts the cursor near the field that refused. Text that the
 * mask cannot parse waits in m_unreadable, by field index, until a value is set or the row
 * changes. Look-ups copy another table's row into the form's values, taking it from m_lookedUp
 * when lookUpAhead has fetched it.
 */
#include "forms/rules/form.h"

#include <algorithm>

namespace talmira {

namespace {

bool holds(const Test& test, bool byDefault)
{
    return test ? test() : byDefault;
}

Value valueIn(const Row& row, const Term& term)
{
    return row.has(term) ? row.value(term) : term.mask().emptyValue();
}

} // namespace

QString modeName(Mode mode)
{
    static const QString names[] = {"Insertar", "Modificar", "Eliminar", "Visualizar"};
    return names[int(mode)];
}

Field& Form::field(const QString& label, const Term& term)
{
    // Pushed before the field is added, so fieldCount() is still the index that the new field will
    // get.
    m_items.push_back({.kind = Item::Kind::Field, .field = fieldCount()});
    return m_fields.emplace_back(*this, label, term);
}

Value Form::value(const Term& term) const
{
    return valueIn(values(), term);
}

void Form::setValue(const Term& term, const Value& value)
{
    editableValues().setValue(term, value);
    // A value set by a rule or picker replaces unreadable text. For a column that is no field the
    // index is -1, which is never a key here, so nothing is erased.
    m_unreadable.erase(indexOf(term));
}

int Form::indexOf(const Term& term) const
{
    const auto found =
        std::ranges::find_if(m_fields, [&](const Field& field) { return field.term().is(term); });
    return found == m_fields.end() ? -1 : int(found - m_fields.begin());
}

bool Form::isVisible(int field) const
{
    return holds(m_fields[field].traits().visible, true);
}

bool Form::isEnterable(int field) const
{
    return isOpenToInput(field) && !isSkipped(field);
}

bool Form::isSkipped(int field) const
{
    return isOpenToInput(field) && holds(m_fields[field].traits().skipped, false);
}

bool Form::isOpenToInput(int field) const
{
    const Field::Traits& traits = m_fields[field].traits();
    return m_mode != Mode::Display && !traits.readOnly && isVisible(field) && holds(traits.enabled, true);
}

int Form::enterableFrom(int start, int direction) const
{
    // A start outside the fields gives -1 at once, as when retreat() asks from before the first
    // field.
    for (int field = start; field >= 0 && field < fieldCount(); field += direction) {
        if (isEnterable(field))
            return field;
    }
    return -1;
}

int Form::pageOf(int field) const
{
    // For field 0, a page, field 1, a page, field 2, the end of pages and field 3, the answers are
    // -1, 0, 1 and -1.
    int page = -1;
    for (const Item& item : m_items) {
        if (item.kind == Item::Kind::Page)
            ++page;
        else if (item.kind == Item::Kind::EndOfPages)
            page = -1;
        else if (item.kind == Item::Kind::Field && item.field == field)
            return page;
    }
    return -1;
}

QString Form::text(int row, int field) const
{
    // Unreadable text belongs to the current row alone; the other rows are read from m_rows.
    if (row == m_row && m_unreadable.contains(field))
        return m_unreadable.at(field);
    return m_fields[field].format(valueIn(row == m_row ? values() : m_rows[row], m_fields[field].term()));
}

void Form::type(const QString& text)
{
    const Field& field = m_fields.at(m_field);
    if (const auto typed = field.traits().mask.parse(text))
        return pick(*typed);
    // The value underneath stays what it was. Lowering m_validated makes validate() meet the text
    // before the cursor can move on.
    beginChange();
    m_unreadable[m_field] = text;
    m_changed |= !field.traits().isKey;
    m_validated = std::min(m_validated, m_field);
}

void Form::pick(const Value& picked)
{
    const Term term = m_fields.at(m_field).term();
    beginChange();
    // Read before the value is set, for noteChange to compare. Picking the same value again runs
    // the `picked` hook but not `changed`.
    const Value before = value(term);
    setValue(term, picked);
    noteChange(before);
    if (const Hook& each = m_fields.at(m_field).traits().picked)
        each();
}

void Form::prompt()
{
    if (m_field < 0 || !m_fields[m_field].traits().prompt || !isEnterable(m_field))
        return;
    beginChange();
    const Value before = value(m_fields[m_field].term());
    m_fields[m_field].traits().prompt();
    noteChange(before);
    // So that the name of what was picked shows at once.
    if (m_fields[m_field].traits().lookUp && !m_fields[m_field].traits().looksUpPickedLater)
        lookUp(m_fields[m_field]);
    ++m_visits;
}

void Form::noteChange(const Value& before)
{
    const Field& field = m_fields[m_field];
    // Lowered before the comparison, so that even an unchanged value is validated again. A changed
    // key does not count as a change to the record.
    m_validated = std::min(m_validated, m_field);
    if (value(field.term()) == before)
        return;
    m_changed |= !field.traits().isKey;
    if (field.traits().changed)
        field.traits().changed();
}

void Form::moveTo(int field)
{
    // Comes first because the field's own refusal of unreadable text may throw, and the cursor
    // must then still be where it was.
    if (field < m_field)
        leaveBackwards();
    // A list or box takes what it shows as the cursor leaves it, before the rules of the fields crossed.
    if (field != m_entered)
        leave(m_entered);
    // Runs the rules of the fields before the target, not the target's own. If the target is
    // closed, the cursor goes to the next enterable field, validating those between, or failing
    // that to the last enterable one.
    validateUpTo(field);
    // The rules just run may have closed the field that was aimed at.
    if (field < fieldCount() && isEnterable(field))
        placeCursor(field);
    else if (const int next = enterableFrom(field, 1); next >= 0)
        moveTo(next);
    else
        placeCursor(enterableFrom(fieldCount() - 1, -1));
}

bool Form::advance()
{
    leave(m_entered);
    // One field at a time, since a rule may open or close the next. From field 2 with field 3
    // read-only, the rules of 2 and then of 3 run before the cursor lands on 4.
    for (int next = m_field + 1; next < fieldCount(); ++next) {
        validateUpTo(next);
        if (isEnterable(next)) {
            placeCursor(next);
            return true;
        }
    }
    validateRest();
    return false;
}

bool Form::retreat()
{
    // Going back runs no rules; only unreadable text with a refusal of its own can stop it.
    leaveBackwards();
    const int previous = enterableFrom(m_field - 1, -1);
    if (previous >= 0)
        placeCursor(previous);
    return previous >= 0;
}

void Form::leave(int field)
{
    if (field < 0 || field >= fieldCount() || m_mode == Mode::Display)
        return;
    // A box or list that shows what it holds only when it is among its choices holds what it shows once the
    // cursor has been in it; one that the cursor never entered keeps its stored value, whatever that is. A
    // box shows any value but its checked one unchecked.
    const Field::Traits& traits = m_fields[field].traits();
    if (!traits.takesShownOnLeaving || !isOpenToInput(field))
        return;
    const Term& term = m_fields[field].term();
    const std::vector<Choice> choices = traits.choices();
    if (std::ranges::find(choices, value(term), &Choice::value) != choices.end())
        return;
    const bool showsFirst = traits.firstChoiceForOthers || traits.editor == Field::Editor::CheckBox;
    // A box offering N and S that holds "X" now holds "N"; a plain list holding "X" becomes empty.
    // This bypasses noteChange, so the field's `changed` hook does not run.
    setValue(term, showsFirst && !choices.empty() ? choices.front().value : traits.mask.emptyValue());
}

void Form::leaveBackwards()
{
    if (m_field >= 0 && m_unreadable.contains(m_field) && m_fields[m_field].traits().unreadable)
        m_fields[m_field].traits().unreadable();
}

void Form::rewind()
{
    m_validated = 0;
    placeCursor(enterableFrom(0, 1));
}

void Form::placeCursor(int field)
{
    if (m_entered >= 0 && field != m_entered)
        leave(m_entered);
    m_field = m_entered = field;
    // A field that the cursor returns to must pass again: with 5 validated, landing on 2 makes
    // fields 2 to 4 run again on the way forward. No field (-1) counts as 0.
    m_validated = std::min(m_validated, std::max(field, 0));
    ++m_visits;
}

void Form::validateUpTo(int end)
{
    while (m_mode != Mode::Display && m_validated < end) {
        const int field = m_validated;
        try {
            validate(field);
        } catch (...) {
            // The refusing field may be closed to the cursor, such as a read-only one, so the
            // nearest enterable field at or before it is taken, else the first after it. The
            // exception goes on to the caller, and m_validated does not pass the field.
            const int nearest = enterableFrom(field, -1);
            placeCursor(nearest >= 0 ? nearest : enterableFrom(field, 1));
            throw;
        }
        m_validated = field + 1;
    }
}

void Form::validate(int field)
{
    const Field::Traits& traits = m_fields[field].traits();
    if (!isVisible(field) || !holds(traits.enabled, true))
        return;
    if (m_unreadable.contains(field) && traits.unreadable)
        traits.unreadable();
    // Looked for again, because the hook just run may have set a value, which removes the text. If
    // so, the rules run on that value.
    if (const auto typed = m_unreadable.find(field); typed != m_unreadable.end()) {
        const QString refusal = traits.mask.refusalFor(typed->second);
        refuse(refusal.isEmpty() ? (traits.mask.isDate() ? "Fecha no válida." : "Número no válido.")
                                 : refusal);
    }
    for (const Hook& rule : traits.rules)
        rule();
}

namespace {

QString lookedUpKey(const Table& table, const Key& key)
{
    QString text = table.name();
    // The separator keeps the key parts "1" and "23" apart from "12" and "3".
    for (const Value& value : key)
        text += u'\x1f' + value.display();
    return text;
}

} // namespace

void Form::lookUpAhead(const std::vector<Row>& rows)
{
    m_lookedUp.clear();
    for (const Field& field : m_fields) {
        const auto& lookUp = field.traits().lookUp;
        // Only look-ups by a single column are fetched ahead; the others query one by one in
        // lookUp().
        if (!lookUp || lookUp->key.size() != 1 || lookUp->table->keys().size() != 1)
            continue;
        const Table& table = *lookUp->table;
        const Term column = table.keys().front();
        std::vector<Value> codes;
        QSet<QString> seen;
        for (const Row& row : rows) {
            // Codes gathered before a row without the column are still fetched; the rest are left
            // to lookUp().
            if (!row.has(lookUp->key.front()))
                break;
            const Value code = row.value(lookUp->key.front());
            if (!seen.contains(lookedUpKey(table, {code})) && !code.isEmpty()) {
                seen.insert(lookedUpKey(table, {code}));
                codes.push_back(code);
            }
        }
        // In pieces, for a server takes only so many values in one statement.
        constexpr size_t piece = 500;
        // With 1200 distinct codes this makes three queries, of 500, 500 and 200.
        for (size_t first = 0; first < codes.size(); first += piece) {
            const std::vector<Value> some(codes.begin() + first,
                                          codes.begin() + std::min(codes.size(), first + piece));
            for (const Row& found : from(table).where(isOneOf(column, some)).all())
                m_lookedUp.insert(lookedUpKey(table, {found.value(column)}), found);
        }
        // A code found under another spelling, on a server that compares without case, is looked for again
        // by itself, as is one that is not there.
    }
}

bool Form::lookUp(const Field& field)
{
    const Table* table = field.traits().lookUp->table;
    const std::vector<Term>& terms = field.traits().lookUp->key;
    Key key;
    for (const Term& term : terms)
        key.push_back(value(term));
    std::optional<Row> found;
    // A key missing here may still exist, so it is queried.
    if (const auto ahead = m_lookedUp.constFind(lookedUpKey(*table, key)); ahead != m_lookedUp.constEnd()) {
        found = *ahead;
    } else {
        found = find(*table, key);
    }

    // A filter, or the key itself, may be held under the very columns that it looks up.
    const Value own = value(field.term());
    Row& values = editableValues();
    // When nothing is found, a blank row of the table clears the last one's columns. The field's
    // value and the key were read beforehand and are put back, since the row may hold the same
    // columns.
    values.take(found ? *found : Row(*table)).setValue(field.term(), own);
    for (size_t place = 0; place < terms.size(); ++place)
        values.setValue(terms[place], key[place]);
    return found.has_value();
}

void Form::lookUpAll()
{
    // In the order declared, so a key column filled by one look-up is there for a later one.
    for (const Field& field : m_fields) {
        if (field.traits().lookUp)
            lookUp(field);
    }
}

void Form::lookUpAllAsShown(const Row& shown)
{
    for (const Field& field : m_fields) {
        const auto& lookUp = field.traits().lookUp;
        if (!lookUp)
            continue;
        // The shown row can stand in for a query only if it has every part of the key, with the
        // values that the form holds now.
        const bool sameCode = std::ranges::all_of(lookUp->key, [&](const Term& term) {
            return shown.has(term) && shown.value(term) == value(term);
        });
        std::vector<Term> found;
        for (const Term& term : shown.terms()) {
            if (term.table() == lookUp->table)
                found.push_back(term);
        }
        // A changed code, or a shown row with no column of the table, needs the real look-up.
        if (!sameCode || found.empty()) {
            this->lookUp(field);
            continue;
        }
        const Value own = value(field.term());
        Row& values = editableValues();
        for (const Term& term : found)
            values.setValue(term, shown.value(term));
        values.setValue(field.term(), own);
        for (const Term& term : lookUp->key)
            values.setValue(term, shown.value(term));
    }
}

void Form::applyDefaults()
{
    for (const Field& field : m_fields) {
        // A key that already has a value keeps it; other fields take their default whatever they
        // hold.
        if (field.traits().initial && !(field.traits().isKey && !value(field.term()).isEmpty()))
            setValue(field.term(), field.traits().initial());
    }
}

void Form::replaceValues(Row values)
{
    editableValues() = std::move(values);
    m_unreadable.clear();
    // The cursor has not been in any field of the new values, so leave() must not replace a stored
    // value that is not among the choices.
    m_entered = -1;
}

void Form::setCurrentRow(int row)
{
    // With three rows, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound from
    // falling below 0 when there are no rows, which clamp does not allow.
    m_row = std::clamp(row, 0, std::max(rowCount() - 1, 0));
    m_unreadable.clear();
    m_entered = -1;
    m_validated = 0;
    ++m_visits;
}

} // namespace talmira
