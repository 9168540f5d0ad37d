#pragma once

#include "values/decimal.h"

namespace talmira {

enum class Token { None = -1, Text = 1, Number = 2 };

/// Cuts a text at separators and control characters. Empty fields are skipped; a token loses its leading
/// blanks and the quotes around it, but quotes do not protect a separator.
class StringTokenizer {
public:
    explicit StringTokenizer(QString text, QString separators = "\t");

    /// Tokens of digits come as numbers.
    void parseNumbers() { m_parsesNumbers = true; }
    /// Separators come as tokens too.
    void returnSeparators() { m_returnsSeparators = true; }

    bool hasMoreTokens();
    Token nextToken();
    /// The last token.
    QString sToken() const { return m_token; }
    /// The number that the last token begins with, when numbers are parsed.
    Decimal nToken() const { return m_number; }

private:
    bool atEnd() const { return m_position >= m_text.size(); }
    bool atSeparator() const { return m_separators.contains(m_text[m_position]); }

    QString m_text;
    QString m_separators;
    qsizetype m_position = 0;
    bool m_parsesNumbers = false;
    bool m_returnsSeparators = false;
    QString m_token;
    Decimal m_number;
};

inline StringTokenizer tokenizer(const QString& text, const QString& separators = "\t")
{
    return StringTokenizer(text, separators);
}

/// The n-th token, from 1; an empty text when there is none.
QString xtoken(const QString& text, const QString& separators, int n);

} // namespace talmira
