#pragma once

#include <QPoint>

#include <optional>

// Everything the program says to the user in passing. Without a display (as under --seed) it goes to the
// terminal, and questions get their default answer. The boxes themselves are declared with the rules, which
// ask them too.

#include "forms/rules/conversation.h"

class QWidget;

namespace talmira {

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

/// The window that boxes and modal screens open over; null when there is none.
QWidget* frontWindow();
/// Where a menu asked for opens: at the pointer, or beside the item that the menu key was pressed on.
QPoint menuPlace();
/// Set while a menu that the menu key asked for is being handled.
void setMenuPlace(std::optional<QPoint> place);
bool hasDisplay();

} // namespace talmira
