#pragma once

#include <QString>

#include <functional>

namespace talmira {

enum class Answer { Yes, No, Cancel };

// What the program says to the user and asks, in a box. A box without a title of its own takes the active
// window's.

/// The error message window.
void warn(const QString& text, const QString& title = {});
void inform(const QString& text, const QString& title = {});
bool ask(const QString& question, const QString& title = {}, Answer byDefault = Answer::No);
Answer askOrCancel(const QString& question, const QString& title = {}, Answer byDefault = Answer::Yes);
/// A warning with "Reintentar" and "Cancelar".
bool offerRetry(const QString& text);

/// Before a question about what the screen holds, asked by a step that is not over: the screen shows it as
/// the rules hold it now, its mode in the status bar too. The screens' widgets set how; until then it does
/// nothing.
void showScreenAsItStands();
void showScreensWith(std::function<void()> shower);

/// Runs one step of the user's work. A failure that it throws is shown and ends the step (false).
/// Exceptions must not cross Qt's event loop, so whatever a signal starts goes through here.
bool guarded(const std::function<void()>& step);

/// The kinds of box, with their buttons.
enum class Box { Warning, Information, YesNo, YesNoCancel, RetryCancel };

/// Shows a box and gives the button chosen: Yes stands for "Reintentar", Cancel for "Cancelar". The screens'
/// widgets set it; until then, as without a display, the text goes to the terminal and the default holds.
using BoxShower = std::function<Answer(Box box, const QString& text, const QString& title, Answer byDefault)>;
void showBoxesWith(BoxShower shower);

} // namespace talmira
