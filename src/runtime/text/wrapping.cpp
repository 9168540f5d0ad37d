/*
 * Shortens a text to one line or breaks it into several.
 */
#include "runtime/text/wrapping.h"

#include <algorithm>

namespace talmira {

QString truncx(const QString& text, int length)
{
    const QString trimmed = text.trimmed();
    // "Bodega central" cut to 10 keeps 7 characters and the dots.
    if (trimmed.size() > length && length > 5)
        return trimmed.left(length - 3) + "...";
    return trimmed.left(std::max(length, 0));
}

QStringList applyWordWrap(const QString& text, int length)
{
    // With a length of 0 the rest would never shrink and the loop would not end.
    length = std::max(length, 1);
    QStringList lines;
    for (QStringView rest = QStringView(text).trimmed(); !rest.isEmpty();) {
        // The search includes the position just after a full line, so "uno dos tres" at 7 gives
        // "uno dos" and "tres".
        const qsizetype blank = rest.size() > length ? rest.lastIndexOf(u' ', length) : -1;
        const QStringView line = rest.left(blank > 0 ? blank : length);
        lines << line.trimmed().toString();
        rest = rest.mid(line.size()).trimmed();
    }
    return lines;
}

} // namespace talmira
