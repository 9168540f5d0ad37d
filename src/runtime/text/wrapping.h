#pragma once

#include <QStringList>

namespace talmira {

/// The trimmed text cut to a length; a cut one ends in "..." when the length is over 5.
QString truncx(const QString& text, int length);
/// The text in lines of at most `length` characters, broken at blanks where it has them.
QStringList applyWordWrap(const QString& text, int length);

} // namespace talmira
