/*
 * Setters that fill in an action's traits and return the action, so that a declaration can be
 * chained.
 */
#include "forms/action.h"

namespace talmira {

Action& Action::entry(const QString& caption, Menu menu)
{
    m_traits.caption = caption;
    m_traits.menu = menu;
    return *this;
}

Action& Action::button(const QString& picture, const QString& tip)
{
    m_traits.picture = picture;
    // Drops any word set before, so withoutButton, which passes an empty picture, really leaves no
    // button.
    m_traits.buttonCaption.clear();
    m_traits.tip = tip;
    return *this;
}

Action& Action::captionedButton(const QString& caption, const QString& tip)
{
    // The picture is kept, so a button can show both.
    m_traits.buttonCaption = caption;
    m_traits.tip = tip;
    return *this;
}

Action& Action::key(const QString& key)
{
    m_traits.key = key;
    return *this;
}

Action& Action::enabledWhen(Test test)
{
    m_traits.enabled = std::move(test);
    return *this;
}

Action& Action::does(Hook run)
{
    m_traits.run = std::move(run);
    return *this;
}

Action& Action::buttonEnabledWhen(Test test)
{
    m_traits.buttonEnabled = std::move(test);
    return *this;
}

} // namespace talmira
