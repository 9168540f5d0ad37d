#pragma once

#include "forms/rules/flow.h"
#include "forms/rules/record_form.h"

namespace talmira {

/// The cursor's way through the levels of a transaction, with its commit points. Going in writes each record
/// passed; coming back to the outermost level, or closing, commits.
class LevelFlow : public Flow {
public:
    LevelFlow(Level& top, Hook close) : m_top(top), m_active(&top), m_close(std::move(close)) {}

    Level& activeLevel() const { return *m_active; }
    /// The last write or delete of the outermost record that was completed.
    std::optional<Mode> completed() const { return m_completed; }
    void afterCommit(std::function<void(Mode)> hook) { m_afterCommit = std::move(hook); }
    void leaveCommitToCaller() { m_commits = false; }

    void open(const Key& key);
    void confirm();
    /// One level out; from the outermost it closes the screen.
    void escape();
    void move(Move move);
    void choose();
    void erase();
    /// The screen is closing: confirmed writes are committed, and the rest is dropped.
    void finish();
    /// As the screen is to close, before it does: commits what was written. False, after saying so, when the
    /// link to the server took that work with it: the screen stays open, showing it, and the next step
    /// writes it again.
    bool commitOnLeaving();
    /// At the start of a step: writes again, uncommitted, what a commit on leaving lost with the link. What
    /// cannot be written again is told, and the levels then show what is stored.
    void redoLostWork();
    bool holdsLostWork() const { return !m_lost.empty(); }
    /// A statement of the step lost the transaction with the link: what the levels wrote since the last
    /// commit is kept, as a lost commit's is, and the next step writes it again, while what was typed and
    /// not yet written stays on the screen. Work that was its caller's to commit is gone with the caller's
    /// transaction: the levels show what is stored.
    void afterTransactionLost();
    /// What the levels wrote is no longer stored: the outermost level shows its record again as it is stored.
    void reopen();

    Form& activeForm() override { return *m_active; }
    void goTo(Form& form, int row, int field) override;
    void goForward() override;
    void goBack() override;

private:
    RecordForm* activeRecord() const { return dynamic_cast<RecordForm*>(m_active); }
    Grid* activeGrid() const { return dynamic_cast<Grid*>(m_active); }
    bool isInside(const Level& level) const;
    void goIn();
    void goOut();
    void writeRecord(bool andCommit);
    void commitPending(bool commits);
    /// Commits what the levels wrote. False, after saying so, when the link to the server took that work
    /// with it: it is kept, and the next step writes it again.
    bool commitKeepingLostWork(bool commits);
    void keepLostWork();
    /// Before lost work is written again: what the server did with the COMMIT that took it, where that was
    /// not known. Returns when the work is to be written again; otherwise it ends the step, saying why.
    void settleUnknownCommit();
    /// The COMMIT whose answer was lost stored the work: the levels show what is stored, as after a commit.
    void showLostWorkStored();
    /// Whether the level is a grid that commits the row that it has just written.
    bool commitsAtOnce(Level& level);
    /// After a step in a grid that commits its rows.
    void commitRowIfDue();
    void conclude(RecordForm& record, Mode done);

    Level& m_top;
    Level* m_active;
    Hook m_close;
    std::function<void(Mode)> m_afterCommit;
    std::map<const Level*, Mode> m_written; ///< The levels written on the way in.
    std::optional<Mode> m_completed;
    bool m_commits = true;
    std::vector<Level::Done> m_lost; ///< What a commit on leaving lost, to be written again.
    /// The COMMIT that took it, where the server could not tell whether it stored it: asked again before
    /// anything is written.
    std::optional<UnsettledCommit> m_unsettled;
    /// The confirm of the outermost record whose commit took it: completed once the work is stored.
    std::optional<Mode> m_lostConfirm;
};

} // namespace talmira
