#pragma once

#include "forms/rules/level_flow.h"
#include "forms/screen.h"

namespace talmira {

/// The commands that every screen over levels has.
class LevelScreen : public Screen {
public:
    /// After the outermost record's insert, update or delete has been committed, before what follows it.
    void afterCommit(std::function<void(Mode)> hook) { m_flow.afterCommit(std::move(hook)); }
    /// For an editor that works inside its caller's transaction.
    void leaveCommitToCaller() { m_flow.leaveCommitToCaller(); }
    /// The last insert, update or delete of the outermost record that was completed, if any.
    std::optional<Mode> completed() const { return m_flow.completed(); }
    bool cursorIsIn(const Level& level) const { return &m_flow.activeLevel() == &level; }
    /// Each time the cursor comes to `level` from elsewhere, as the screen opens or back from another level,
    /// once the step that brought it there is done.
    void whenCursorArrivesAt(const Level& level, Hook hook)
    {
        afterEachStep([this, &level, hook = std::move(hook), wasThere = false]() mutable {
            const bool arrives = cursorIsIn(level) && !wasThere;
            wasThere = cursorIsIn(level);
            if (arrives)
                hook();
        });
    }
    /// The status bar says nothing of the mode, as for a screen that reads as a dialog.
    void showNoMode() { m_showsMode = false; }
    /// Neither an entry nor a button deletes.
    void offerNoDelete() { action(Actions::erase).entry({}).withoutButton().disabled(); }

protected:
    LevelScreen(ScreenInfo info, Level& top);

    Flow* flow() override { return &m_flow; }
    std::vector<Form*> forms() override { return {&m_top}; }
    QString modeText() const override
    {
        return m_showsMode ? modeName(m_flow.activeLevel().mode()) : QString();
    }

    Level& m_top;
    LevelFlow m_flow;
    bool m_showsMode = true;
};

/// A data-entry screen over one table, with or without inner levels.
class Transaction : public RecordForm, public LevelScreen {
public:
    Transaction(ScreenInfo info, const Table& table);

    /// Adds the buttons for the first, next and last record, and for `chooseWith` if it has been declared.
    void showMoveButtons();

    /// What a caller that fixed the mode gets back: a delete that was refused or declined ends in Update.
    Mode modeAtClosing() const;

    /// Opens the screen on a key, or on the first columns of one.
    template <typename... Values>
    void run(const Values&... key)
    {
        runOn({Value(key)...});
    }

private:
    void runOn(const Key& key);
};

/// A small table kept whole in one editable grid. Each row is committed as it is written.
class GridEditor : public Grid, public LevelScreen {
public:
    GridEditor(ScreenInfo info, const Table& table);
};

} // namespace talmira
