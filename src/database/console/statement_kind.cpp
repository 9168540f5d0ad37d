#include "database/console/statement_kind.h"

#include <QSet>
#include <QStringList>

namespace talmira {

namespace {

/// Words that change data, definitions or the session wherever they stand in a statement.
const QSet<QString>& changingWords()
{
    static const QSet<QString> words = {
        "INSERT", "UPDATE", "DELETE", "MERGE",   "INTO",   "CREATE",   "DROP",      "ALTER",   "TRUNCATE",
        "GRANT",  "REVOKE", "EXEC",   "EXECUTE", "CALL",   "PRAGMA",   "ATTACH",    "DETACH",  "COPY",
        "VACUUM", "LOCK",   "SET",    "BEGIN",   "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "DO"};
    return words;
}

/// Splits a text into its statements' words, upper case; strings, comments and quoted names become blanks.
class Tokens {
public:
    Tokens(const QString& sql, Engine engine) : m_sql(sql), m_engine(engine) {}

    /// The words of each statement, empty statements left out.
    QList<QStringList> statements()
    {
        QList<QStringList> result;
        QStringList current;
        const auto endStatement = [&] {
            if (!current.isEmpty())
                result.append(current);
            current.clear();
        };
        while (m_at < m_sql.size()) {
            const QChar c = m_sql[m_at];
            if (c == u';') {
                endStatement();
                ++m_at;
            } else if (c == u'-' && peek(1) == u'-') {
                skipLineComment();
            } else if (c == u'/' && peek(1) == u'*') {
                skipBlockComment();
            } else if (c == u'\'') {
                skipQuoted(u'\'');
                current.append(QString()); // a value stands there
            } else if ((c == u'E' || c == u'e') && peek(1) == u'\'' && m_engine == Engine::PostgreSql) {
                ++m_at;
                skipQuoted(u'\'', true);
                current.append(QString());
            } else if (c == u'"' || (c == u'`' && m_engine == Engine::Sqlite)) {
                skipQuoted(c);
                current.append(QString());
            } else if (c == u'[' && m_engine != Engine::PostgreSql) { // there, a subscript
                skipQuoted(u']');
                current.append(QString());
            } else if (c == u'$' && m_engine == Engine::PostgreSql && dollarTag()) {
                current.append(QString());
            } else if (c.isLetter() || c == u'_') {
                const qsizetype start = m_at;
                while (m_at < m_sql.size()
                       && (m_sql[m_at].isLetterOrNumber() || m_sql[m_at] == u'_' || m_sql[m_at] == u'$'))
                    ++m_at;
                current.append(m_sql.mid(start, m_at - start).toUpper());
            } else {
                // A byte order mark is no blank to an engine.
                if (!c.isSpace() || c == QChar(0xfeff))
                    current.append(QString());
                ++m_at;
            }
        }
        endStatement();
        return result;
    }

    /// The text with each comment and each run of blanks between its words made one blank, and none before
    /// or after them; strings and quoted names as they stand. Empty when it holds nothing else.
    QString condensed()
    {
        QString kept;
        bool blank = false;
        while (m_at < m_sql.size()) {
            const QChar c = m_sql[m_at];
            const qsizetype start = m_at;
            if ((c == u'-' && peek(1) == u'-') || (c == u'/' && peek(1) == u'*')
                || (c.isSpace() && c != QChar(0xfeff))) {
                if (c == u'-')
                    skipLineComment();
                else if (c == u'/')
                    skipBlockComment();
                else
                    ++m_at;
                blank = true;
                continue;
            }
            if (c == u'\'') {
                skipQuoted(u'\'');
            } else if ((c == u'E' || c == u'e') && peek(1) == u'\'' && m_engine == Engine::PostgreSql) {
                ++m_at;
                skipQuoted(u'\'', true);
            } else if (c == u'"' || (c == u'`' && m_engine == Engine::Sqlite)) {
                skipQuoted(c);
            } else if (c == u'[' && m_engine != Engine::PostgreSql) {
                skipQuoted(u']');
            } else if (c.isLetter() || c == u'_') {
                while (m_at < m_sql.size()
                       && (m_sql[m_at].isLetterOrNumber() || m_sql[m_at] == u'_' || m_sql[m_at] == u'$'))
                    ++m_at;
            } else if (!(c == u'$' && m_engine == Engine::PostgreSql && dollarTag())) {
                ++m_at;
            }
            if (blank && !kept.isEmpty())
                kept += u' ';
            blank = false;
            kept += QStringView(m_sql).mid(start, m_at - start);
        }
        return kept;
    }

private:
    QChar peek(int ahead) const { return m_at + ahead < m_sql.size() ? m_sql[m_at + ahead] : QChar(); }

    /// Past the end mark, or to the end of the text when it has none.
    void skipTo(QStringView mark, int from)
    {
        const qsizetype found = m_sql.indexOf(mark, m_at + from);
        m_at = found < 0 ? m_sql.size() : found + mark.size();
    }

    /// SQLite ends such a comment at a line feed alone; the servers at a carriage return too.
    void skipLineComment()
    {
        while (m_at < m_sql.size() && m_sql[m_at] != u'\n'
               && (m_engine == Engine::Sqlite || m_sql[m_at] != u'\r'))
            ++m_at;
    }

    /// The servers nest block comments; SQLite ends one at the first "*/".
    void skipBlockComment()
    {
        m_at += 2;
        if (m_engine == Engine::Sqlite)
            return skipTo(u"*/", 0);
        for (int depth = 1; depth > 0 && m_at < m_sql.size();) {
            if (m_sql[m_at] == u'/' && peek(1) == u'*') {
                ++depth;
                m_at += 2;
            } else if (m_sql[m_at] == u'*' && peek(1) == u'/') {
                --depth;
                m_at += 2;
            } else {
                ++m_at;
            }
        }
    }

    /// A quote doubled is one quote inside; `backslashes` for the strings in which a backslash escapes.
    void skipQuoted(QChar close, bool backslashes = false)
    {
        ++m_at;
        while (m_at < m_sql.size()) {
            const QChar c = m_sql[m_at++];
            if (backslashes && c == u'\\')
                ++m_at;
            else if (c == close) {
                if (m_at < m_sql.size() && m_sql[m_at] == close && close != u']')
                    ++m_at;
                else
                    return;
            }
        }
    }

    /// A dollar-quoted string, $tag$ ... $tag$; false when the dollar opens none.
    bool dollarTag()
    {
        qsizetype end = m_at + 1;
        while (end < m_sql.size() && (m_sql[end].isLetterOrNumber() || m_sql[end] == u'_'))
            ++end;
        if (end >= m_sql.size() || m_sql[end] != u'$')
            return false;
        const QString tag = m_sql.mid(m_at, end - m_at + 1);
        m_at = end + 1;
        skipTo(tag, 0);
        return true;
    }

    const QString& m_sql;
    Engine m_engine;
    qsizetype m_at = 0;
};

} // namespace

StatementKind statementKind(const QString& sql, Engine engine)
{
    const QList<QStringList> statements = Tokens(sql, engine).statements();
    if (statements.isEmpty())
        return StatementKind::Empty;
    if (statements.size() > 1)
        return StatementKind::Other;
    const QStringList& words = statements.front();
    const QString first = words.front();
    if (first != u"SELECT" && first != u"WITH" && first != u"VALUES")
        return StatementKind::Other;
    for (const QString& word : words)
        if (changingWords().contains(word))
            return StatementKind::Other;
    return StatementKind::ReadQuery;
}

bool copiesThroughClient(const QString& sql, Engine engine)
{
    for (const QStringList& words : Tokens(sql, engine).statements())
        if (words.front() == u"COPY" && (words.contains(u"STDOUT") || words.contains(u"STDIN")))
            return true;
    return false;
}

namespace {

/// The words that name what a statement does to the database, and those that may stand between such a word
/// and the name of what it acts on.
const QSet<QString>& actingWords()
{
    static const QSet<QString> words = {"INSERT", "UPDATE",  "DELETE", "MERGE",   "TRUNCATE", "DROP",
                                        "ALTER",  "CREATE",  "GRANT",  "REVOKE",  "COPY",     "CALL",
                                        "DO",     "LOCK",    "VACUUM", "ATTACH",  "DETACH",   "PRAGMA",
                                        "EXEC",   "EXECUTE", "INTO",   "REPLACE", "REINDEX"};
    return words;
}
const QSet<QString>& wordsBeforeTheName()
{
    static const QSet<QString> words = {"INTO",      "FROM",     "TABLE",    "ONLY",      "OR",
                                        "REPLACE",   "IF",       "NOT",      "EXISTS",    "UNIQUE",
                                        "INDEX",     "VIEW",     "FUNCTION", "PROCEDURE", "TRIGGER",
                                        "SCHEMA",    "SEQUENCE", "RULE",     "POLICY",    "TEMP",
                                        "TEMPORARY", "UNLOGGED", "DATABASE", "ROLE",      "MATERIALIZED"};
    return words;
}

/// What the text does to the database and to what, such as "UPDATE USUARI", where the text does not begin by
/// saying so: a write inside a WITH, after a first statement, or a SELECT that makes a table. Empty where the
/// text begins with it, or reads only.
QString hiddenAction(const QString& sql, Engine engine)
{
    const QList<QStringList> statements = Tokens(sql, engine).statements();
    bool first = true;
    for (const QStringList& words : statements) {
        for (qsizetype at = 0; at < words.size(); ++at, first = false) {
            if (!actingWords().contains(words[at]))
                continue;
            if (first)
                return {}; // the line's own first word tells it
            QStringList head = {words[at] == u"INTO" ? "SELECT INTO" : words[at]};
            qsizetype next = at + 1;
            while (next < words.size() && wordsBeforeTheName().contains(words[next]))
                head << words[next++];
            if (next < words.size() && !words[next].isEmpty())
                head << words[next];
            return head.join(' ');
        }
    }
    return {};
}

} // namespace

QString auditedText(const QString& sql, Engine engine)
{
    const QString condensed = Tokens(sql, engine).condensed();
    if (condensed.isEmpty())
        return sql;
    const QString action = hiddenAction(sql, engine);
    return action.isEmpty() ? condensed : action + ": " + condensed;
}

} // namespace talmira
