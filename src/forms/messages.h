#pragma once

// Everything the program says to the user in passing. Without a display (as under --seed) it goes to the
// terminal, and questions get their default answer.

#include <QString>

#include <functional>

class QWidget;

namespace talmira {

enum class Answer { Yes, No, Cancel };

// A box without a title of its own takes the active window's.

/// The error message window.
void warn(const QString& text, const QString& title = {});
void inform(const QString& text, const QString& title = {});
bool ask(const QString& question, const QString& title = {}, Answer byDefault = Answer::No);
Answer askOrCancel(const QString& question, const QString& title = {}, Answer byDefault = Answer::Yes);

/// A warning with "Reintentar" and "Cancelar".
bool offerRetry(const QString& text);

/// Writes on the message line of the active window's status bar; an empty text clears it.
void showStatus(const QString& text);

/// A notice in a corner of the active window that does not wait for the user. It stays until it is replaced,
/// or removed by an empty text, or, if so asked, until the next key or click.
void xwait(const QString& text = {}, bool untilInput = false);

/// The cancel check of long loops: keeps the windows painted and, after an Esc, asks whether to stop.
bool cancelRequested();
/// Makes the next cancel check find an Esc.
void noteEscape();
/// One pause of a wait for another station's lock; false when the user gives up with Esc.
bool waitForLock();

/// Runs one step of the user's work. A failure that it throws is shown and ends the step (false).
/// Exceptions must not cross Qt's event loop, so whatever a signal starts goes through here.
bool guarded(const std::function<void()>& step);

/// The window that boxes and modal screens open over; null when there is none.
QWidget* frontWindow();
bool hasDisplay();

} // namespace talmira
