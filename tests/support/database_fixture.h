#pragma once

#include "database/query.h"
#include "support/printers.h"

namespace talmira {

/// A test over a real, empty database of the engine that this run uses, with the clock stopped at
/// 15/03/2024 10:30.
class DatabaseTest : public testing::Test {
public:
    DatabaseTest();
    ~DatabaseTest() override;

    static bool onSqlite();
    /// Where this process's database is; no other process uses it.
    static DatabaseSettings settings();
    /// Empties a table that keeps its rows (`Table::keepsRows`) as whoever holds it may: the server's
    /// administrator, or the owner of the file, who drops its guards and makes them again. Commits.
    static void emptyKeptRows(const Table& table);
    /// Empties these tables, each as `removeWhere` or `emptyKeptRows` may, and commits.
    static void emptyTables(const std::vector<const Table*>& tables);

protected:
    /// What the stored name of a test's own table begins with, which no table of the program's has.
    static constexpr char ownTablePrefix[] = "PRUEBA_";
    /// Adds tables of the test's own to the database, empty. A table whose stored name lacks the prefix, or
    /// is the program's, is refused: a table of the same name would be taken for it.
    static void useTables(const std::vector<const Table*>& tables);
    /// Runs statements that change the schema as the server's administrator, who holds it, and commits; on
    /// SQLite as the program, the file's owner. The station's own transaction is committed first, so that
    /// they do not wait for its locks.
    static void asSchemaOwner(const QStringList& statements);
    /// Stores and commits rows. Each lists its values in the order of `columns`.
    static void given(const std::vector<Term>& columns, const std::vector<std::vector<Value>>& rows);

    /// Runs statements as a second station. What it leaves uncommitted stays locked until it commits.
    void atOtherStation(const std::function<void()>& work);
    /// Runs `step` while a second station holds what `change` wrote there and has not committed; that station
    /// commits at this one's first wait for a lock, and a wait that lasts gives up after a few tries. Returns
    /// how often this station waited.
    int whileAnotherStationHolds(const std::function<void()>& change, const std::function<void()>& step);
    /// What a second station sees of these columns, in key order: only what has been committed.
    std::vector<std::vector<Value>> committed(const std::vector<Term>& columns, const Condition& where = {});

private:
    std::unique_ptr<Connection> m_otherStation;
};

using Rows = std::vector<std::vector<Value>>;

} // namespace talmira
