#pragma once

// The one-byte character sets of older files. Qt knows only Latin-1 unless it is built with ICU.

#include <QByteArray>
#include <QString>

namespace talmira {

/// A character that Windows-1252 lacks becomes "?".
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);
/// Code page 850, which has the Spanish small letters and Ñ where 437 has them. A character that it lacks
/// becomes "?".
QByteArray toDosLatin(QStringView text);
QString fromDosLatin(QByteArrayView bytes);
/// Where the first character that code page 850 lacks stands in the text; -1 when it has them all.
qsizetype firstOutsideDosLatin(QStringView text);
/// A text file's content: Unicode when it is marked so or is valid UTF-8, and else Windows-1252.
QString decodedText(const QByteArray& content);

} // namespace talmira
