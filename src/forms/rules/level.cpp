/*
 * Carries one record of a table from reading to writing or deleting, and notices when another
 * station got there first. `load` and `clear` set the values, the mode and `m_asRead`, the row as
 * last read, against which a write or deletion compares the stored row once it is locked. `write`
 * and `erase` run the declared hooks and their statement inside a savepoint, so a refusal undoes
 * all of it. What is not committed yet is listed in order at the outermost level, and `redo` can
 * make it again when the link was lost. Order matters throughout: values, then look-ups, then
 * hooks.
 */
#include "forms/rules/level.h"

#include "forms/rules/conversation.h"

#include <QScopeGuard>

namespace talmira {

namespace {

void runAll(const std::vector<Hook>& hooks)
{
    // Hooks run in the order declared, and one that throws keeps the later ones from running.
    for (const Hook& hook : hooks)
        hook();
}

bool isAmong(const Term& term, const std::vector<Term>& terms)
{
    return std::ranges::any_of(terms, [&](const Term& other) { return other.is(term); });
}

} // namespace

QString inUseRefusal(const QString& description)
{
    return "Eliminacion invalida, hay informacion en " + description.left(30) + ' ';
}

std::optional<QString> changedSinceShown(const Table& table, const Key& key, const Row& shown)
{
    const LockedRow stored = tryLock(table, key);
    if (stored.outcome == Outcome::Locked)
        return table.name() + " reservado por otro";
    // The comparison covers the columns that `shown` holds, so a screen that read part of a row is
    // not told of changes in the rest.
    const auto differs = [&](const Term& column) { return stored.row.value(column) != shown.value(column); };
    if (stored.outcome == Outcome::NoRow || std::ranges::any_of(shown.terms(), differs))
        return table.name() + " fue modificada.";
    return std::nullopt;
}

Level::Level(const Table& table, Level* outer) : m_table(table), m_outer(outer)
{
    m_mode = Mode::Insert;
    replaceValues(Row(table));
}

const AfterConflict& Level::afterConflict() const
{
    // A screen's own rules decide this, so a level that writes without having said it is a fault of the
    // program, found before anything is written.
    if (!m_afterConflict)
        throw std::logic_error("La pantalla no dice qué sigue cuando otra estación se adelanta a "
                               + m_table.name().toStdString() + ": no se guardó nada.");
    return *m_afterConflict;
}

void Level::requireOnInsert(const Term& column, const QString& refusal)
{
    beforeWrite([=, this] {
        // The column is tested as the write begins, so a hook declared earlier can still fill it.
        if (m_mode != Mode::Insert || !value(column).isEmpty())
            return;
        if (const int field = indexOf(column); field >= 0 && isEnterable(field))
            placeCursor(field);
        refuse(refusal);
    });
}

void Level::leaveAlone(const std::vector<Term>& columns)
{
    m_leftAlone.insert(m_leftAlone.end(), columns.begin(), columns.end());
}

void Level::keepOnly(const std::vector<Term>& columns)
{
    for (const Term& column : m_table.columns()) {
        if (!isAmong(column, columns))
            m_leftAlone.push_back(column);
    }
}

bool Level::isKept(const Term& column) const
{
    // Key columns are kept even when they were named to `leaveAlone` or left out of `keepOnly`,
    // since a row cannot be written or compared without its key.
    return column.isKey() || !isAmong(column, m_leftAlone);
}

void Level::afterChangeOf(std::vector<Term> columns, Hook hook)
{
    afterWrite([this, columns = std::move(columns), hook = std::move(hook)] {
        // `m_asRead` still holds the row from before the write here, because `renew` replaces it
        // after these hooks have run.
        if (m_mode == Mode::Update && m_asRead && values().valuesOf(columns) != m_asRead->valuesOf(columns))
            hook();
    });
}

void Level::refuseDeleteIfUsedBy(const Term& column, const QString& description)
{
    refuseDeleteIfUsedBy(std::vector{column}, description);
}

void Level::refuseDeleteIfUsedBy(const std::vector<Term>& columns, const QString& description)
{
    m_deleteRefusals.push_back({columns, description});
    deleteRule([=, this] {
        Query users = from(*columns.front().table());
        // Columns pair with the key by position: with a key of 3 and 7, a row counts as a user
        // when its first column is 3 and its second is 7. The list must not be empty, nor longer
        // than the key.
        for (size_t place = 0; place < columns.size(); ++place)
            users.where(compare(columns[place], "=", key().at(place)));
        refuseIf(users.exists(), inUseRefusal(description));
    });
}

void Level::adoptInner(std::unique_ptr<Level> inner)
{
    // The item keeps a plain pointer while `m_inner` owns the level. Moving the owner does not
    // move the level itself.
    m_items.push_back({.kind = Item::Kind::Level, .level = inner.get()});
    m_inner = std::move(inner);
}

int Level::lastKeyField() const
{
    int last = fieldCount() - 1;
    while (last >= 0 && !fields()[last].traits().isKey)
        --last;
    // This is -1 when no field belongs to the key.
    return last;
}

Query Level::rowsInKeyOrder(bool backwards) const
{
    Query query = from(m_table).where(hasKey(m_table, outerKey()) && m_scope);
    for (const Term& column : m_table.keys())
        query.orderBy({Ordering(column, backwards)});
    return query;
}

void Level::load(const Row& stored)
{
    m_asRead = stored;
    m_mode = isViewOnly() ? Mode::Display : Mode::Update;
    replaceValues(stored);
    // Look-ups need the new values, and the hooks may use what the look-ups found.
    lookUpAll();
    runAll(m_onLoad);
}

void Level::renew(const Row& stored, const Row& shown)
{
    m_asRead = stored;
    m_mode = isViewOnly() ? Mode::Display : Mode::Update;
    replaceValues(stored);
    lookUpAllAsShown(shown);
    runAll(m_onLoad);
}

void Level::takeValues(Row values)
{
    // Neither `m_asRead` nor the mode changes, so a later write still compares with the row read
    // before and still updates or inserts as it would have.
    replaceValues(std::move(values));
    lookUpAll();
    runAll(m_onLoad);
}

void Level::clear(const Key& key)
{
    Row blank(m_table);
    // The key may be shorter than the table's; the remaining key columns stay empty to be typed or
    // numbered.
    for (size_t place = 0; place < key.size(); ++place)
        blank.setValue(m_table.keys().at(place), key[place]);
    // Without a row as read, the next write is an insert.
    m_asRead.reset();
    m_mode = isViewOnly() ? Mode::Display : Mode::Insert;
    replaceValues(blank);
    // Defaults come before the look-ups, so that a code filled in by default gets its name as
    // well.
    applyDefaults();
    lookUpAll();
    runAll(m_onNew);
}

void Level::refuseAsModified() const
{
    refuse(m_table.name() + " fue modificada.");
}

// Needs `m_asRead`, with which the locked row is compared. The cause is noted in `m_conflict`
// before each refusal that comes from another station, since refusing throws and the caller
// decides from it what follows. With `retry`, the user is asked again for as long as the row stays
// locked.
void Level::lockUnchanged(bool retry)
{
    LockedRow locked = tryLock(m_table, key());
    while (retry && locked.outcome == Outcome::Locked) {
        if (!offerRetry(m_table.name() + "   reservado por otro"))
            refuse();
        locked = tryLock(m_table, key());
    }
    if (locked.outcome == Outcome::Locked) {
        m_conflict = Conflict::Locked;
        refuse(m_table.name() + " reservado por otro");
    }

    const auto differs = [&](const Term& column) {
        return isKept(column) && locked.row.value(column) != m_asRead->value(column);
    };
    // A missing row is tested first, as it has no values worth comparing.
    if (locked.outcome == Outcome::NoRow || std::ranges::any_of(m_table.columns(), differs)) {
        m_conflict = locked.outcome == Outcome::NoRow ? Conflict::Removed : Conflict::Changed;
        refuseAsModified();
    }
}

void Level::runWrite()
{
    // These hooks may still change the values, so they run before the changes are gathered.
    runAll(m_beforeWrite);
    // A record shown in insert mode, by a move or a choice, is never overwritten: the insert meets it.
    if (m_asRead && m_mode != Mode::Insert) {
        lockUnchanged(false);
        Row changes;
        for (const Term& column : m_table.columns()) {
            // Columns left alone are not sent, so what another station stored in them stays.
            if (isKept(column))
                changes.setValue(column, value(column));
        }
        if (update(m_table, changes) != 1) {
            m_conflict = Conflict::Removed;
            refuseAsModified();
        }
    } else {
        // A failed insert leaves the transaction usable on every engine, so the next number can follow.
        for (int tries = 1; !insertIfNew(m_table, values()); ++tries) {
            // Up to 100 inserts are tried, with a new key drawn between them. The refusal also
            // comes at once where keys are not numbered or the number is to be kept.
            if (!m_drawKeyAgain || tries == 100 || !m_drawKeyAgain()) {
                m_conflict = Conflict::KeyTaken;
                refuse("Ya existe el registro");
            }
        }
    }
    // Still inside the caller's savepoint: a hook that refuses here undoes the row as well.
    runAll(m_afterWrite);
}

// One list serves the whole chain of levels, which keeps the writes of outer and inner levels in
// the order in which they were made.
std::vector<Level::Done>& Level::done()
{
    Level* outermost = this;
    while (outermost->m_outer)
        outermost = outermost->m_outer;
    return outermost->m_done;
}

void Level::remember(const Done& made, const LossSince& since)
{
    std::vector<Done>& all = done();
    if (all.empty()) {
        Level* outermost = this;
        while (outermost->m_outer)
            outermost = outermost->m_outer;
        // The watch for a lost link starts with the first pending write. One loss at any time
        // after it takes all the later ones too, as they share its transaction.
        outermost->m_doneSince = since;
    }
    all.push_back(made);
}

bool Level::doneIsLost()
{
    Level* outermost = this;
    while (outermost->m_outer)
        outermost = outermost->m_outer;
    return !outermost->m_done.empty() && outermost->m_doneSince && outermost->m_doneSince->happened();
}

void Level::showAgain(const Shown& shown)
{
    editableValues() = shown.values;
    m_asRead = shown.asRead;
    m_mode = shown.mode;
}

void Level::redo(const Done& done)
{
    // Display mode marks work noted by `writeWithWork`: there is no row of this level to write,
    // just statements to send again.
    if (done.mode == Mode::Display) {
        for (const Statement& statement : done.followUp)
            database().execute(statement);
        m_uncommitted = true;
        return remember(done);
    }
    // A written row is sought by the key it was stored with, which may hold a drawn number that
    // the typed values lack.
    holdRowOf(keyOf(m_table, done.mode == Mode::Delete ? done.values : done.written));
    editableValues() = done.values;
    m_asRead = done.asRead;
    m_mode = done.mode;
    if (done.mode != Mode::Delete) {
        // `write` reaches `followUp`, which looks here to send the old statements instead of
        // opening the screens again. The guard clears it on a refusal too, as it points to the
        // caller's entry.
        m_redone = &done;
        const auto over = qScopeGuard([this] { m_redone = nullptr; });
        return write(false);
    }
    // The user agreed to this deletion the first time, so the question is not put again, though
    // the lock, the comparison and the rules are.
    Savepoint savepoint;
    removeRow();
    savepoint.keep();
    m_uncommitted = true;
    remember(done);
}

void Level::write(bool andCommit)
{
    // Taken now because `renew` turns the mode to update, while the list and the hook after
    // storing need to know that it was an insert.
    const Mode written = m_mode;
    afterConflict(); // declared, before anything is written
    m_conflict.reset();
    // These are the values before any hook ran. A repeated write starts from them and runs the
    // hooks anew.
    Done made{this, written, values(), m_asRead};
    std::optional<Row> stored;
    {
        // A number drawn by a hook is given back with the savepoint, so it must leave the screen too.
        auto backToTyped = qScopeGuard([this, typed = values()] { editableValues() = typed; });
        Savepoint savepoint;
        runWrite();
        made.written = values();
        // Read back so that the screen, and the next comparison, hold what the database made of
        // the values.
        stored = find(m_table, key());
        savepoint.keep();
        if (andCommit) {
            // Begun just before the commit, so that a failure with the link gone is told apart
            // from one that leaves the link standing. In the latter case the typed values come
            // back.
            const LossSince loss;
            try {
                commit();
            } catch (...) {
                // Gone with the link, or perhaps stored: the write stays as it was made, with the number
                // drawn for it, for the flow to learn which and to make it again where it was not stored.
                if (loss.happened()) {
                    backToTyped.dismiss();
                    m_uncommitted = true;
                    remember(made, loss);
                }
                throw;
            }
        }
        backToTyped.dismiss();
    }
    m_uncommitted = !andCommit;
    if (andCommit)
        done().clear();
    else
        remember(made);
    renew(stored ? *stored : Row(values()), made.values);
    forgetChanges();
    // Comes last, since it adds to the entry that `remember` has just made.
    followUp(written, andCommit);
}

void Level::followUp(Mode written, bool committed)
{
    // Made again, the write does not open its screens again: what they wrote with it the first time is
    // written again with it.
    if (m_redone) {
        for (const Statement& statement : m_redone->followUp)
            database().execute(statement);
        done().back().followUp = m_redone->followUp;
        return;
    }
    if (!m_afterStored)
        return;
    // A different number afterwards shows that the transaction ended while the hook ran.
    const qint64 transaction = database().transactionNumber();
    StatementRecord record;
    guarded([&] { m_afterStored(written); });
    // If the hook's screens left a pending write of another level at the end of the list, these
    // statements have no entry here to join.
    if (committed || done().empty() || done().back().level != this)
        return;
    // In the same transaction the statements are kept with the write, to be repeated with it. If
    // the number changed because the link was lost, the list stays whole for `redo`.
    if (database().transactionNumber() == transaction)
        done().back().followUp = record.take();
    else if (!doneIsLost())
        done().clear(); // committed by what it opened, with all that was pending
}

void Level::writeWithWork(const Hook& step)
{
    const qint64 transaction = database().transactionNumber();
    // Started before the step, so a loss during the step itself counts when this becomes the first
    // pending entry.
    const LossSince since;
    StatementRecord record;
    step();
    std::vector<Statement> written = record.take();
    // A step that wrote nothing leaves nothing to commit or repeat.
    if (written.empty())
        return;
    if (database().transactionNumber() != transaction) {
        if (!doneIsLost())
            done().clear(); // committed by the step, with all that was pending
        return;
    }
    m_uncommitted = true;
    remember({.level = this,
              .mode = Mode::Display,
              .values = values(),
              .asRead = m_asRead,
              .written = values(),
              .followUp = std::move(written)},
             since);
}

bool Level::erase(bool andCommit)
{
    if (!m_asRead || isViewOnly())
        return false;
    refuseIf(!m_neverDeleted.isEmpty(), m_neverDeleted);

    // The key as read is used, because the key field may hold something else typed since.
    const auto stored = find(m_table, keyOf(m_table, *m_asRead));
    if (!stored)
        refuseAsModified();
    load(*stored);
    m_mode = Mode::Delete;
    // The mode returns to update on every way out: an answer of no, a refusal or a finished
    // deletion.
    const auto backToUpdate = qScopeGuard([this] { m_mode = Mode::Update; });
    // The rules run before the question, so the user is not asked about a record that cannot go.
    runAll(m_deleteRules);
    showScreenAsItStands(); // the question stands over the record to delete, in delete mode
    if (!ask(m_deleteQuestion))
        return false;

    const Done made{this, Mode::Delete, values(), m_asRead};
    Savepoint savepoint;
    // Stays set if `removeRow` is refused while locking and comparing, and is cleared once that
    // has passed. A refusal by a rule is therefore not taken for a conflict.
    m_deleteMetConflict = true;
    removeRow();
    savepoint.keep();
    if (andCommit)
        commit();
    m_uncommitted = !andCommit;
    if (andCommit)
        done().clear();
    else
        remember(made);
    forgetChanges();
    return true;
}

void Level::removeRow()
{
    // The lock comes first, so that the rules and hooks judge a row that still matches the one
    // read.
    lockUnchanged(m_retriesDelete);
    m_deleteMetConflict = false;
    runAll(m_deleteRules); // again: the question may have stood open for long
    runAll(m_beforeDelete);
    removeWhere(m_table, hasKey(m_table, key()));
    runAll(m_afterDelete);
}

} // namespace talmira
