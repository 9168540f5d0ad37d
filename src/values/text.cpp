/*
 * Cuts, pads, wraps, matches and orders texts, counting widths in characters although QString
 * indexes UTF-16 code units. `padded` builds on `fitted`, which cuts before it trims. `cut` and
 * `matchesLike` step with `after`, so that a character of two units counts once. Nothing is shared
 * between calls.
 */
#include "values/text.h"

#include <algorithm>

namespace talmira {

namespace {

/// The place after the character at `index`, which may take two code units.
qsizetype after(QStringView text, qsizetype index)
{
    return index + (text[index].isHighSurrogate() && index + 1 < text.size() ? 2 : 1);
}

} // namespace

QString trimmedRight(QString text)
{
    qsizetype size = text.size();
    while (size > 0 && text.at(size - 1) == u' ')
        --size;
    text.truncate(size);
    return text;
}

QString cut(QString text, int width)
{
    // The size in code units is never less than the number of characters, so a text that passes
    // this test surely fits. One that fails it may fit too: three characters of two units each
    // have size 6, and at width 3 `end` reaches 6 and nothing is cut.
    if (width > 0 && text.size() > width) {
        qsizetype end = 0;
        for (int count = 0; count < width && end < text.size(); ++count)
            end = after(text, end);
        text.truncate(end);
    }
    return text;
}

QStringList wrapped(const QString& text, int width)
{
    const auto length = [](const QString& part) { return int(part.toUcs4().size()); };
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            // The 1 is the blank between words. At width 10, "uno dos" and "tres" would take 7 + 1
            // + 4 = 12, so "tres" starts a line.
            if (!line.isEmpty() && length(line) + 1 + length(word) <= width) {
                line += u' ' + word;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            while (length(word) > width) {
                const QString head = cut(word, width);
                lines << head;
                word.remove(0, head.size());
            }
            line = word;
        }
        // Runs for an empty paragraph too, so blank lines survive and an empty text gives one
        // empty line.
        lines << line;
    }
    return lines;
}

QString fitted(QString text, int width)
{
    return trimmedRight(cut(std::move(text), width));
}

bool isKeepable(QStringView text, bool withLineEnds)
{
    if (!text.isValidUtf16())
        return false;
    return std::ranges::none_of(text, [&](QChar character) {
        const bool lineEnd = character == u'\n' || character == u'\r';
        return character.category() == QChar::Other_Control && !(withLineEnds && lineEnd);
    });
}

QString padded(const QString& text, int width)
{
    if (width <= 0)
        return {};
    const QString kept = fitted(text, width);
    return kept + QString(width - kept.toUcs4().size(), u' ');
}

QString rightAligned(qint64 number, int width)
{
    return QString::number(number).rightJustified(width);
}

bool isBlank(const QString& text)
{
    return QStringView(text).trimmed().isEmpty();
}

bool matchesLike(QStringView text, QStringView pattern)
{
    qsizetype inText = 0;
    qsizetype inPattern = 0;
    // Where to try again, with the last % taking one character more.
    qsizetype retryText = 0;
    qsizetype retryPattern = -1;
    // Only the last % needs retrying, as an earlier one gains nothing by taking more. With "abcb"
    // and "%b", the b at 1 matches but leaves text over, so the search resumes at 2 and ends on
    // the b at 3.
    while (inText < text.size()) {
        const bool more = inPattern < pattern.size();
        if (more && pattern[inPattern] == u'%') {
            retryPattern = ++inPattern;
            retryText = inText;
        } else if (more && (pattern[inPattern] == u'_' || pattern[inPattern] == text[inText])) {
            inText = pattern[inPattern++] == u'_' ? after(text, inText) : inText + 1;
        } else if (retryPattern >= 0) {
            inPattern = retryPattern;
            inText = retryText = after(text, retryText);
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern must be all %: an empty text matches "%"
    // but not "_".
    return pattern.mid(inPattern).count(u'%') == pattern.size() - inPattern;
}

QString nameSortKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar letter : name) {
        if (letter.unicode() < 128)
            key += letter.toUpper();
        else if (letter == u'ñ' || letter == u'Ñ')
            key += u"N~";
        else if (const qsizetype place = accentedLetters.indexOf(letter); place >= 0)
            key += plainLetters[place];
        else
            key += letter;
    }
    return key;
}

} // namespace talmira
