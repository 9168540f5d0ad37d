/*
 * Reads tokens one at a time from a position that only moves forward. nextToken() first lets
 * hasMoreTokens() skip what cannot begin a token, so asking for more tokens moves the position
 * too, but never past the next token.
 */
#include "runtime/text/tokenizer.h"

#include "runtime/text/numbers.h"

namespace talmira {

namespace {

QString unquoted(const QString& token)
{
    const bool quoted = token.size() >= 2 && token.front() == token.back()
                        && (token.front() == u'"' || token.front() == u'\'');
    return quoted ? token.mid(1, token.size() - 2) : token;
}

} // namespace

StringTokenizer::StringTokenizer(QString text, QString separators)
    : m_text(std::move(text)), m_separators(std::move(separators))
{
}

bool StringTokenizer::hasMoreTokens()
{
    while (!atEnd() && (m_text[m_position] <= u' ' || (atSeparator() && !m_returnsSeparators)))
        ++m_position;
    return !atEnd();
}

Token StringTokenizer::nextToken()
{
    // Cleared even when no token follows, which is how xtoken() gives an empty text for an n
    // beyond the last.
    m_token.clear();
    m_number = 0;
    if (!hasMoreTokens())
        return Token::None;
    if (atSeparator()) {
        m_token = m_text[m_position++];
        return Token::Text;
    }

    while (!atEnd() && !atSeparator() && m_text[m_position] >= u' ')
        m_token += m_text[m_position++];
    if (m_parsesNumbers) {
        m_number = leadingNumber(m_token);
        // Tested before the quotes go, so a quoted "12" comes as text. A token such as 12a is text
        // too, but nToken() still gives 12.
        if (leadingDigits(m_token) == m_token)
            return Token::Number;
    }
    m_token = unquoted(m_token);
    return Token::Text;
}

QString xtoken(const QString& text, const QString& separators, int n)
{
    StringTokenizer tokens(text, separators);
    while (n > 0 && tokens.nextToken() != Token::None)
        --n;
    return tokens.sToken();
}

} // namespace talmira
