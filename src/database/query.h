#pragma once

// Reading and writing, on the default connection. A statement that meets a lock is repeated; one that fails
// throws DatabaseError. Nothing here commits.

#include "database/connection.h"
#include "database/row.h"

namespace talmira {

/// The values of a table's key columns, in their order.
using Key = std::vector<Value>;

/// A SELECT, begun with `from`:
///
///     from(CUADROS).join(VITICU, VITICU.VitiNro == CUADROS.VitiNro)
///         .select({CUADROS.CuadNro, VITICU.VitiNom}).where(CUADROS.VitiNro >=
///         3).orderBy({VITICU.VitiNom}).all()
///
/// Without `select` it reads every column of every table. Columns that a left join did not find are empty.
class Query {
public:
    explicit Query(const Table& table);

    // Each of these adds to what is there.
    Query& select(const std::vector<Term>& terms);
    Query& join(const Table& table, Condition on);
    Query& leftJoin(const Table& table, Condition on);
    Query& where(const Condition& condition);
    Query& groupBy(const std::vector<Term>& terms);
    Query& having(const Condition& condition);
    Query& orderBy(const std::vector<Ordering>& order);

    Query& distinct();
    Query& limit(int rows);
    /// Takes an update lock on the rows of the first table. Otherwise reads are dirty: they never wait.
    Query& forUpdate();
    Query& committedOnly();
    Query& fastFirstRows();

    std::vector<Row> all() const;
    std::optional<Row> first() const;
    bool exists() const;
    qint64 count() const;
    /// One term of the first row, or its empty value: `from(LOTES).value(sumOf(LOTES.LoteCant))`.
    template <typename T>
    T value(const Expression<T>& term) const
    {
        const auto row = Query(*this).only(term).first();
        return row ? (*row)[term] : T();
    }
    template <typename T>
    std::vector<T> values(const Expression<T>& term) const
    {
        std::vector<T> result;
        for (const Row& row : Query(*this).only(term).all())
            result.push_back(row[term]);
        return result;
    }

    const Table& table() const { return *m_sources.front().table; }
    bool isOrdered() const { return !m_order.empty(); }
    Statement statement(const Dialect& dialect) const;
    void write(SqlWriter& sql) const;

private:
    struct Source {
        const Table* table;
        Condition on = {};
        bool optional = false;
    };

    friend struct LockedRow tryLock(const Table&, const Key&);
    friend Condition exists(Query);
    Query& only(const Term& term);
    Row::Layout layout() const;
    void writeSources(SqlWriter& sql) const;
    void writeOrder(SqlWriter& sql) const;

    std::vector<Source> m_sources;
    std::vector<Term> m_terms;
    Condition m_condition;
    std::vector<Term> m_groups;
    Condition m_groupCondition;
    std::vector<Ordering> m_order;
    ReadHints m_hints;
    bool m_distinct = false;
};

inline Query from(const Table& table)
{
    return Query(table);
}

/// Holds where the subquery, which may name the outer query's columns, has a row.
Condition exists(Query subquery);
/// A subquery that selects one term and gives at most one row, as a value of the outer query.
Term valueOf(const Query& subquery, const Mask& mask);

/// Equality on the key columns; on the first of them only, when `key` is shorter.
Condition hasKey(const Table& table, const Key& key);
Key keyOf(const Table& table, const Row& row);

/// `find(EMPRESA, {3})`
std::optional<Row> find(const Table& table, const Key& key);
/// Reads under an update lock, waiting while another station holds the row.
std::optional<Row> findForUpdate(const Table& table, const Key& key);

struct LockedRow {
    Outcome outcome; ///< Done, NoRow or Locked.
    Row row;
};
/// Reads under an update lock, without waiting.
LockedRow tryLock(const Table& table, const Key& key);

/// Columns that are not given get their empty value. A duplicate key is a failure.
void insert(const Table& table, const Row& row);
void insert(const Table& table, std::initializer_list<Assignment> values);
/// False, with the transaction intact, when the key is taken.
bool insertIfNew(const Table& table, const Row& row);
bool insertIfNew(const Table& table, std::initializer_list<Assignment> values);

// These return the number of rows that they touched.

qint64 update(const Table& table, std::initializer_list<Assignment> values, const Condition& where);
/// Writes the columns of the table that `row` has, other than the key, to the row with its key.
qint64 update(const Table& table, const Row& row);
qint64 removeWhere(const Table& table, const Condition& where);

} // namespace talmira
