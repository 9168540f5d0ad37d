#pragma once

#include "forms/rules/form.h"

namespace talmira {

/// How another station's work refused a write: its lock on the row, a change to the row since it was read,
/// the row's removal, or a row of the same key stored first.
enum class Conflict { Locked, Changed, Removed, KeyTaken };

/// What a screen says and keeps when another station's work refuses its write: one row of the table that
/// each screen that writes states for itself. The message is always the stored row's own: "<TABLE>
/// reservado por otro" for a lock, "<TABLE> fue modificada." for a change or a removal, and "Ya existe el
/// registro" for a taken key; nothing is written.
struct AfterConflict {
    enum class Then {
        /// The typed values stay on the screen in the same mode, but no longer count as typed: the next
        /// confirm, or the next pass over the key, reads the record again and shows what is stored then
        /// (nothing, for a new record in the caller's insert mode, with "Ya existe el registro"), and a
        /// confirm goes on to write back what it shows. In a grid the next confirm of the row shows the rows
        /// as stored and writes nothing.
        ReadAgain,
        /// The typed values stay, still typed and in the same mode, for the user to correct or abandon; the
        /// next confirm writes them again against the values read before.
        TryAgain,
        /// The record as stored now replaces the typed values at once, in its own mode; the next confirm
        /// writes what is shown. A new record with nothing stored in its place keeps what was typed.
        ShowStored
    };
    using enum Then;

    /// The same answer to every conflict.
    static constexpr AfterConflict always(Then then) { return {then, then, then, then}; }

    Then locked = ReadAgain;
    Then changed = ReadAgain;
    Then removed = ReadAgain;
    Then keyTaken = ReadAgain;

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
    /// What follows a write that another station's work refused. Unless declared, `ReadAgain` for each: the
    /// typed values stay, and the next confirm acts on what is stored then.
    void onConflict(AfterConflict row) { m_afterConflict = row; }
    const AfterConflict& afterConflict() const { return m_afterConflict; }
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
    bool isEnterable(int field) const override { return isEnabled() && Form::isEnterable(field); }
    Level* inner() const { return m_inner.get(); }

    /// Shows what belongs to the outer level's record, as it is stored now.
    virtual void reload() = 0;

protected:
    friend class LevelFlow;

    Level(const Table& table, Level* outer);

    /// Takes the values of a stored row, or of a new record, into the current row.
    void load(const Row& stored);
    void clear(const Key& key);
    /// Takes values into the fields as a load does, but leaves the values as read and the mode alone.
    void takeValues(Row values);
    /// Inserts or updates the current row. On a refusal the typed values stay, still marked as changed.
    void write(bool andCommit);
    /// The delete flow up to the statement. False when there is nothing to delete or the user says no.
    bool erase(bool andCommit);

    /// The cursor leaves for an outer level: what was not confirmed is dropped.
    virtual void abandon() = 0;

    Level* outer() const { return m_outer; }
    Key outerKey() const { return m_outer ? m_outer->key() : m_ownerKey; }
    /// Whether the outer level shows a record whose rows this level can show.
    bool outerIsStored() const { return !m_outer || m_outer->m_asRead.has_value(); }
    bool isViewOnly() const { return m_viewOnly || (m_outer && m_outer->isViewOnly()); }
    int lastKeyField() const;
    Query rowsInKeyOrder(bool backwards = false) const;
    void adoptInner(std::unique_ptr<Level> inner);
    [[noreturn]] void refuseAsModified() const;
    bool isKept(const Term& column) const;

    std::optional<Row> m_asRead;
    /// For a new record whose last key column was drawn rather than typed: draws it again, after another
    /// station stored the same key first. False when the key was typed, which stays the user's to change.
    std::function<bool()> m_drawKeyAgain;
    Condition m_scope;
    QString m_neverDeleted;
    bool m_viewOnly = false;

    /// The last write was refused by another station's work, and how; empty for a refusal by a rule of the
    /// screen, or for a write that stood.
    std::optional<Conflict> m_conflict;

private:
    void lockUnchanged(bool retry);
    void runWrite();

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
    AfterConflict m_afterConflict;
    bool m_uncommitted = false;
    std::vector<DeleteRefusal> m_deleteRefusals;
};

/// The text of a delete refusal for the description of what refers to the record.
QString inUseRefusal(const QString& description);

} // namespace talmira
