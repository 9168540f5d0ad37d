/*
 * Restores the spelling of result column names that an engine has folded to lower case. The
 * statement is scanned once, without a full parse, for the bare words of its outermost select
 * list, split into those after AS and the rest. Each folded name is then matched, ignoring case,
 * against the words after AS, next the columns that the tables declare, and last the remaining
 * words. A name found in none of them stays as it came.
 */
#include "database/result_names.h"

#include "database/table.h"

#include <QHash>

#include <optional>

namespace talmira {

namespace {

bool startsName(QChar character)
{
    return character.isLetter() || character == u'_';
}

bool continuesName(QChar character)
{
    return character.isLetterOrNumber() || character == u'_' || character == u'$';
}

/// Where the text at `from` stops being a literal, a quoted name or a comment that begins there.
qsizetype pastQuoted(const QString& text, qsizetype from)
{
    const auto until = [&](QStringView end) {
        const qsizetype found = text.indexOf(end, from + 2);
        return found < 0 ? text.size() : found + end.size();
    };
    if (const QChar quote = text[from]; quote == u'\'' || quote == u'"') {
        for (qsizetype at = from + 1; at < text.size(); ++at) {
            if (text[at] != quote)
                continue;
            if (at + 1 == text.size() || text[at + 1] != quote)
                return at + 1;
            ++at; // a doubled quote is part of the text
        }
        return text.size();
    }
    const QStringView opening = QStringView(text).mid(from, 2);
    if (opening == u"--")
        return until(u"\n");
    if (opening == u"/*")
        return until(u"*/");
    // An unchanged position tells the caller that nothing quoted begins here.
    return from;
}

struct SelectedNames {
    QStringList given; ///< after AS
    QStringList others;
};

/// The bare names between the outermost SELECT and its FROM: the columns and the names given to them.
SelectedNames selectedNames(const QString& text)
{
    SelectedNames names;
    int depth = 0;
    bool inList = false;
    bool afterAs = false;
    for (qsizetype at = 0; at < text.size();) {
        if (const qsizetype past = pastQuoted(text, at); past != at) {
            at = past;
            // A quoted name uses up the AS before it, so the next bare word is not taken for the
            // given name.
            afterAs = false;
            continue;
        }
        const QChar character = text[at];
        if (!startsName(character)) {
            depth += character == u'(' ? 1 : character == u')' ? -1 : 0;
            afterAs &= character.isSpace();
            ++at;
            continue;
        }
        qsizetype end = at + 1;
        while (end < text.size() && continuesName(text[end]))
            ++end;
        const QString name = text.sliced(at, end - at);
        at = end;
        const bool given = std::exchange(afterAs, false);
        // Words inside parentheses are arguments or subqueries; in extract(year FROM d) this keeps
        // the inner FROM from ending the list.
        if (depth != 0)
            continue;
        if (name.compare("SELECT", Qt::CaseInsensitive) == 0)
            inList = true;
        else if (inList && name.compare("FROM", Qt::CaseInsensitive) == 0)
            break;
        else if (inList && name.compare("AS", Qt::CaseInsensitive) == 0)
            afterAs = true;
        else if (inList)
            (given ? names.given : names.others) << name;
    }
    return names;
}

/// The last, for a name given to a column comes after it.
std::optional<QString> among(const QStringList& names, const QString& name)
{
    const auto found = std::find_if(names.rbegin(), names.rend(), [&](const QString& candidate) {
        return candidate.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == names.rend() ? std::nullopt : std::optional(*found);
}

const QHash<QString, QString>& declaredNames()
{
    // Built on the first call and kept; where two tables spell a column differently, the one
    // inserted last wins.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byFolded;
        for (const Table* table : allTables()) {
            for (const Term& column : table->columns())
                byFolded.insert(column.name().toLower(), column.name());
        }
        return byFolded;
    }();
    return names;
}

} // namespace

void spellAsWritten(const QString& statement, QStringList& names)
{
    const SelectedNames written = selectedNames(statement);
    for (QString& name : names) {
        if (name != name.toLower())
            continue; // quoted
        // The order matters: with SELECT EmprNom AS EMPRNOM, emprnom becomes EMPRNOM, since the
        // names after AS are tried before the declared ones.
        if (const auto given = among(written.given, name))
            name = *given;
        else if (const auto declared = declaredNames().find(name); declared != declaredNames().end())
            name = *declared;
        else if (const auto other = among(written.others, name))
            name = *other;
    }
}

} // namespace talmira
