/*
 * Each setter stores one part of what a screen declares for its panel in `m_traits` and returns
 * the panel, so that declarations chain; the stored hooks and tests are only kept here, not run.
 */
#include "forms/side_panel.h"

namespace talmira {

SidePanel& SidePanel::heading(const QString& caption, const QString& tip, Hook click)
{
    m_traits.heading = {caption, tip, std::move(click)};
    return *this;
}

SidePanel& SidePanel::link(const QString& caption, const QString& tip, Hook click)
{
    // Links add up in the order declared, while a second `heading` replaces the first.
    m_traits.links.push_back({caption, tip, std::move(click)});
    return *this;
}

SidePanel& SidePanel::notes(const QString& label, std::function<QString()> text, int lines)
{
    m_traits.notesLabel = label;
    m_traits.notes = std::move(text);
    m_traits.notesLines = lines;
    return *this;
}

SidePanel& SidePanel::onRightClick(int column, Hook run)
{
    // One hook per column: declaring the same column again replaces its hook.
    m_traits.rightClicks[column] = std::move(run);
    return *this;
}

SidePanel& SidePanel::shownWhen(Test shown)
{
    m_traits.shown = std::move(shown);
    return *this;
}

SidePanel& SidePanel::beforeHiding(Hook hook)
{
    m_traits.beforeHiding = std::move(hook);
    return *this;
}

} // namespace talmira
