#pragma once

#include "database/engines/dialect.h"

#include <functional>
#include <memory>

namespace talmira {

class Driver;

/// One link to the database: autocommit off, read committed. Closing it rolls back what is pending.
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

    qint64 statementsSent() const { return m_statementsSent; }

    /// What happens between two attempts on a locked row; it returns false to give up. Without one, a
    /// connection sleeps, and gives up after half a minute.
    static void setLockWait(std::function<bool()> wait);

private:
    friend class Savepoint;
    void end(bool commit);
    Result runAndUndo(const Statement& statement);

    DatabaseSettings m_settings;
    std::unique_ptr<Driver> m_driver;
    bool m_autoCommit = false;
    bool m_hasWritten = false;
    bool m_hasLocked = false;
    qint64 m_transactionNumber = 0;
    qint64 m_statementsSent = 0;
};

/// Opens the default connection, unless it is open. A SQLite file gets the tables that it lacks.
void openDatabase(const DatabaseSettings& settings);
/// Closes the default connection, if it is open.
void closeDatabase();
/// The default connection, on which every query runs. Throws DatabaseError while none is open.
Connection& database();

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

    void keep() { m_settled = true; }
    void undo();

private:
    Connection& m_connection;
    QString m_name; ///< Empty when there was no earlier work to protect.
    qint64 m_transactionNumber;
    bool m_hadWritten;
    bool m_settled = false;
};

} // namespace talmira
