#pragma once

#include "forms/rules/form.h"

namespace talmira {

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

    std::optional<Row> m_asRead;
    /// For a new record whose last key column was drawn rather than typed: draws it again, after another
    /// station stored the same key first. False when the key was typed, which stays the user's to change.
    std::function<bool()> m_drawKeyAgain;
    Condition m_scope;
    QString m_neverDeleted;
    bool m_viewOnly = false;

private:
    bool isKept(const Term& column) const;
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
    /// The last write was refused by the stored row itself (locked, changed, gone or already there), not by
    /// a rule of the screen; and whether by another station's lock.
    bool m_refusedByStoredRow = false;
    bool m_refusedByLock = false;
    bool m_uncommitted = false;
};

/// The text of a delete refusal for the description of what refers to the record.
QString inUseRefusal(const QString& description);

} // namespace talmira
