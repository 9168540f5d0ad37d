#pragma once

#include "database/server_link.h"
#include "database/unit_of_work.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace talmira {

class Driver;

/// One link to the database: autocommit off, read committed. Closing it rolls back what is pending. The link
/// itself is a `ServerLink`, and the transaction under way on it a `UnitOfWork`.
///
/// A server may go away and come back. A statement that finds the link broken opens a new one at once; when
/// the server answers and nothing was pending, the statement runs again on it and nobody notices. Otherwise
/// it fails with Outcome::Lost, saying what was not saved, and each later statement tries to open the link
/// again until the server answers.
class Connection {
public:
    /// Throws DatabaseError when the database cannot be opened.
    explicit Connection(const DatabaseSettings& settings);
    /// Over a driver that is already open, such as one that stands between the connection and another.
    Connection(const DatabaseSettings& settings, std::unique_ptr<Driver> driver);
    ~Connection();

    const DatabaseSettings& settings() const { return m_link.settings(); }
    const Dialect& dialect() const { return dialectOf(settings().engine); }

    /// Sends a statement once and tells how it ended.
    Result send(const Statement& statement);
    /// Sends it again for as long as it meets a lock, and throws DatabaseError unless it is then done, finds
    /// no row, or ends as `tolerated`.
    Result execute(const Statement& statement, Outcome tolerated = Outcome::Done);

    void commit();
    void rollback();
    /// From another thread: asks the statement under way to stop, which then fails.
    void cancel() { m_link.cancel(); }
    /// Throws DatabaseError, naming the file, when the database's own file is damaged; from then on nothing
    /// is written through this connection.
    void checkIntegrity();
    /// For a connection that runs free text. Switching it on commits. A read-only connection on a server
    /// keeps ending each statement with a rollback.
    void setAutoCommit(bool on);

    bool hasPendingWrites() const { return m_unit.hasWritten(); }
    /// Neither writes nor update locks are held.
    bool isIdle() const { return m_unit.isIdle(); }
    /// Gives up update locks, unless that would lose pending writes.
    void releaseLocks();
    /// Ends a transaction on a server that holds nothing but reads (`UnitOfWork::endReads`).
    void endReads() { m_unit.endReads(); }

    /// The code page in which the database keeps its texts, read from it once; 0 where they take any text.
    int textCodePage();

    qint64 statementsSent() const { return m_statementsSent; }
    /// Changes each time a transaction ends, however it ends.
    qint64 transactionNumber() const { return m_unit.number(); }
    /// How many transactions with writes or locks in them went with a broken link.
    qint64 transactionsLost() const { return m_unit.lost(); }
    /// The last commit's, where its answer was lost and the server could not yet tell whether it stored it.
    const std::optional<UnsettledCommit>& unsettledCommit() const { return m_unit.unsettledCommit(); }
    /// What the server now says became of it (`UnitOfWork::fateOf`).
    CommitFate fateOf(const UnsettledCommit& commit) { return m_unit.fateOf(commit); }

    /// What happens between two attempts on a locked row; it returns false to give up. Without one, a
    /// connection sleeps, and gives up after half a minute.
    static void setLockWait(std::function<bool()> wait);
    /// What happens, every few hundredths of a second, while a server is slow to answer the window's thread:
    /// called with false while the wait lasts, it returns false to give the wait up, which then counts as a
    /// lost link; called once with true when the wait is over.
    static void setServerWait(std::function<bool(bool over)> wait)
    {
        ServerLink::setServerWait(std::move(wait));
    }
    /// How long a server may stay silent before its link counts as lost; a statement that runs as long is
    /// stopped by the server itself first.
    static void setServerPatience(std::chrono::milliseconds patience)
    {
        ServerLink::setServerPatience(patience);
    }
    static std::chrono::milliseconds serverPatience() { return ServerLink::serverPatience(); }

private:
    friend class Savepoint;
    friend class StatementRecord;
    friend class RewritingLostWork;
    UnitOfWork& unit() { return m_unit; }
    /// `ahead`, steps of the transaction, go in the same text before it; `stepsDone` tells whether they were
    /// done, whatever became of the statement.
    Result sendOnce(const Statement& statement, const std::vector<Statement>& ahead = {},
                    bool* stepsDone = nullptr);
    Result sendUnrecorded(const Statement& statement, const std::vector<Statement>& ahead = {},
                          bool* stepsDone = nullptr);
    /// A read inside a unit that holds writes or locks, where the server would hold what the read took to its
    /// transaction's end: a held unit holds only what it wrote and locked. The reads of one step share a
    /// savepoint, made in the text of the first of them and undone in, or before, that of the step's next
    /// statement that is not a read, or as the program waits for its user, whichever comes first. A read
    /// asked again in that savepoint is answered as it was the first time, without a word to the server,
    /// unless a connection of the process has changed something since.
    Result readLettingGo(const Statement& statement);
    /// Undoes the savepoint of the reads let go, if one is open, and ends it.
    Result letGoOfReads();
    /// The steps that do so, where one is open; it is then taken as done.
    std::vector<Statement> lettingGoOfReads();
    bool readsToLetGo() const { return m_readsSavepoint && *m_readsSavepoint == m_unit.number(); }
    /// Whether statements run in transactions that stay open until ended: not with autocommit, nor on a
    /// read-only login to a server, which ends each statement in a transaction of its own.
    bool keepsTransactions() const;

    ServerLink m_link;
    UnitOfWork m_unit{m_link, dialect()};
    bool m_autoCommit = false;
    std::optional<int> m_textCodePage;
    qint64 m_statementsSent = 0;
    std::vector<std::vector<Statement>*> m_records; ///< The innermost last.
    int m_rewritings = 0;
    /// The transaction in which the reads' savepoint was made, while it is open.
    std::optional<qint64> m_readsSavepoint;
    /// What the reads in that savepoint were answered, for a step that asks the same twice.
    std::vector<std::pair<Statement, Result>> m_readsAnswered;
    qint64 m_answeredAt = 0;              ///< What the process had changed when they were answered.
    std::unique_ptr<QTimer> m_readsLetGo; ///< Made on the window's thread by the first read that needs it.
};

/// While it lives, what is sent on the connection in use makes again work that a lost link took with it: a
/// statement that meets a broken link is told as losing pending work, even as the first of its transaction,
/// and is not sent again by itself.
class RewritingLostWork {
public:
    RewritingLostWork();
    RewritingLostWork(const RewritingLostWork&) = delete;
    ~RewritingLostWork();

private:
    Connection& m_connection;
};

/// While it lives, keeps in order what was sent on the connection in use that wrote, locked or set anything,
/// and was done: enough to send it all again into another transaction. Reads are left out. Only the
/// innermost record of several keeps a statement.
class StatementRecord {
public:
    StatementRecord();
    StatementRecord(const StatementRecord&) = delete;
    ~StatementRecord();

    std::vector<Statement> take() { return std::exchange(m_kept, {}); }

private:
    Connection& m_connection;
    std::vector<Statement> m_kept;
};

/// Opens the default connection, unless it is open. A SQLite file gets the tables that it lacks.
void openDatabase(const DatabaseSettings& settings);
/// Closes the default connection, if it is open.
void closeDatabase();
/// The default connection, on which every query runs. Throws DatabaseError while none is open.
Connection& database();
/// Of the connection in use, 0 while none is open: a screen that sees the number grow during one of its steps
/// has lost what it had written and not committed.
qint64 transactionsLost();

/// Whether a transaction with writes or locks in it was lost, with the link or undone by the server, since
/// this was made: what it held is no longer pending.
class LossSince {
public:
    LossSince() : m_before(transactionsLost()) {}
    bool happened() const { return transactionsLost() != m_before; }

private:
    qint64 m_before;
};
/// Whether the connection in use holds writes or locks that are not committed yet.
bool holdsUncommittedWork();

inline void commit()
{
    database().commit();
}

inline void rollback()
{
    database().rollback();
}

/// While it lives, another connection stands in for the default one.
class UsingConnection {
public:
    explicit UsingConnection(Connection& connection);
    UsingConnection(const UsingConnection&) = delete;
    ~UsingConnection();

private:
    Connection* m_previous;
};

} // namespace talmira
