#pragma once

#include "forms/rules/item_grid.h"

namespace talmira {

/// What a screen places beside its body: a link that heads it, a grid over items that the screen keeps, a row
/// of links under the grid and notes to read. The screen declares it; the window builds and refreshes it.
class SidePanel {
public:
    struct Link {
        QString caption;
        QString tip;
        Hook click;
    };

    struct Traits {
        Link heading;
        std::vector<Link> links;
        QString notesLabel;
        std::function<QString()> notes;
        int notesLines = 5;
        std::map<int, Hook> rightClicks;
        Test shown;
        Hook beforeHiding;
    };

    explicit SidePanel(ItemRows& grid) : m_grid(grid) {}
    SidePanel(const SidePanel&) = delete;

    SidePanel& heading(const QString& caption, const QString& tip, Hook click);
    SidePanel& link(const QString& caption, const QString& tip, Hook click);
    /// Read-only notes under a label: what `text` gives after each step.
    SidePanel& notes(const QString& label, std::function<QString()> text, int lines = 5);
    /// A right click on a cell of this column of the grid.
    SidePanel& onRightClick(int column, Hook run);
    /// Hidden while this does not hold.
    SidePanel& shownWhen(Test shown);
    /// Runs as the panel hides, for the screen to say where its focus goes rather than let it fall anywhere.
    SidePanel& beforeHiding(Hook hook);

    ItemRows& grid() const { return m_grid; }
    const Traits& traits() const { return m_traits; }

private:
    ItemRows& m_grid;
    Traits m_traits;
};

} // namespace talmira
