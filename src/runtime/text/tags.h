#pragma once

// Cuts pieces out of text marked up like XML, by plain search: comments, character data and escapes mean
// nothing here. Occurrences count from 1, and whatever is not found gives an empty text.

#include <QString>

namespace talmira {

/// The n-th element of that name with attributes, or else the n-th without them; nested ones included.
QString gettoken(const QString& text, const QString& name, int n = 1);
/// One more than the opening tags of that name, with or without attributes, whichever are more.
int getDepth(const QString& text, const QString& name);
/// The element around the key that the n-th closing tag after it closes.
QString getOutToken(const QString& text, const QString& key, int n);
/// The element of that name around the n-th occurrence of the key.
QString getNextToken(const QString& text, const QString& key, int n, const QString& name);
/// The element of that name, with attributes, that encloses the key; level 1 is the innermost.
QString getEnvToken(const QString& text, const QString& key, const QString& name, int level);
/// The quoted value after a key such as "name=".
QString getInToken(const QString& text, const QString& key);
/// The content of the element that closes last.
QString getValue(const QString& text);

/// Removes the namespace prefix from the tags of that name that have no attributes.
QString xCleanNS(QString text, const QString& name);
/// Removes every prefix that the text declares.
QString xCleanPrefixes(QString text);
/// The texts between tags, each followed by a blank.
QString xCleanTags(const QString& text);

} // namespace talmira
