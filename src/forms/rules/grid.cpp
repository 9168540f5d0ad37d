/*
 * Shows the stored rows under an outer key with a blank row at the end, and lets one of them be
 * changed at a time. The first keystroke in a row enters `beginChange`, which reads the row again
 * or sets up a new one and turns `m_editing` on. Validation then watches the last key field, where
 * a typed key may move the work to another row. `confirmRow` writes the row through the level's
 * `write`, while `abandon` puts back `m_beforeChange`. Both end in `arriveAt`, which turns editing
 * off and works out the mode and the row as read again.
 */
#include "forms/rules/grid.h"

#include <QScopeGuard>

namespace talmira {

Grid::Grid(const Table& table, Level* outer)
    : Level(table, outer), m_commits(outer ? Commits::WithOuter : Commits::EachRow)
{
}

bool Grid::commitsWhatItWrote()
{
    if (!isUncommitted())
        return false;
    // The list of pending writes is shared by the whole chain of levels, so its last entry may
    // belong to another level. For `NewRows` it has to be an insert made by this grid.
    const std::vector<Done>& all = done();
    const bool wroteNewRow = !all.empty() && all.back().level == this && all.back().mode == Mode::Insert;
    return m_commits == Commits::EachRow || (m_commits == Commits::NewRows && wroteNewRow);
}

void Grid::numberRows()
{
    m_numbered = true;
    // The number shown is a proposal: another station may store it first, and the row then takes the next,
    // unless it is to keep offering a taken one.
    m_drawKeyAgain = [this] {
        if (m_keepsTakenNumber)
            return false;
        setValue(table().keys().back(), nextNumber());
        return true;
    };
}

void Grid::numberRows(const Term& counter, Counter meaning)
{
    numberRows();
    m_counter = counter;
    // With 7 as the last number given, a counter that holds the next number stands at 8, a lead of
    // 1; one that holds the last stands at 7, a lead of 0.
    m_counterLead = meaning == Counter::HoldsNextNumber ? 1 : 0;
    afterWrite([this] { advanceCounter(); });
}

qint64 Grid::nextNumber() const
{
    const Term& number = table().keys().back();
    qint64 last =
        from(table()).where(hasKey(table(), outerKey())).value(maximumOf(Expression<qint64>(number)));
    // If the highest stored row is 5 and the counter says that 9 is next, with a lead of 1, `last`
    // becomes 8 and the new row gets 9. Numbers of deleted rows are thus not given again.
    if (const auto header = m_counter ? find(outer()->table(), outerKey()) : std::nullopt)
        last = std::max(last, header->value(*m_counter).toInteger() - m_counterLead);
    // In a column of two digits, 99 is the last number that fits: the next would be 100, and the
    // refusal names 99.
    refuseIf(!number.mask().fits(last + 1), QString("No se pueden ingresar más de %1 líneas.").arg(last));
    return last + 1;
}

void Grid::advanceCounter()
{
    qint64 counter = key().back().toInteger() + m_counterLead;
    if (!m_counter->mask().fits(counter))
        --counter; // the last line there can be; the stored row itself now keeps its number from being given
    // This runs after updates of a row too. The "<" keeps the counter where it is when an older
    // row is written, so it does not go back.
    update(outer()->table(), {{Expression<qint64>(*m_counter), counter}},
           hasKey(outer()->table(), outerKey()) && compare(*m_counter, "<", counter));
}

QString Grid::text(int row, int field) const
{
    // The blank row already holds the outer key, which must not show until typing has begun there.
    return isBlankRow(row) && !(row == currentRow() && m_editing) ? QString() : Level::text(row, field);
}

void Grid::reload()
{
    const int previousRow = currentRow();
    const auto stored = outerIsStored() || m_listsWithoutOwner ? rowsInKeyOrder().all() : std::vector<Row>();
    // The cursor's old row number means something only while the same outer record is listed;
    // under another one the grid starts at row 0.
    const bool sameRecord = std::exchange(m_listedFor, outerKey()) == outerKey();
    m_editing = false;
    m_rows.clear();
    lookUpAhead(stored);
    // A hook or look-up that throws halfway must not leave rows read ahead behind, to be taken for
    // current ones later.
    const auto forget = qScopeGuard([this] { forgetLookUps(); });
    for (const Row& row : stored) {
        m_rows.emplace_back();
        // `load` fills the current row, so each new row is made current before it is loaded.
        setCurrentRow(rowCount() - 1);
        load(row);
    }
    if (!isViewOnly())
        appendBlankRow();
    arriveAt(sameRecord ? previousRow : 0);
}

void Grid::holdRowOf(const Key& key)
{
    int row = rowCount() - 1;
    // The loop stops at row 0 without comparing it, so the key is compared once more below. Where
    // no row has it, the last row is taken.
    while (row > 0 && keyOf(table(), m_rows[row]) != key)
        --row;
    setCurrentRow(row >= 0 && keyOf(table(), m_rows[row]) == key ? row : rowCount() - 1);
}

std::optional<Grid::Typing> Grid::typing() const
{
    if (!m_editing)
        return std::nullopt;
    return Typing{isOnBlankRow(), values(),  m_beforeChange, m_asRead,
                  m_mode,         m_changed, m_editedKey,    currentField()};
}

void Grid::resume(const Typing& typing)
{
    if (typing.onBlankRow)
        setCurrentRow(rowCount() - 1);
    else
        holdRowOf(keyOf(table(), typing.values));
    // The state is put back piece by piece, since `arriveAt` would end the editing that is being
    // resumed.
    editableValues() = typing.values;
    m_asRead = typing.asRead;
    m_mode = typing.mode;
    m_changed = typing.changed;
    m_editing = true;
    m_beforeChange = typing.beforeChange;
    m_editedKey = typing.editedKey;
    placeCursor(typing.field);
}

void Grid::appendBlankRow()
{
    Row& blank = m_rows.emplace_back(table());
    const Key prefix = outerKey();
    // Under an outer key of 4 and 12, the first two key columns get 4 and 12, and the rest of the
    // key stays empty.
    for (size_t place = 0; place < prefix.size(); ++place)
        blank.setValue(table().keys()[place], prefix[place]);
}

// Ends any editing without restoring values; a caller that wants the old ones back calls `abandon`
// first. A stored row counts as read with the values that it shows.
void Grid::arriveAt(int row)
{
    setCurrentRow(row);
    m_editing = m_changed = m_readsAgain = false;
    m_editedKey.reset();
    m_reachedByTypedKey = false;
    const bool isStored = rowCount() > 0 && !isOnBlankRow();
    m_asRead = isStored ? std::optional(values()) : std::nullopt;
    m_mode = isViewOnly() ? Mode::Display : isStored ? Mode::Update : Mode::Insert;
}

void Grid::abandon()
{
    if (m_editing)
        replaceValues(m_beforeChange);
    arriveAt(currentRow());
}

void Grid::beginChange()
{
    if (m_editing)
        return;
    const int cursor = currentField();
    m_beforeChange = values();
    m_editing = true;
    // If reading the row, setting up a new one or the hook throws, the row goes back to rest, and
    // the next keystroke starts over.
    auto undo = qScopeGuard([this] { abandon(); });
    if (isOnBlankRow())
        startNewRow(outerKey());
    else
        readRowAgain();
    if (m_onFirstChange)
        m_onFirstChange();
    undo.dismiss();

    const int editedRow = currentRow();
    // Until now `validate` returned at once because nothing was being edited, so fields that the
    // cursor crossed were marked without a check. They are validated here, before the keystroke is
    // applied.
    m_validated = 0;
    validateUpTo(cursor);
    if (currentRow() != editedRow)
        refuse(); // the key led to another stored row, for which the keystroke was not meant
}

void Grid::readRowAgain()
{
    if (const auto stored = find(table(), key())) {
        const Row shown = values();
        load(*stored);
        // The values to go back to are now the ones just read. When the refusal below makes
        // `beginChange` abandon the row, it therefore keeps showing what is stored.
        m_beforeChange = values();
        m_editedKey = key();
        // A keystroke is never applied to values that the user did not see.
        const auto differs = [&](const Term& column) {
            return isKept(column) && value(column) != shown.value(column);
        };
        if (std::ranges::any_of(table().columns(), differs))
            refuseAsModified();
    } else {
        // The row has been deleted meanwhile. The change goes on as a new row under the same key,
        // or under a new number where rows are numbered.
        startNewRow(m_numbered ? outerKey() : key());
    }
}

void Grid::startNewRow(const Key& newKey)
{
    const Key wanted = newKey;
    // A stored row being left gets its values back before the cursor goes to the blank one.
    abandon();
    arriveAt(rowCount() - 1);
    m_beforeChange = values();
    m_editing = true;
    clear(wanted);
    // The number comes after `clear`, which replaces all the values of the row.
    if (m_numbered)
        setValue(table().keys().back(), nextNumber());
    // An incomplete key leaves this empty, which differs from whatever `key()` gives, so that
    // passing the last key field looks the typed key up.
    m_editedKey = wanted.size() == table().keys().size() || m_numbered ? std::optional(key()) : std::nullopt;
}

void Grid::validate(int field)
{
    if (!m_editing)
        return;
    if (!m_numbered && field == lastKeyField() && m_editedKey != key())
        followTypedKey();
    // Following the key may have arrived at another row, which ends the editing; there is then
    // nothing typed to validate.
    if (m_editing)
        Level::validate(field);
}

void Grid::followTypedKey()
{
    const Key typed = key();
    // The search covers the listed rows. A row that another station has stored since is met later,
    // when the insert finds its key taken.
    for (int row = 0; row < rowCount(); ++row) {
        if (row != currentRow() && !isBlankRow(row) && keyOf(table(), m_rows[row]) == typed) {
            abandon();
            arriveAt(row);
            m_reachedByTypedKey = true;
            return;
        }
    }
    if (isOnBlankRow()) {
        m_editedKey = typed;
        return;
    }
    // A new key typed over a stored row starts a new row; the stored row keeps its values.
    const Row shown = values();
    // Both copies are taken first because `startNewRow` replaces the values and `m_beforeChange`.
    // If a row showed 2 and 10 and the 2 was changed to 3, the new row takes the 3, and its own
    // value in place of the 10.
    const Row before = m_beforeChange;
    startNewRow(typed);
    if (!m_carriesTypedCells)
        return;
    for (const Field& field : fields()) {
        const Term& term = field.term();
        if (!field.traits().isKey && shown.has(term)
            && (!before.has(term) || shown.value(term) != before.value(term)))
            setValue(term, shown.value(term));
    }
}

void Grid::goTo(int row, int field)
{
    row = std::clamp(row, 0, std::max(rowCount() - 1, 0));
    if (row != currentRow()) {
        // A stored row without a keystroke has no `m_editedKey`, so it is left without a write. So
        // is one whose key was typed over and not yet followed.
        const bool keepsChange = isOnBlankRow()
                                     ? m_writesNewRowOnLeaving
                                     : m_editedKey == key() && !(m_reachedByTypedKey && m_dropsReachedRows);
        if (keepsChange)
            confirmRow();
        abandon();
        arriveAt(row);
    }
    moveTo(std::max(field, 0));
}

void Grid::confirmRow()
{
    if (std::exchange(m_readsAgain, false) && m_editing) {
        // The rows as stored, with the cursor on the one of the key refused, or on the blank row where none
        // holds it now. What was typed since the conflict was told goes with a word too.
        const Key refused = key();
        const bool typedSince = values().valuesOf(table().columns()) != m_shownAtConflict;
        reload();
        holdRowOf(refused);
        arriveAt(currentRow());
        rewind();
        if (typedSince)
            refuseAsModified();
        return;
    }
    // This may follow a typed key to another row and end the editing, hence the test after it.
    validateRest();
    if (m_editing) {
        const bool isNew = isOnBlankRow();
        try {
            write(false); // the flow commits it, as it commits every write
        } catch (const Refusal&) {
            // `write` clears `m_conflict` at its start, so it is set here only when this write met
            // another station's change, lock or key. Other refusals leave the row as typed.
            const auto then = m_conflict ? std::optional(afterConflict().after(*m_conflict)) : std::nullopt;
            m_readsAgain = then == AfterConflict::ReadAgain;
            m_shownAtConflict = values().valuesOf(table().columns());
            if (then == AfterConflict::ShowStored) {
                reload();
                throw;
            }
            // `write` has put the typed values back, and the refused number with them, so a fresh
            // one is drawn for the next try.
            if (isNew && m_numbered && !m_keepsTakenNumber) // another station may have taken the number
                setValue(table().keys().back(), nextNumber());
            placeCursor(currentField());
            throw;
        }
        // What ran after the write may have reloaded the grid, and with it the new row.
        if (isNew && m_editing)
            appendBlankRow();
        // After a new row the cursor goes on to the blank row just added; after a changed one it
        // stays.
        arriveAt(isNew ? rowCount() - 1 : currentRow());
    }
    rewind();
}

void Grid::eraseRow()
{
    if (isOnBlankRow() || isViewOnly())
        return;
    // Where deletion is forbidden, `erase` is about to refuse, and what was typed must survive
    // that.
    if (m_neverDeleted.isEmpty())
        abandon();
    if (!erase(false))
        return;
    m_rows.erase(m_rows.begin() + currentRow());
    // Four stored rows and the blank one leave four rows after a deletion. If the last stored one,
    // row 3, was deleted, the cursor goes to row 2 and not to the blank row.
    arriveAt(std::min(currentRow(), rowCount() - 2));
    rewind();
}

} // namespace talmira
