/*
 * Finds elements, attribute values and contents by searching for the literal text of tags. Most of
 * the getters locate a start and an end position and hand both to element(), which gives an empty
 * text if either is missing, so a failed search can be passed on unchecked. Nesting is followed
 * only where unpairedTag() does the search; the other getters take the nearest or the n-th match.
 * The xClean functions rewrite the text with regular expressions instead.
 */
#include "runtime/text/tags.h"

#include <QRegularExpression>

#include <algorithm>

namespace talmira {

namespace {

constexpr qsizetype missing = -1;

QString bareOpening(const QString& name)
{
    return u'<' + name + u'>';
}

QString openingWithAttributes(const QString& name)
{
    return u'<' + name + u' ';
}

QString closing(const QString& name)
{
    return "</" + name + u'>';
}

// Each search resumes after the previous match, so matches never overlap. A missing `from` has to
// stop the loop, because indexOf() would take -1 as the last character. An n below 1 finds
// nothing.
qsizetype nthIndex(const QString& text, const QString& sought, int n, qsizetype from = 0)
{
    qsizetype found = missing;
    for (; n > 0 && from != missing; --n) {
        found = text.indexOf(sought, from);
        from = found == missing ? missing : found + sought.size();
    }
    return found;
}

/// The name in the closing tag at `position`.
QString closedName(const QString& text, qsizetype position)
{
    // Skips the two characters of "</" and stops before the next ">".
    return text.mid(position + 2).section(u'>', 0, 0);
}

/// From `start` through the closing tag at `end`.
QString element(const QString& text, const QString& name, qsizetype start, qsizetype end)
{
    return start == missing || end == missing ? QString()
                                              : text.mid(start, end - start + closing(name).size());
}

/// Walks from `position` in steps of 1 or -1 to the level-th `sought` tag that no `partner` on the way
/// cancels.
qsizetype unpairedTag(QStringView text, qsizetype position, int step, const QString& sought,
                      const QStringList& partners, int level)
{
    // In "<a x><a></a></a>", walked forward from just after the first "<", the inner "<a>" raises
    // `open` to 1, the first "</a>" lowers it to 0, and the second is the one returned. Only tags
    // met while `open` is 0 use up a level. A position of -1 ends the walk at once.
    for (int open = 0; position >= 0 && position < text.size(); position += step) {
        const QStringView rest = text.mid(position);
        if (std::ranges::any_of(partners, [&](const QString& tag) { return rest.startsWith(tag); }))
            ++open;
        else if (rest.startsWith(sought) && open > 0)
            --open;
        else if (rest.startsWith(sought) && --level == 0)
            return position;
    }
    return missing;
}

} // namespace

QString gettoken(const QString& text, const QString& name, int n)
{
    qsizetype start = nthIndex(text, openingWithAttributes(name), n);
    if (start == missing)
        start = nthIndex(text, bareOpening(name), n);
    const QStringList openings{openingWithAttributes(name), bareOpening(name)};
    // The walk starts one character after the element's own opening, which would otherwise count
    // as a nested one.
    return element(text, name, start, unpairedTag(text, start + 1, 1, closing(name), openings, 1));
}

int getDepth(const QString& text, const QString& name)
{
    return 1 + int(std::max(text.count(openingWithAttributes(name)), text.count(bareOpening(name))));
}

QString getOutToken(const QString& text, const QString& key, int n)
{
    const qsizetype position = text.indexOf(key);
    const qsizetype end = nthIndex(text, "</", n, position);
    if (end == missing)
        return {};
    // The closing tag decides the name: in "<a><b>key</b></a>", n = 2 reaches "</a>" and so gives
    // the whole text, while n = 1 gives "<b>key</b>".
    const QString name = closedName(text, end);
    return element(text, name, text.lastIndexOf(u'<' + name, position), end);
}

QString getNextToken(const QString& text, const QString& key, int n, const QString& name)
{
    const qsizetype position = nthIndex(text, key, n);
    if (position == missing)
        return {};
    return element(text, name, text.lastIndexOf(u'<' + name, position),
                   text.indexOf(closing(name), position));
}

QString getEnvToken(const QString& text, const QString& key, const QString& name, int level)
{
    const qsizetype position = text.indexOf(key);
    const QString opening = openingWithAttributes(name);
    // Openings are sought backwards and closings forwards from the key, both to the same level, so
    // that the two ends belong to one element.
    return element(text, name, unpairedTag(text, position, -1, opening, {closing(name)}, level),
                   unpairedTag(text, position + 1, 1, closing(name), {opening}, level));
}

QString getInToken(const QString& text, const QString& key)
{
    const qsizetype position = text.indexOf(key);
    const qsizetype start = position + key.size();
    const qsizetype end = position == missing ? missing : nthIndex(text, "\"", 2, start);
    if (end == missing)
        return {};
    // The piece runs through the closing quote, so trimming removes blanks before the opening
    // quote but none inside the value: from ` " x "` it leaves `" x "`, and cutting both quotes
    // leaves ` x `.
    const QString value = text.mid(start, end - start + 1).trimmed().chopped(1);
    return value.startsWith(u'"') ? value.mid(1) : value;
}

QString getValue(const QString& text)
{
    const qsizetype end = text.lastIndexOf("</");
    if (end == missing)
        return {};
    const QString opening = bareOpening(closedName(text, end));
    // The first opening without attributes is taken, so "<a><b>1</b></a>" gives "<b>1</b>".
    const qsizetype start = text.indexOf(opening);
    return start == missing ? QString() : text.left(end).mid(start + opening.size());
}

QString xCleanNS(QString text, const QString& name)
{
    // The name is escaped so that a dot in it, for instance, matches only a dot.
    const QRegularExpression prefixed("(</?)[^<>]*:(" + QRegularExpression::escape(name) + ">)");
    return text.replace(prefixed, "\\1\\2");
}

QString xCleanPrefixes(QString text)
{
    static const QRegularExpression declaration(" xmlns:([^=]*)(?==)");
    // Every pass takes out the declaration it matched, so the search can start from the beginning
    // again and the loop ends when none is left.
    for (auto match = declaration.match(text); match.hasMatch(); match = declaration.match(text)) {
        const QString prefix = match.captured(1) + u':';
        text.replace(match.capturedStart(), match.capturedLength(), u' ');
        text.replace(u'<' + prefix, "<").replace("</" + prefix, "</");
    }
    return text;
}

QString xCleanTags(const QString& text)
{
    // Line breaks and indentation between two tags match as well and end up in the result.
    static const QRegularExpression betweenTags(">([^<]+)<");
    QString texts;
    for (const QRegularExpressionMatch& match : betweenTags.globalMatch(text))
        texts += match.captured(1) + u' ';
    return texts;
}

} // namespace talmira
