#include "forms/rules/record_form.h"

#include "forms/rules/conversation.h"

#include <memory>

namespace talmira {

Grid& RecordForm::grid(const Table& table)
{
    adoptInner(std::make_unique<Grid>(table, this));
    return static_cast<Grid&>(*inner());
}

RecordForm& RecordForm::level(const Table& table)
{
    adoptInner(std::make_unique<RecordForm>(table, this));
    return static_cast<RecordForm&>(*inner());
}

void RecordForm::forOneRecord()
{
    m_keyIsFixed = true;
    m_sequel = {Then::Close, Then::Close, Then::Close};
}

void RecordForm::fixMode(Mode mode)
{
    m_fixedMode = mode;
    m_keyIsFixed = mode != Mode::Insert;
    m_viewOnly = mode == Mode::Display;
    m_opening = mode == Mode::Insert ? Opening::New : m_viewOnly ? Opening::AtOrAfter : Opening::Exact;
    m_sequel = {.insert = Then::Clear, .update = Then::Close, .erase = Then::Close};
}

void RecordForm::numberedBy(std::function<Value()> number)
{
    m_isNumbered = true;
    beforeWrite([this, number] {
        if (mode() != Mode::Insert || !key().back().isEmpty())
            return;
        const Term& last = table().keys().back();
        setValue(last, rewritten() ? numberAgain(number, rewritten()->value(last)) : number());
    });
}

Value numberAgain(const std::function<Value()>& number, const Value& first)
{
    // The counter was given back with the write that the link took, so it gives the same number again and
    // stays in step with the rows; past it, another station was given that number meanwhile, and stored it.
    Value drawn = number();
    for (int tries = 1; !first.isEmpty() && drawn.toInteger() < first.toInteger() && tries < 1000; ++tries)
        drawn = number();
    return drawn;
}

void RecordForm::numberedAtWrite(std::function<Value()> number, Hook drawn)
{
    auto isDrawn = std::make_shared<bool>(false);
    const auto draw = [this, number, drawn] {
        setValue(table().keys().back(), number());
        if (drawn)
            drawn();
    };
    m_isNumbered = true;
    beforeWrite([isDrawn, draw, drawn, this] {
        *isDrawn = mode() == Mode::Insert && key().back().isEmpty();
        if (!*isDrawn)
            return;
        // Written again, the record keeps the number that it was first written with, unless another station
        // stored that number since.
        if (const Row* first = rewritten(); first && !first->value(table().keys().back()).isEmpty()) {
            setValue(table().keys().back(), first->value(table().keys().back()));
            if (drawn)
                drawn();
        } else {
            draw();
        }
    });
    m_drawKeyAgain = [isDrawn, draw] {
        if (*isDrawn)
            draw();
        return *isDrawn;
    };
}

bool RecordForm::isEnterable(int field) const
{
    if (fields()[field].traits().isKey && (m_keyIsFixed || m_viewOnly))
        return !m_keyIsFixed;
    return Level::isEnterable(field);
}

void RecordForm::setKey(const Key& key)
{
    for (size_t place = 0; place < key.size(); ++place)
        setValue(table().keys().at(place), key[place]);
}

std::optional<Row> RecordForm::findRecord(const Key& key) const
{
    const bool isWhole = key.size() == table().keys().size();
    return !isWhole || (m_isNumbered && key.back().isEmpty()) ? std::nullopt : find(table(), key);
}

void RecordForm::present(const std::optional<Row>& stored, const Key& key, bool withInner)
{
    const std::vector<Value> shown = values().valuesOf(table().columns());
    if (stored)
        load(*stored);
    else
        clear(key);
    // What was typed is no longer on the screen, and no question may speak of it.
    forgetChanges();
    m_onlyShown = m_readsAgain && values().valuesOf(table().columns()) != shown;
    m_shownKey = this->key();
    m_keepsEdits = m_readsAgain = m_asksOnReading = m_goneElsewhere = m_keepsTypedForAnotherKey = false;
    if (inner() && withInner)
        inner()->reload();
}

void RecordForm::showRecord(const Key& key)
{
    present(findRecord(key), key);
}

void RecordForm::open(const Key& key)
{
    setKey(key);
    // A record confirmed as it opens is written first; the cursor then goes in, which reads the levels
    // inside.
    const bool withInner = !m_confirmsOnOpening;
    if (m_opening == Opening::New)
        present({}, m_fixedMode ? m_newKey : key, withInner);
    else
        present(m_opening == Opening::AtOrAfter ? firstAtOrAfter() : findRecord(this->key()), key, withInner);
    refuseIf(!m_asRead && m_keyIsFixed && (m_fixedMode == Mode::Update || m_fixedMode == Mode::Delete),
             recordNotFound);
    // A new record whose key the caller gave, and that is stored already, is refused as the screen opens.
    refuseIf(m_keyIsFixed && m_fixedMode == Mode::Insert && findRecord(this->key()).has_value(),
             "Ya existe el registro");
    if (m_fixedMode == Mode::Update)
        m_mode = Mode::Update;
    if (m_keyIsFixed && m_fixedMode != Mode::Delete)
        validateUpTo(lastKeyField() + 1);
    placeCursor(enterableFrom(0, 1));
}

void RecordForm::reload()
{
    present(outerIsStored() ? rowsInKeyOrder().first() : std::nullopt, outerKey());
    rewind();
}

void RecordForm::abandon()
{
    showRecord(m_asRead ? keyOf(table(), *m_asRead) : outerKey());
    forgetChanges();
}

bool RecordForm::mayDiscard()
{
    if (mode() == Mode::Delete)
        return true;
    if (isChanged() && !ask("Descarta modificaciones (S/N)")) {
        m_keepsEdits = true;
        return false;
    }
    forgetChanges();
    return true;
}

bool RecordForm::passBackOverKey()
{
    if (m_fixedMode != Mode::Update || !m_asRead || fieldCount() == 0)
        return false;
    if (mayDiscard()) {
        showRecord(key());
        m_validated = 0;
        validateUpTo(lastKeyField() + 1); // as though the key had been left, with its own rules
    }
    placeCursor(enterableFrom(fieldCount() - 1, -1));
    return true;
}

void RecordForm::validate(int field)
{
    if (field == lastKeyField()) {
        readKey();
        // Read again after another station's work, the record shows what the user did not confirm: the
        // fields after the key wait until the user has seen it, so that none of their rules speaks first.
        refuseIf(m_onlyShown, QString());
    }
    Level::validate(field);
}

void RecordForm::readKey()
{
    const Key typed = key();
    const bool isShown = typed == m_shownKey;
    const bool isSame = isShown && !m_readsAgain;
    // After "Ya existe el registro" the user may give the new record another key: what was typed is its.
    if (std::exchange(m_keepsTypedForAnotherKey, false) && !isShown && mode() == Mode::Insert && !m_asRead
        && !findRecord(typed)) {
        m_readsAgain = m_asksOnReading = false;
        m_shownKey = typed;
        lookUpAll();
        return;
    }
    if (isSame && m_keyIsFixed) {
        m_mode = m_asRead && m_fixedMode != Mode::Insert ? Mode::Update : Mode::Insert;
        return;
    }
    // No was the last word: the values as read stay those of the first reading, so that the write still
    // notices another station's change.
    if (isSame && m_keepsEdits && isChanged() && mode() != Mode::Delete)
        return;

    const auto stored = findRecord(typed);
    if (m_fixedMode == Mode::Insert) {
        // The key that another station stored first, after the refusal that told it: its record is shown,
        // and this confirm ends there.
        if (m_readsAgain && !m_asksOnReading && isShown && stored && !m_asRead)
            return present(stored, typed);
        // A record that a move or a choice showed is only looked at: the caller asked for a new one.
        if (!isSame || m_asRead || stored)
            present({}, typed);
        refuseIf(stored.has_value(), "Ya existe el registro");
    } else if (!stored) {
        if (m_readsAgain && m_asRead) {
            // Removed elsewhere since it was read: shown blank, and stored again only once something is typed
            // in it. Kept typing is told; what no longer counted as typed was told by the refusal. Where the
            // caller asked for that record to be changed, nothing is left to store, and that is what is told.
            const bool tells = m_asksOnReading;
            showGone(typed);
            refuseIf(m_fixedMode == Mode::Update, recordNotFound);
            if (tells)
                refuseAsModified();
            return;
        }
        refuseIf(m_fixedMode == Mode::Update, recordNotFound);
        if (!isSame || (m_asRead && (!isChanged() || mode() == Mode::Delete)))
            present({}, typed);
    } else if (mayDiscard()) {
        present(stored, typed);
    } else if (!isShown) {
        setKey(*m_shownKey);
        lookUpAll();
        refuse();
    } else {
        // The user keeps what was typed, over the record as just read. A change stored elsewhere since the
        // record was read is told, unless a refused write told it already and it lies only under what was
        // typed: either way, what the next confirm writes is on the screen.
        const bool told = m_readsAgain && m_asksOnReading;
        m_readsAgain = m_asksOnReading = false;
        const std::vector<Value> shown = values().valuesOf(table().columns());
        if (mode() == Mode::Update && keepTypedOver(*stored)) {
            lookUpAll();
            if (!told || values().valuesOf(table().columns()) != shown)
                refuseAsModified();
        }
    }
}

bool RecordForm::keepTypedOver(const Row& stored)
{
    if (!m_asRead)
        return false;
    bool changedElsewhere = false;
    for (const Term& column : table().columns()) {
        const Value now = stored.value(column), before = m_asRead->value(column);
        if (column.isKey() || now == before)
            continue;
        changedElsewhere = true;
        if (value(column) == before && !holdsUnreadable(column))
            setValue(column, now);
    }
    m_asRead = stored;
    return changedElsewhere;
}

Condition RecordForm::keyIsBeyond(const char* sign) const
{
    const auto& columns = table().keys();
    Condition beyond = compare(columns.back(), sign, value(columns.back()));
    for (auto column = columns.rbegin() + 1; column != columns.rend(); ++column)
        beyond = compare(*column, sign, value(*column)) || (compare(*column, "=", value(*column)) && beyond);
    return beyond;
}

std::optional<Row> RecordForm::firstAtOrAfter() const
{
    Query query = rowsInKeyOrder().fastFirstRows();
    if (!m_boundsSeparately)
        return query.where(hasKey(table(), key()) || keyIsBeyond(">")).first();
    for (const Term& column : table().keys())
        query.where(compare(column, ">=", value(column)));
    return query.first();
}

bool RecordForm::readAgainUnlessKept()
{
    if (!mayDiscard())
        return false;
    showRecord(key());
    rewind();
    return true;
}

void RecordForm::copyOnMove(Move move)
{
    if (!readAgainUnlessKept() && !mayDiscard())
        return;
    std::optional<Row> found;
    if (move == Move::Previous) {
        found = m_lastCopied;
    } else {
        Query query = rowsInKeyOrder(move == Move::Last).fastFirstRows();
        if (move == Move::Next)
            query.where(keyIsBeyond(">"));
        m_lastCopied = found = query.first();
    }
    if (!found)
        return;
    const Key kept = key();
    Row values = *found;
    for (size_t place = 0; place < kept.size(); ++place)
        values.setValue(table().keys().at(place), kept[place]);
    takeValues(std::move(values));
    rewind();
}

void RecordForm::move(Move move)
{
    rewind();
    if (m_copiesOnMove)
        return copyOnMove(move);
    if (m_readsAgainOnMove) {
        if (move == Move::Next || (move == Move::Previous && !m_foundOnReadingAgain) || !mayDiscard())
            return;
        m_foundOnReadingAgain = findRecord(key()).has_value();
        if (m_foundOnReadingAgain)
            showRecord(key());
        return rewind();
    }
    const bool discards = isChanged() && mode() != Mode::Delete;
    if (!m_moves || !mayDiscard())
        return;
    Query query = rowsInKeyOrder(move == Move::Previous || move == Move::Last).fastFirstRows();
    if (move == Move::Previous || move == Move::Next)
        query.where(keyIsBeyond(move == Move::Next ? ">" : "<"));
    if (const auto found = query.first(); found && m_fixedMode == Mode::Insert)
        present({}, keyOf(table(), *found)); // only the key stays, which the insert will then refuse
    else if (found)
        present(found, {});
    else if (discards && m_shownKey) // the user has agreed to lose it
        showRecord(*m_shownKey);
    rewind();
}

void RecordForm::choose()
{
    if (m_copiesOnMove) {
        readAgainUnlessKept();
        return rewind();
    }
    if (m_chooser) {
        m_chooser();
        showAtOrAfter();
    }
    rewind();
    // The record chosen is shown whole, but the screen goes back to the caller's mode as the cursor lands.
    if (m_fixedMode == Mode::Insert)
        m_mode = Mode::Insert;
}

void RecordForm::showAtOrAfter()
{
    if (const auto found = firstAtOrAfter())
        present(found, {});
    else if (m_keyIsFixed || m_viewOnly)
        setKey(*m_shownKey);
}

bool RecordForm::eraseRecord(bool andCommit)
{
    rewind();
    if (m_fixedMode && m_fixedMode != Mode::Delete)
        return false;
    if (m_refusedDeleteShowsStored && !m_neverDeleted.isEmpty()) {
        present(findRecord(key()), key());
        forgetChanges();
        rewind();
        refuseIf(m_asRead.has_value(), m_neverDeleted);
        return false;
    }
    // The key in the field is the one that the user means: where no record has it, the one shown is not what
    // the user asked to delete, and that is told.
    if (m_asRead && key() != m_shownKey) {
        if (!findRecord(key()))
            refuseAsModified();
        readKey();
    }
    if (m_asRead && !m_neverDeleted.isEmpty() && !m_keyIsFixed)
        m_mode = Mode::Delete; // until the key is left again, which brings the stored record back
    // A delete reads the record again too: found where it goes on, and gone once it is done.
    m_foundOnReadingAgain = m_asRead.has_value();
    const bool erased = erase(andCommit);
    if (erased)
        m_foundOnReadingAgain = false;
    return erased;
}

Then RecordForm::thenAfter(Mode done) const
{
    return done == Mode::Insert ? m_sequel.insert : done == Mode::Update ? m_sequel.update : m_sequel.erase;
}

void RecordForm::follow(Then then)
{
    const Key blank = outer() ? outerKey() : m_newKey;
    if (then == Then::Clear && m_clearReadsItsKey) {
        present({}, blank);
        showRecord(key());
    } else if (then == Then::Clear)
        present({}, blank);
    else if (then == Then::ShowNext)
        present(firstAtOrAfter(), blank);
    else
        showRecord(key());
    forgetChanges();
    rewind();
}

void RecordForm::meetConflict(Mode mode, Conflict conflict)
{
    m_keepsEdits = false; // the next pass over the key reads the record again
    const AfterConflict::Then then = afterConflict().after(conflict);
    m_keepsTypedForAnotherKey = conflict == Conflict::KeyTaken && mode == Mode::Insert
                                && (then == AfterConflict::ReadAgain || then == AfterConflict::AskToDiscard);
    switch (then) {
    case AfterConflict::TryAgain:
    case AfterConflict::Close:
        return;
    case AfterConflict::ShowStored:
        // A new record whose key nothing stored holds now, such as one whose drawn number was given back,
        // keeps what was typed: there is nothing to show in its place.
        if (mode != Mode::Insert || findRecord(key()))
            showStored();
        return;
    case AfterConflict::AskToDiscard:
        m_readsAgain = m_asksOnReading = true;
        m_validated = 0;
        return;
    case AfterConflict::ReadAgain:
        forgetChanges();
        m_readsAgain = true;
        m_validated = 0;
        return;
    }
}

void RecordForm::showStored()
{
    const int refused = currentField();
    if (const auto stored = findRecord(key()))
        present(stored, key());
    else
        showGone(key());
    forgetChanges();
    // The cursor stays where the refusal left it, on the page in front, so that what took the place of the
    // typing is seen; the fields after the key are validated again from the first.
    const int afterKey = lastKeyField() + 1;
    const int from =
        refused >= afterKey && isEnterable(refused) ? refused : std::min(afterKey, fieldCount() - 1);
    if (const int next = enterableFrom(from, 1); next >= afterKey) {
        placeCursor(next);
        m_validated = afterKey;
    } else {
        rewind();
    }
}

void RecordForm::showGone(const Key& key)
{
    present({}, key);
    // The caller's mode holds: a record to change that is gone leaves nothing to write.
    if (m_fixedMode == Mode::Update)
        m_mode = Mode::Update;
    m_goneElsewhere = true;
}

} // namespace talmira
