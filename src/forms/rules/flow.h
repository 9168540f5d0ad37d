#pragma once

#include "forms/rules/form.h"

namespace talmira {

enum class Move { First, Previous, Next, Last };

/// Where the cursor may go on a screen, and what happens on the way. Widgets only report the user's wish
/// here, and afterwards show the outcome; nothing hangs on Qt's focus events, which message boxes also cause.
class Flow {
public:
    virtual ~Flow() = default;

    /// The form or grid that has the cursor.
    virtual Form& activeForm() = 0;

    /// A click. `field` is -1 for wherever the form is entered.
    virtual void goTo(Form& form, int row, int field) = 0;
    /// Tab, or Enter unless `enter` is overridden.
    virtual void goForward() = 0;
    virtual void goBack() = 0;
    virtual void enter() { goForward(); }
    virtual void doubleClick() {}
    /// A click on a column's header.
    virtual void sortBy(int /*field*/) {}
};

} // namespace talmira
