#pragma once

#include "forms/rules/form.h"

namespace talmira {

/// How another station's work refused a write: its lock on the row, a change to the row since it was read,
/// the row's removal, or a row of the same key stored first.
enum class Conflict { Locked, Changed, Removed, KeyTaken };

/// Declared where a conflict row gives `TryAgain` for another station's change, removal or taken key: it is
/// called nowhere, and only its name reaches the compiler's message.
void tryAgainIsAnAnswerToALockOnly();

/// What a screen says and keeps when another station's work refuses its write: one row of the table that
/// each screen that writes states for itself, for there is no default. The message is always the stored
/// row's own: "<TABLE> reservado por otro" for a lock, "<TABLE> fue modificada." for a change or a removal,
/// and "Ya existe el registro" for a taken key; nothing is written. Whatever the row, no confirm writes a
/// value that was not on the screen, and no typed value is replaced but by the message that says why.
struct AfterConflict {
    enum class Then {
        /// The typed values stay, still typed and in the same mode, for the user to correct or abandon; the
        /// next confirm writes them against the values read before. Only a lock can be answered so: once it
        /// is let go with nothing changed they are written, and a change made meanwhile is met as a change.
        /// After a change, a removal or a taken key the same confirm would meet the same refusal for good,
        /// so no row says it there.
        TryAgain,
        /// The record as stored now replaces the typed values at once, in its own mode, and the next
        /// confirm writes what is shown; after a taken key, the other station's record. A record removed
        /// elsewhere gives a blank one with its key in insert mode, which no confirm stores until something
        /// is typed in it; where the caller fixed the update mode, nothing is left to store. A new record
        /// with nothing stored in its place, such as one whose drawn number was given back, keeps what was
        /// typed.
        ShowStored,
        /// The typed values stay, still typed and in the same mode; the next confirm validates again from
        /// the key, which reads the record: with changes typed, "Descarta modificaciones (S/N)" is asked. Sí
        /// shows the stored record and ends that confirm; No keeps the typed values and writes them over
        /// the record as it was just read. A record gone by then is told, and shown blank, as `ShowStored`
        /// shows one. Not for grids.
        AskToDiscard,
        /// The typed values stay on the screen in the same mode, but no longer count as typed; the next
        /// confirm reads the record again, shows what is stored then and ends there, writing nothing; the
        /// confirm after it writes what is shown. A new record refused by a taken key keeps its values when
        /// its key is changed to one that nothing stores. In a grid the next confirm of the row shows the
        /// rows as stored and writes nothing.
        ReadAgain,
        /// The screen closes after the message, with nothing written. Not for grids.
        Close
    };
    using enum Then;

    /// The answer to another station's change, removal or taken key: any but `TryAgain`, refused as the
    /// program compiles.
    class Settled {
    public:
        consteval Settled(Then then) : m_then(then)
        {
            if (then == TryAgain)
                tryAgainIsAnAnswerToALockOnly();
        }
        constexpr operator Then() const { return m_then; }

    private:
        Then m_then;
    };

    /// The same answer to every conflict.
    static consteval AfterConflict always(Then then) { return {then, then, then, then}; }
    /// For a screen whose own rules say no more: a lock keeps what was typed for the next confirm, a change
    /// or a removal shows the record as stored, and a taken key keeps the new record on the screen, for its
    /// key to be changed, while the next confirm shows the other station's record.
    static consteval AfterConflict keepTypedShowChanges()
    {
        return {TryAgain, ShowStored, ShowStored, ReadAgain};
    }
    /// For a screen whose refused row or record stays in front of the user with what was typed: a lock keeps
    /// it for the next confirm, and after a change, a removal or a taken key the next confirm shows what is
    /// stored and writes nothing.
    static consteval AfterConflict keepTypedReadAgain()
    {
        return {TryAgain, ReadAgain, ReadAgain, ReadAgain};
    }
    /// For a screen that shows another station's work at once: a lock keeps what was typed for the next
    /// confirm, and a change, a removal or a taken key shows the record as stored.
    static consteval AfterConflict keepTypedShowStored()
    {
        return {TryAgain, ShowStored, ShowStored, ShowStored};
    }

    Then locked;
    Settled changed;
    Settled removed;
    Settled keyTaken;

    constexpr Then after(Conflict conflict) const
    {
        switch (conflict) {
        case Conflict::Locked:
            return locked;
        case Conflict::Changed:
            return changed;
        case Conflict::Removed:
            return removed;
        case Conflict::KeyTaken:
            break;
        }
        return keyTaken;
    }
};

/// One level of a transaction: fields over a table, with the save and delete rules that every table shares.
/// An inner level's key begins with the key of the level around it.
///
/// The values being edited are the form's. The values as read are kept apart, and renewed when, and only
/// when, a row is loaded into the fields.
class Level : public Form {
public:
    /// A field of the key. The record is read when the cursor leaves the last of them, before that field's
    /// rules.
    Field& key(const QString& label, const Term& column) { return field(label, column).asKey(); }

    /// A check made only when a new record is confirmed, after all the fields' rules.
    void requireOnInsert(const Term& column, const QString& refusal);
    /// Columns that are others' business: never compared and never updated from here.
    void leaveAlone(const std::vector<Term>& columns);
    /// The same for every column but these.
    void keepOnly(const std::vector<Term>& columns);
    /// For an outermost level over the rows of one owner: the first columns of every key.
    void belongTo(Key owner) { m_ownerKey = std::move(owner); }
    /// What follows a write that another station's work refused. Every level that writes declares it: one
    /// that does not refuses to write.
    void onConflict(AfterConflict row) { m_afterConflict = row; }
    bool declaresAfterConflict() const { return m_afterConflict.has_value(); }
    /// Shows its rows and writes nothing, as the level over it may have said.
    bool isViewOnly() const { return m_viewOnly || (m_outer && m_outer->isViewOnly()); }
    const AfterConflict& afterConflict() const;
    /// The level cannot be entered while this does not hold.
    void enabledWhen(Test test) { m_enabled = std::move(test); }

    /// Sets the values of a new record, after the fields' own defaults.
    void onNew(Hook hook) { m_onNew.push_back(std::move(hook)); }
    /// Derives values of a stored record that has been loaded, after the look-ups.
    void onLoad(Hook hook) { m_onLoad.push_back(std::move(hook)); }
    // What these two write is undone with the record if any part refuses or fails. `mode()` tells which
    // write.
    void beforeWrite(Hook hook) { m_beforeWrite.push_back(std::move(hook)); }
    void afterWrite(Hook hook) { m_afterWrite.push_back(std::move(hook)); }
    /// After an update that changed any of these columns from their values as read, as `afterWrite` does:
    /// the place for a stamp of who changed what.
    void afterChangeOf(std::vector<Term> columns, Hook hook);
    /// Once the write stands (though perhaps uncommitted): the place to open another screen.
    void afterStored(std::function<void(Mode)> hook) { m_afterStored = std::move(hook); }
    /// Runs a step of the screen's own that writes into the level's transaction, such as a dialog that an
    /// action opens over a stored row: what it writes is committed with the level's work and, should the link
    /// take that work with it, written again with it by the next step.
    void writeWithWork(const Hook& step);

    /// Delete refusals, tried in the order declared. `columns` refer to the record's key, column by column.
    void refuseDeleteIfUsedBy(const Term& column, const QString& description);
    void refuseDeleteIfUsedBy(const std::vector<Term>& columns, const QString& description);
    /// A delete refusal as declared: rows whose `columns` hold the record's key keep it, and the refusal says
    /// `inUseRefusal(description)`.
    struct DeleteRefusal {
        std::vector<Term> columns;
        QString description;
    };
    /// The delete refusals declared, in their order.
    const std::vector<DeleteRefusal>& deleteRefusals() const { return m_deleteRefusals; }
    void deleteRule(Hook rule) { m_deleteRules.push_back(std::move(rule)); }
    /// "Eliminar" only ever gives this message.
    void neverDelete(const QString& refusal) { m_neverDeleted = refusal; }
    void deleteQuestion(const QString& question) { m_deleteQuestion = question; }
    /// Runs under the record's lock, just before and just after its row is deleted.
    void beforeDelete(Hook hook) { m_beforeDelete.push_back(std::move(hook)); }
    void afterDelete(Hook hook) { m_afterDelete.push_back(std::move(hook)); }
    /// A delete that meets a lock says so and tries again, for as long as the user wants.
    void retryLockedDelete() { m_retriesDelete = true; }

    const Table& table() const { return m_table; }
    Key key() const { return keyOf(m_table, values()); }
    /// A column as it was read; empty for a new record.
    template <typename T>
    T asRead(const Expression<T>& column) const
    {
        return m_asRead ? (*m_asRead)[column] : T();
    }
    /// The last delete was stopped by another station's lock or change.
    bool deleteMetConflict() const { return m_deleteMetConflict; }
    bool isEnabled() const { return !m_enabled || m_enabled(); }
    /// While a write is made again, after the link took the first one with its transaction: the row as the
    /// first one wrote it, whose numbers the hooks that draw them keep. Null for any other write.
    const Row* rewritten() const { return m_redone ? &m_redone->written : nullptr; }

    /// What the level shows, in which mode and over which values as read: to be shown again, as it was, over
    /// what writing lost work again leaves in the fields.
    struct Shown {
        Row values;
        std::optional<Row> asRead;
        Mode mode;
    };
    Shown shown() const { return {values(), m_asRead, mode()}; }
    void showAgain(const Shown& shown);
    /// A new record whose write the link took with its transaction is shown as new again, for it is not
    /// stored: the next write inserts it.
    void keepAsNew() { m_mode = Mode::Insert; }
    bool isEnterable(int field) const override { return isEnabled() && Form::isEnterable(field); }
    Level* inner() const { return m_inner.get(); }

    /// Shows what belongs to the outer level's record, as it is stored now.
    virtual void reload() = 0;

    // The steps of the flow that runs a screen's levels (`LevelFlow`): confirming, leaving, and keeping what
    // a lost link took for the next step to write again.

    /// Inserts or updates the current row. On a refusal the typed values stay, still marked as changed.
    void write(bool andCommit);
    /// The cursor leaves for an outer level: what was not confirmed is dropped.
    virtual void abandon() = 0;
    Level* outer() const { return m_outer; }
    int lastKeyField() const;
    using Form::placeCursor;
    [[noreturn]] void refuseAsModified() const;
    /// The last write was refused by another station's work, and how; empty for a refusal by a rule of the
    /// screen, or for a write that stood.
    std::optional<Conflict> conflict() const { return m_conflict; }

    /// A write or delete of a row since the last commit, as it was made: enough to make it again, with the
    /// level's rules and hooks and against the same values as read, should a commit lose it with the link.
    struct Done {
        Level* level;
        Mode mode;
        Row values; ///< As they stood when the write began.
        std::optional<Row> asRead;
        Row written = Row(); ///< As the row was written, with the number drawn for it.
        /// What the screens that the write opened wrote into the same transaction, to be sent again with it;
        /// for a step of `writeWithWork` (mode Display), all that it wrote.
        std::vector<Statement> followUp = {};
    };
    /// What the levels of this transaction wrote since its last commit, in order; the outermost level keeps
    /// it.
    std::vector<Done>& done();
    /// Whether the link to the server went, with the transaction, since the first of them was made.
    bool doneIsLost();
    /// The level wrote since the last commit.
    bool isUncommitted() const { return m_uncommitted; }
    /// Whether the level wrote since the last commit, which from now on counts as committed or dropped.
    bool takeUncommitted() { return std::exchange(m_uncommitted, false); }
    /// Makes again a write or a delete that a lost link took with it, uncommitted.
    void redo(const Done& done);

protected:
    Level(const Table& table, Level* outer);

    /// Takes the values of a stored row, or of a new record, into the current row.
    void load(const Row& stored);
    /// Takes the row just written as its values as read, as a load does; what the look-ups found for the
    /// codes that were shown stands unread, so that a unit held on past the write holds only what it wrote.
    void renew(const Row& stored, const Row& shown);
    void clear(const Key& key);
    /// Takes values into the fields as a load does, but leaves the values as read and the mode alone.
    void takeValues(Row values);
    /// The delete flow up to the statement. False when there is nothing to delete or the user says no.
    bool erase(bool andCommit);

    Key outerKey() const { return m_outer ? m_outer->key() : m_ownerKey; }
    /// Whether the outer level shows a record whose rows this level can show.
    bool outerIsStored() const { return !m_outer || m_outer->m_asRead.has_value(); }
    Query rowsInKeyOrder(bool backwards = false) const;
    void adoptInner(std::unique_ptr<Level> inner);
    bool isKept(const Term& column) const;

    std::optional<Row> m_asRead;
    /// For a new record whose last key column was drawn rather than typed: draws it again, after another
    /// station stored the same key first. False when the key was typed, which stays the user's to change.
    std::function<bool()> m_drawKeyAgain;
    Condition m_scope;
    QString m_neverDeleted;
    bool m_viewOnly = false;
    std::optional<Conflict> m_conflict;

    /// The row of a key becomes the current one, or the one to work in where none shows it.
    virtual void holdRowOf(const Key&) {}

private:
    void lockUnchanged(bool retry);
    void runWrite();
    /// The delete, from the check of the locked row on: what follows the user's yes.
    void removeRow();
    void remember(const Done& made, const LossSince& since = {});
    /// After a write stands: the screens that it opens, or, made again, what they wrote with it.
    void followUp(Mode written, bool committed);

    const Table& m_table;
    Level* m_outer;
    std::unique_ptr<Level> m_inner;
    std::vector<Term> m_leftAlone;
    Key m_ownerKey;
    Test m_enabled;
    std::vector<Hook> m_onNew, m_onLoad, m_beforeWrite, m_afterWrite, m_deleteRules, m_beforeDelete,
        m_afterDelete;
    std::function<void(Mode)> m_afterStored;
    QString m_deleteQuestion = "Realmente desea eliminar estos datos? ";
    bool m_retriesDelete = false;
    bool m_deleteMetConflict = false;
    std::optional<AfterConflict> m_afterConflict;
    bool m_uncommitted = false;
    std::vector<Done> m_done;
    std::optional<LossSince> m_doneSince; ///< From the first of them.
    const Done* m_redone = nullptr;       ///< The write being made again.
    std::vector<DeleteRefusal> m_deleteRefusals;
};

/// The text of a delete refusal for the description of what refers to the record.
QString inUseRefusal(const QString& description);

/// For a screen that writes over values of a row that it showed, outside a level: locks the row, without
/// waiting, and compares the columns of `shown` with what is stored. Another station's lock, change or
/// removal since comes back as the message that a level's write gives ("<TABLE> reservado por otro",
/// "<TABLE> fue modificada."), and nothing is to be written; nothing comes back when the write may go on.
std::optional<QString> changedSinceShown(const Table& table, const Key& key, const Row& shown);

} // namespace talmira
