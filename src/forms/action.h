#pragma once

#include "forms/rules/field.h"

namespace talmira {

/// The identifiers of the actions that the shapes provide.
namespace Actions {
inline const QString confirm = "ID_CONFIRM";
inline const QString leave =
    "ID_LEAVE"; ///< The "Salir" button: closes the screen from wherever the cursor is.
inline const QString escape = "ID_ESCAPE"; ///< Esc and "Cerrar".
inline const QString erase = "ID_DELETE";
inline const QString refresh = "ID_REFRESH";
inline const QString add = "ID_ADD";
inline const QString prompt = "ID_PROMPT";
inline const QString programName = "PANEL ID ON/OFF";
inline const QString first = "ID_FIRST";
inline const QString previous = "ID_PREVIOUS";
inline const QString next = "ID_NEXT";
inline const QString last = "ID_LAST";
inline const QString choose = "ID_CHOOSE";
inline const QString help = "ID_HELP";
inline const QString helpContents = "ID_HELP_CONTENTS";
inline const QString quit = "ID_QUIT";
} // namespace Actions

/// A command of a screen, with the ways to reach it: a menu entry, a picture button, a key.
class Action {
public:
    enum class Menu { Actions, View, Help };

    struct Traits {
        QString id;
        QString caption; ///< Empty: no menu entry.
        Menu menu = Menu::Actions;
        bool lastInMenu = false;
        QString picture;       ///< Empty, with no caption either: no button.
        QString buttonCaption; ///< A word on the button, beside its picture if it has one.
        QString tip;
        QString key;
        bool emphasised = false;
        Test enabled;
        Test buttonEnabled;
        Hook run;
    };

    explicit Action(const QString& id) : m_traits{.id = id} {}

    Action& entry(const QString& caption, Menu menu = Menu::Actions);
    /// Its entry stands after those of the actions declared after it.
    Action& lastInMenu()
    {
        m_traits.lastInMenu = true;
        return *this;
    }
    Action& button(const QString& picture, const QString& tip);
    /// A button that says what it does, such as "Otros análisis".
    Action& captionedButton(const QString& caption, const QString& tip = {});
    Action& withoutButton() { return button({}, {}); }
    Action& tip(const QString& tip) { return button(m_traits.picture, tip); }
    /// As Qt writes it: "F6", "Ctrl+Home".
    Action& key(const QString& key);
    /// While the test fails the button is greyed and the action does not run.
    Action& enabledWhen(Test test);
    Action& disabled()
    {
        return enabledWhen([] { return false; });
    }
    /// The button alone is grey while the test fails; the entry and the key still run the action.
    Action& buttonEnabledWhen(Test test);
    /// In a menu at the pointer it stands out, in bold, with its first letter to choose it by.
    Action& emphasised()
    {
        m_traits.emphasised = true;
        return *this;
    }
    /// The button is grey for good, while the entry and the key still run the action.
    Action& buttonDisabled()
    {
        return buttonEnabledWhen([] { return false; });
    }
    Action& does(Hook run);

    const Traits& traits() const { return m_traits; }
    bool hasButton() const { return !m_traits.picture.isEmpty() || !m_traits.buttonCaption.isEmpty(); }
    bool isEnabled() const { return !m_traits.enabled || m_traits.enabled(); }

private:
    Traits m_traits;
};

} // namespace talmira
