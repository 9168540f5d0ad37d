#pragma once

#include "forms/rules/level.h"

namespace talmira {

/// A level that shows all its rows, and a blank last row for a new one. Each row is read again at its first
/// keystroke and written on its own. When what is read then differs from what the row showed, in a column
/// that the level does not leave alone, the row shows what is stored, "<TABLE> fue modificada." is said,
/// and the keystroke is dropped. A key that is typed jumps to its row or starts a new one; it never
/// renames.
class Grid : public Level {
public:
    enum class Counter { HoldsNextNumber, HoldsLastNumber };

    Grid(const Table& table, Level* outer);

    Field& column(const QString& label, const Term& term) { return field(label, term); }

    /// The last key column is not typed: a new row shows the number above the highest stored, and takes the
    /// next free one as it is written, should another station have stored that meanwhile.
    void numberRows();
    /// The same, but never below the outer level's counter, which each stored row advances.
    void numberRows(const Term& counter, Counter meaning);
    /// For numbered rows: a number that another station stored first is refused with "Ya existe el registro",
    /// and the row keeps offering it, rather than taking the next free one.
    void keepOfferingTakenNumbers() { m_keepsTakenNumber = true; }
    /// Only the rows that meet a condition are listed.
    void listOnly(const Condition& condition) { m_scope = condition; }
    /// Runs at a row's first keystroke, once it is read again or set up as new. It may refuse the change.
    void onFirstChange(Hook hook) { m_onFirstChange = std::move(hook); }
    /// A half-typed new row is validated and written when the cursor moves to another row, rather than
    /// dropped.
    void writeNewRowOnLeaving() { m_writesNewRowOnLeaving = true; }
    /// When the rows that the grid writes are committed. An outermost grid commits each row.
    enum class Commits {
        WithOuter, ///< With the outermost record.
        EachRow,   ///< Each row as it is written or deleted.
        /// Each new row as it is written, and with it all that the screen has pending; a changed row waits
        /// for the commit of the level around it.
        NewRows
    };
    void commitEachRow() { m_commits = Commits::EachRow; }
    void commitEachNewRow() { m_commits = Commits::NewRows; }
    /// Whether the row that it has just written, or deleted, is to be committed now.
    bool commitsWhatItWrote();
    /// A new key typed over a stored row starts the new row with what else was typed in the row, rather than
    /// with a new row's own values; the stored row keeps its values either way.
    void carryTypedCellsToNewKey() { m_carriesTypedCells = true; }
    /// The rows that carry the outer level's key are listed even where that level's record is not stored yet,
    /// as a menu's options are before the menu's own row is made.
    void listRowsOfAnOwnerNotStored() { m_listsWithoutOwner = true; }
    /// A row reached by typing its key in another row drops its changes when the cursor moves off it by
    /// row, as a row whose key was typed over does; otherwise it is written then, as any changed row is.
    void dropChangesOfRowsReachedByKey() { m_dropsReachedRows = true; }

    /// A row being typed, as it stands: to be taken up again after the rows were loaded again beneath it.
    struct Typing {
        bool onBlankRow;
        Row values, beforeChange;
        std::optional<Row> asRead;
        Mode mode;
        bool changed;
        std::optional<Key> editedKey;
        int field;
    };
    std::optional<Typing> typing() const;
    /// The row of the typing's key, or the blank row for a new one, holds the typing again.
    void resume(const Typing& typing);

    bool isGrid() const override { return true; }
    bool isOnBlankRow() const { return isBlankRow(currentRow()); }
    QString text(int row, int field) const override;
    void reload() override;

    // The flow's steps on a grid.
    void goTo(int row, int field);
    void confirmRow();
    void eraseRow();
    void abandon() override;
    /// A row is being changed: its first keystroke has been taken.
    bool isEditing() const { return m_editing; }

private:
    bool isBlankRow(int row) const { return !isViewOnly() && row == rowCount() - 1; }

    void beginChange() override;
    void holdRowOf(const Key& key) override;
    void validate(int field) override;
    void arriveAt(int row);
    void readRowAgain();
    void startNewRow(const Key& key);
    void followTypedKey();
    void appendBlankRow();
    qint64 nextNumber() const;
    void advanceCounter();

    Key m_listedFor;
    Row m_beforeChange;
    bool m_editing = false;
    bool m_numbered = false;
    bool m_keepsTakenNumber = false;
    std::optional<Term> m_counter;
    int m_counterLead = 0; ///< How far the counter is ahead of the last number given.
    Hook m_onFirstChange;
    std::optional<Key> m_editedKey;
    /// The row was reached by typing its key in another row.
    bool m_reachedByTypedKey = false;
    bool m_writesNewRowOnLeaving = false;
    Commits m_commits;
    bool m_dropsReachedRows = false;
    bool m_carriesTypedCells = false;
    bool m_listsWithoutOwner = false;
    /// After a conflict that the level reads again after: the next confirm of the row shows the rows as
    /// stored.
    bool m_readsAgain = false;
    /// What the row showed as that conflict was told, so that typing since is not dropped without a word.
    std::vector<Value> m_shownAtConflict;
};

} // namespace talmira
