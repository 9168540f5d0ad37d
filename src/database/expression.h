#pragma once

#include "values/mask.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace talmira {

class SqlWriter;
class Table;

/// Something that has a value in a row: a column, a calculation, or a screen's variable. Copies are the same
/// term, and a row is indexed by that identity. `Expression<T>` adds the C++ type.
class Term {
public:
    struct Definition {
        QString name;
        Mask mask;
        const Table* table = nullptr; ///< Of a column.
        bool isKey = false;
        std::function<void(SqlWriter&)> write; ///< Of a calculation.
    };

    explicit Term(Definition definition);

    const QString& name() const { return m_definition->name; }
    const Mask& mask() const { return m_definition->mask; }
    const Table* table() const { return m_definition->table; }
    bool isKey() const { return m_definition->isKey; }
    bool isVariable() const { return !table() && !m_definition->write; }
    bool is(const Term& other) const { return m_definition == other.m_definition; }
    void write(SqlWriter& sql) const;

private:
    std::shared_ptr<const Definition> m_definition;
};

template <typename T>
class Expression : public Term {
public:
    explicit Expression(Term term) : Term(std::move(term)) {}
};

/// A value that lives in a row in memory only: a filter, a dialog's field, a name shown beside a code.
template <typename T>
class Variable : public Expression<T> {
public:
    explicit Variable(Mask mask, QString name = {})
        : Expression<T>(Term({.name = std::move(name), .mask = mask}))
    {
    }
};

/// A WHERE or ON clause. The empty condition holds for every row, which is what an unset filter wants.
class Condition {
public:
    Condition() = default;
    explicit Condition(std::function<void(SqlWriter&)> write) : m_write(std::move(write)) {}

    bool isEmpty() const { return !m_write; }
    void write(SqlWriter& sql) const;

private:
    std::function<void(SqlWriter&)> m_write;
};

Condition operator&&(const Condition& left, const Condition& right);
Condition operator||(const Condition& left, const Condition& right);
Condition operator!(const Condition& condition);

/// `comparison` is SQL's sign for it. Texts other than keys are less or greater in the order of names.
Condition compare(const Term& term, const char* comparison, const Value& value);
Condition compare(const Term& left, const char* comparison, const Term& right);

/// What may stand opposite a T in a comparison. Integers are widened, so that a ten-digit code is never cut.
template <typename T>
using Operand = std::conditional_t<std::is_integral_v<T>, qint64, T>;

#define TALMIRA_COMPARISON(op, sign)                                                                         \
    template <typename T>                                                                                    \
    Condition operator op(const Expression<T>& term, const Operand<T>& value)                                \
    {                                                                                                        \
        return compare(term, sign, Value(value));                                                            \
    }                                                                                                        \
    template <typename T, typename U>                                                                        \
    Condition operator op(const Expression<T>& left, const Expression<U>& right)                             \
    {                                                                                                        \
        return compare(left, sign, right);                                                                   \
    }
TALMIRA_COMPARISON(==, "=")
TALMIRA_COMPARISON(!=, "<>")
TALMIRA_COMPARISON(<, "<")
TALMIRA_COMPARISON(<=, "<=")
TALMIRA_COMPARISON(>, ">")
TALMIRA_COMPARISON(>=, ">=")
#undef TALMIRA_COMPARISON

/// For short lists: SQL Server takes 2100 values in a statement.
Condition isOneOf(const Term& term, const std::vector<Value>& values);
/// `matchesLike` against the text padded to its column's width.
Condition isLike(const Term& text, const QString& pattern);
/// The usual text filter: what was typed, then anything. A blank filter passes every row.
Condition beginsWith(const Term& text, const QString& typed);
/// Holds where a left join found no row.
Condition isMissing(const Term& column);

/// `function(term)` with the given mask. Over no rows the result is the empty value.
Term aggregate(const char* function, const Term& term, Mask mask);

Expression<qint64> countOfRows();

template <typename T>
Expression<T> sumOf(const Expression<T>& term)
{
    return Expression<T>(aggregate("SUM", term, digits(18, term.mask().decimals)));
}

template <typename T>
Expression<T> maximumOf(const Expression<T>& term)
{
    return Expression<T>(aggregate("MAX", term, term.mask()));
}

template <typename T>
Expression<T> minimumOf(const Expression<T>& term)
{
    return Expression<T>(aggregate("MIN", term, term.mask()));
}

/// A step of an ORDER BY. Texts other than keys sort as names.
struct Ordering {
    Ordering(Term term, bool descending = false) : term(std::move(term)), descending(descending) {}
    template <typename T>
    Ordering(const Expression<T>& term) : term(term)
    {
    }

    Term term;
    bool descending = false;
};

inline Ordering descending(const Term& term)
{
    return {term, true};
}

} // namespace talmira
