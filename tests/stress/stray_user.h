#pragma once

#include "support/dice.h"
#include "support/screen_driver.h"

#include <QKeyCombination>
#include <QPoint>

namespace talmira {

/// Someone who types, clicks and pastes at random into whatever is in front. Input enters through the window,
/// as the desktop's does, and each one is printed before it is sent. Dialogs that choose a file or a printer
/// are cancelled. A message that tells of a failure inside the program fails the test.
class StrayUser {
public:
    StrayUser(ScreenDriver& screen, Dice& dice) : m_screen(screen), m_dice(dice) {}

    void act();
    /// Closes every window, answering what it is asked.
    void leave();

private:
    bool answerBox();
    void press(QKeyCombination key, const QString& text = {});
    void type();
    void paste();
    void click();
    void chooseFromMenu();
    QPoint anyPlace();
    void note(const QString& input) const;

    ScreenDriver& m_screen;
    Dice& m_dice;
};

} // namespace talmira
