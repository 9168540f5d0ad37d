/*
 * Gathers a statement's text and its parameters side by side; terms and conditions write
 * themselves through the same writer.
 */
#include "database/sql_writer.h"

namespace talmira {

SqlWriter& SqlWriter::operator<<(const QString& sql)
{
    m_statement.text += sql;
    return *this;
}

SqlWriter& SqlWriter::operator<<(const char* sql)
{
    m_statement.text += QLatin1String(sql);
    return *this;
}

SqlWriter& SqlWriter::operator<<(const Term& term)
{
    term.write(*this);
    return *this;
}

SqlWriter& SqlWriter::operator<<(const Condition& condition)
{
    condition.write(*this);
    return *this;
}

SqlWriter& SqlWriter::parameter(Value value, const QString& sql)
{
    // Values must be added in the order of their `?` in the text.
    m_statement.parameters.push_back(std::move(value));
    return *this << sql;
}

QString SqlWriter::textOf(const Term& term) const
{
    // A separate writer leaves this statement untouched; parameters of the term are dropped.
    SqlWriter alone(m_dialect, m_statement.effect);
    return (alone << term).statement().text;
}

} // namespace talmira
