#pragma once

// The one-byte character sets of older files. Qt knows only Latin-1 unless it is built with ICU.

#include <QByteArray>
#include <QString>

#include <functional>

namespace talmira {

enum class CodePage {
    Windows1252,
    DosLatin, ///< Code page 850, which has the Spanish small letters and Ñ where 437 has them.
};

/// A character that Windows-1252 lacks becomes "?".
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);
/// A character that code page 850 lacks becomes "?".
QByteArray toDosLatin(QStringView text);
QString fromDosLatin(QByteArrayView bytes);
/// A text file's content: Unicode when it is marked so or is valid UTF-8, and else Windows-1252.
QString decodedText(const QByteArray& content);

/// Where the first character that the code page lacks stands in the text; -1 when it has them all.
qsizetype firstOutside(QStringView text, CodePage page);
/// A file of one byte a character would hold "?" for a character that its code page lacks, so a writer
/// checks each text before it writes anything. Throws FileError "<subject> no admite el carácter «€» que
/// tiene <where>"; `where` ("la fila 3 de la columna A") is asked only then.
void requireCodePage(QStringView text, CodePage page, const QString& subject,
                     const std::function<QString()>& where);

} // namespace talmira
