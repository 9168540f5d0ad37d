#pragma once

#include "database/statement.h"
#include "database/table.h"

namespace talmira {

/// A term with a value of its type: `{EMPRESA.EmprNom, "CENTRAL"}`.
struct Assignment {
    template <typename T>
    Assignment(const Expression<T>& term, const Operand<T>& value) : term(term), value(value)
    {
    }

    Term term;
    Value value;
};

/// Values by term: a table's row, a query's row, or what a screen holds. `row[EMPRESA.EmprNom]`.
class Row {
public:
    using Layout = std::shared_ptr<std::vector<Term>>;

    Row() = default;
    /// A row of the table, empty but for the given values.
    explicit Row(const Table& table, std::initializer_list<Assignment> values = {});
    Row(Layout layout, std::vector<Value> values) : m_layout(std::move(layout)), m_values(std::move(values))
    {
    }
    /// One of the rows that a driver delivered, whose values are made when they are first asked for.
    Row(Layout layout, std::shared_ptr<const DeliveredRows> rows, size_t index)
        : m_layout(std::move(layout)), m_delivered(std::move(rows)), m_index(index)
    {
    }

    template <typename T>
    T operator[](const Expression<T>& term) const
    {
        // Without copying the value first: rows are read by the thousand.
        if (const qsizetype index = indexOf(term); index >= 0)
            return values()[index].template to<T>();
        return value(term).template to<T>();
    }

    template <typename T>
    Row& set(const Expression<T>& term, const Operand<T>& value)
    {
        return setValue(term, Value(value));
    }

    /// A variable never set is empty. Asking for a column that was not read is a bug, and throws.
    Value value(const Term& term) const;
    /// Keeps the value as the term's mask does: cut, trimmed, rounded. A term that the row lacks is added.
    Row& setValue(const Term& term, const Value& value);
    /// Sets every value that the other row has.
    Row& take(const Row& other);

    bool has(const Term& term) const { return indexOf(term) >= 0; }
    const std::vector<Term>& terms() const;
    std::vector<Value> valuesOf(const std::vector<Term>& terms) const;

private:
    const std::vector<Value>& values() const
    {
        if (m_delivered) {
            m_values = m_delivered->values(m_index);
            m_delivered.reset();
        }
        return m_values;
    }

    // Here, for it runs for every value read.
    qsizetype indexOf(const Term& term) const
    {
        if (!m_layout)
            return -1;
        const std::vector<Term>& own = *m_layout;
        for (size_t index = 0; index < own.size(); ++index) {
            if (own[index].is(term))
                return qsizetype(index);
        }
        return -1;
    }

    Layout m_layout; ///< Shared by all the rows of one query, until one of them gains a term.
    // A row is read from one thread, so that making its values on the way needs no lock.
    mutable std::shared_ptr<const DeliveredRows> m_delivered;
    size_t m_index = 0;
    mutable std::vector<Value> m_values;
};

} // namespace talmira
