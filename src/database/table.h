#pragma once

#include "database/expression.h"

namespace talmira {

template <typename T>
class Column : public Expression<T> {
public:
    Column(Term declared) : Expression<T>(std::move(declared)) {}
};

/// A table, declared once as a struct of columns. The DDL, the statements and each field's width and mask all
/// come from the declaration.
///
///     struct Corks : Table {
///         Corks() : Table("CORCHOS") { orderIndex({CorcNom}); }
///         Column<int> CorcNro = key("CorcNro", digits(3));
///         Column<QString> CorcNom = column("CorcNom", chars(30));
///     };
///     extern const Corks CORCHOS; // defined in tables/schema.cpp
class Table {
public:
    struct Index {
        std::vector<Term> columns;
        bool ordersNames = false;
    };

    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& name() const { return m_name; }
    /// What statements call the table: its name, unless it is an `Alias`.
    const QString& alias() const { return m_alias; }
    const std::vector<Term>& columns() const { return *m_columns; }
    const std::shared_ptr<std::vector<Term>>& sharedColumns() const { return m_columns; }
    /// The primary key, in the order declared.
    const std::vector<Term>& keys() const { return m_keys; }
    const std::vector<Index>& indexes() const { return m_indexes; }
    /// Whether its rows stay as they were written, so that the engine refuses to change or remove one.
    bool keepsRows() const { return m_keepsRows; }

protected:
    explicit Table(const char* name);
    ~Table() = default;

    Term key(const char* name, Mask mask);
    Term column(const char* name, Mask mask);
    /// For joins, look-ups and delete refusals.
    void index(std::vector<Term> columns) { m_indexes.push_back({std::move(columns), false}); }
    /// For a list that is ordered by a name.
    void orderIndex(std::vector<Term> columns) { m_indexes.push_back({std::move(columns), true}); }
    void setAlias(const char* alias) { m_alias = alias; }
    /// Rows are only ever added: the schema has the engine refuse an update or a delete where rights do not.
    void keepRows() { m_keepsRows = true; }

private:
    QString m_name;
    QString m_alias;
    std::shared_ptr<std::vector<Term>> m_columns = std::make_shared<std::vector<Term>>();
    std::vector<Term> m_keys;
    std::vector<Index> m_indexes;
    bool m_keepsRows = false;
};

/// A second appearance of a table in one statement: `const Alias<MapObjects> parent("padre");`
template <typename T>
struct Alias : T {
    explicit Alias(const char* alias) { this->setAlias(alias); }
};

/// Every table of the database.
const std::vector<const Table*>& allTables();

} // namespace talmira
