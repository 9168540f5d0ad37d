#pragma once

#include <QString>
#include <QStringList>

namespace talmira {

// Stored texts have a fixed width, but travel without their trailing blanks. Widths count characters.

QString trimmedRight(QString text);
/// The first `width` characters, blanks and all. Width 0 has no limit.
QString cut(QString text, int width);
/// The text as a column of that width keeps it: cut, and trimmed on the right. Width 0 has no limit.
QString fitted(QString text, int width);
/// Whether a text can be stored as it stands: no half of a character that takes two code units, which a
/// server refuses, and no control character, such as a NUL, which one server cuts the text at; line ends only
/// where asked for.
bool isKeepable(QStringView text, bool withLineEnds = false);
/// Exactly `width` characters, cut or filled with blanks.
QString padded(const QString& text, int width);
/// A number right-aligned in `width` characters, as messages and audit lines write it.
QString rightAligned(qint64 number, int width);
bool isBlank(const QString& text);
/// The lines of a text broken between words so that none passes `width` characters; a line feed starts a
/// new line, and a word longer than a line is cut.
QStringList wrapped(const QString& text, int width);

/// The rule of text filters: case counts, `%` stands for any characters and `_` for one.
bool matchesLike(QStringView text, QStringView pattern);

/// Letters that sort as another; each of `accentedLetters` as the one at its place in `plainLetters`.
inline constexpr QStringView accentedLetters = u"ÁÉÍÓÚÜáéíóúü";
inline constexpr QStringView plainLetters = u"AEIOUUAEIOUU";
/// Orders names when compared by code: case and accents are ignored, and Ñ follows N.
QString nameSortKey(const QString& name);

} // namespace talmira
