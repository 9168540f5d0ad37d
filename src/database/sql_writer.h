#pragma once

#include "database/engines/dialect.h"
#include "database/table.h"

namespace talmira {

/// Builds a statement for one dialect. A value can only enter as a parameter.
class SqlWriter {
public:
    SqlWriter(const Dialect& dialect, Statement::Effect effect)
        : m_dialect(dialect), m_statement{.effect = effect}
    {
    }

    const Dialect& dialect() const { return m_dialect; }
    Statement& statement() { return m_statement; }

    SqlWriter& operator<<(const QString& sql);
    SqlWriter& operator<<(const char* sql);
    SqlWriter& operator<<(const Term& term);
    SqlWriter& operator<<(const Condition& condition);
    /// Writes `sql`, whose one `?` stands for the value.
    SqlWriter& parameter(Value value, const QString& sql = "?");

    /// Writes each item, with commas between.
    template <typename Items, typename Write>
    SqlWriter& list(const Items& items, Write write)
    {
        const char* separator = "";
        for (const auto& item : items) {
            *this << std::exchange(separator, ", ");
            write(item);
        }
        return *this;
    }

    /// The text of a term, for the dialect to wrap.
    QString textOf(const Term& term) const;

private:
    const Dialect& m_dialect;
    Statement m_statement;
};

/// Codes (texts that are keys) sort by character; any other text is a name.
inline bool sortsAsName(const Term& term)
{
    return term.mask().isText() && !term.isKey();
}

} // namespace talmira
