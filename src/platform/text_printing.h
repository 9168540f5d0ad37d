#pragma once

#include <QString>

class QPrinter;

namespace talmira {

// Both throw when the printer cannot be reached.

/// Prints plain text from the top of a page.
void printText(QPrinter& printer, const QString& text);
/// Sends bytes to the default printer past its driver, as label printers want them. Needs `lp`.
void printRaw(const QByteArray& bytes);

} // namespace talmira
