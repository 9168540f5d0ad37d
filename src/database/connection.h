#pragma once

#include "database/engines/dialect.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QTimer;

namespace talmira {

class Driver;
class ServerWaiter;

/// One link to the database: autocommit off, read committed. Closing it rolls back what is pending.
///
/// On a server, reads alone open a transaction too, which holds a snapshot and share locks on what it read:
/// the server cannot clean up behind it, and a change of the schema waits for it. So once the program is back
/// in its event loop, about to wait for the user, a transaction that holds nothing but reads is ended. One
/// with writes or update locks in it stays, for whoever made them commits or undoes it.
///
/// A server may go away and come back. A statement that finds the link broken opens a new one at once; when
/// the server answers and nothing was pending, the statement runs again on it and nobody notices. Otherwise
/// it fails with Outcome::Lost, saying what was not saved, and each later statement tries to open the link
/// again until the server answers.
///
/// A server may also fall silent. Its answer is awaited on a thread that the connection keeps, so that the
/// wait can be shown and given up; a server that stays silent beyond its patience has lost its link. A COMMIT
/// whose answer is lost is looked up on a new link: the connection says whether it was stored, or that it
/// cannot tell.
class Connection {
public:
    /// Throws DatabaseError when the database cannot be opened.
    explicit Connection(const DatabaseSettings& settings);
    /// Over a driver that is already open, such as one that stands between the connection and another.
    Connection(const DatabaseSettings& settings, std::unique_ptr<Driver> driver);
    ~Connection();

    const DatabaseSettings& settings() const { return m_settings; }
    const Dialect& dialect() const { return dialectOf(m_settings.engine); }

    /// Sends a statement once and tells how it ended.
    Result send(const Statement& statement);
    /// Sends it again for as long as it meets a lock, and throws DatabaseError unless it is then done, finds
    /// no row, or ends as `tolerated`.
    Result execute(const Statement& statement, Outcome tolerated = Outcome::Done);

    void commit();
    void rollback();
    /// From another thread: asks the statement under way to stop, which then fails.
    void cancel();
    /// Throws DatabaseError, naming the file, when the database's own file is damaged; from then on nothing
    /// is written through this connection.
    void checkIntegrity();
    /// For a connection that runs free text. Switching it on commits. A read-only connection on a server
    /// keeps ending each statement with a rollback.
    void setAutoCommit(bool on);

    bool hasPendingWrites() const { return m_hasWritten; }
    /// Neither writes nor update locks are held.
    bool isIdle() const { return !m_hasWritten && !m_hasLocked; }
    /// Gives up update locks, unless that would lose pending writes.
    void releaseLocks();
    /// Ends a transaction on a server that holds nothing but reads. Nothing happens while an answer is
    /// awaited, and nothing is told: a link found broken is opened again by the next statement.
    void endReads();

    /// The code page in which the database keeps its texts, read from it once; 0 where they take any text.
    int textCodePage();

    qint64 statementsSent() const { return m_statementsSent; }
    /// How many transactions with writes or locks in them went with a broken link.
    qint64 transactionsLost() const { return m_transactionsLost; }

    /// What happens between two attempts on a locked row; it returns false to give up. Without one, a
    /// connection sleeps, and gives up after half a minute.
    static void setLockWait(std::function<bool()> wait);
    /// What happens, every few hundredths of a second, while a server is slow to answer the window's thread:
    /// called with false while the wait lasts, it returns false to give the wait up, which then counts as a
    /// lost link; called once with true when the wait is over.
    static void setServerWait(std::function<bool(bool over)> wait);
    /// How long a server may stay silent before its link counts as lost; a statement that runs as long is
    /// stopped by the server itself first.
    static void setServerPatience(std::chrono::milliseconds patience);
    static std::chrono::milliseconds serverPatience();

private:
    friend class Savepoint;
    void end(bool commit);
    Result sendOnce(const Statement& statement);
    /// After a statement: a transaction of reads alone is ended as soon as the window's event loop runs.
    void endReadsSoon();
    /// Runs `work` on the driver. On a server it runs on the connection's waiting thread, and a wait beyond
    /// the server's patience, or given up, ends as Outcome::Lost, the thread and the driver being left to
    /// finish alone.
    Result onServer(std::function<Result(Driver&)> work);
    /// After a COMMIT whose answer was lost: returns if the server stored it, else throws saying what is
    /// known. `ours` holds what the transaction was known by on the server, if anything.
    void settleLostCommit(const Result& failure, const std::vector<Value>& ours);
    enum class Stored { Yes, No, Unknown };
    Stored storedOrNot(const std::vector<Value>& ours);
    /// Opens the link again where it is broken. Throws DatabaseError while the server does not answer.
    void relink();
    /// The link broke under `failure`: the transaction is gone, and with it what was pending. Tries to open a
    /// new link, and tells whether one is open.
    bool dropLink(bool hadWork);
    enum class When { Running, Committing, CommitUnknown };
    [[noreturn]] void throwLost(const Result& failure, bool hadWork, bool relinked,
                                When when = When::Running);

    DatabaseSettings m_settings;
    /// Null while the link to the server is broken. Shared with the thread that awaits its answer, which may
    /// outlive a wait that was given up.
    std::shared_ptr<Driver> m_driver;
    std::mutex m_driverLock;                ///< Another thread's cancel meets the driver in use, or none.
    std::unique_ptr<ServerWaiter> m_waiter; ///< Started with the first wait, and again after one given up.
    bool m_autoCommit = false;
    bool m_awaiting = false; ///< An answer is awaited; a statement from within the wait is refused.
    bool m_hasWritten = false;
    bool m_hasLocked = false;
    bool m_hasRead = false;               ///< A statement ran on the server since its transaction began.
    std::unique_ptr<QTimer> m_readsEnder; ///< Made on the window's thread by the first read that needs it.
    qint64 m_process;                     ///< That opened the link.
    std::optional<int> m_textCodePage;
    qint64 m_transactionNumber = 0;
    qint64 m_statementsSent = 0;
    qint64 m_transactionsLost = 0;
};

/// Waits at most `grace` for the threads that waits given up left with a server, and tells whether none is
/// left.
bool givenUpWaitsEnded(std::chrono::milliseconds grace);
/// What the program returns from `main`: `code`, once no thread that a given-up wait left with a server is
/// still at work, after a moment's grace. One that is would outlive the objects that it uses as the program's
/// are destroyed, so the process then ends at once with `code`, without destroying them.
int finishProgram(int code);

/// Opens the default connection, unless it is open. A SQLite file gets the tables that it lacks.
void openDatabase(const DatabaseSettings& settings);
/// Closes the default connection, if it is open.
void closeDatabase();
/// The default connection, on which every query runs. Throws DatabaseError while none is open.
Connection& database();
/// Of the connection in use, 0 while none is open: a screen that sees the number grow during one of its steps
/// has lost what it had written and not committed.
qint64 transactionsLost();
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

/// Undoes, when it goes out of scope without `keep`, what was written and locked since it was made (or since
/// the last commit, if there was one in between). Earlier pending work stays.
class Savepoint {
public:
    Savepoint();
    Savepoint(const Savepoint&) = delete;
    ~Savepoint();

    /// The work since the savepoint stays, part of the transaction around it. The savepoint is released: a
    /// server keeps every savepoint that is not, and a long batch of steps would make each statement slower
    /// than the last.
    void keep();
    void undo();

private:
    Connection& m_connection;
    QString m_name; ///< Empty when there was no earlier work to protect.
    qint64 m_transactionNumber;
    bool m_hadWritten;
    bool m_settled = false;
};

} // namespace talmira
