#pragma once

#include "database/settings.h"
#include "database/statement.h"

#include <memory>

namespace talmira {

/// An open link to a database. It keeps each statement prepared, reads every result to its end so that no
/// cursor stays open, and leaves the transaction intact when a statement is refused.
class Driver {
public:
    /// Beyond so many prepared statements a driver forgets them all; lists of values make new texts without
    /// end.
    static constexpr int maxPrepared = 2000;
    /// How long one statement may run on a server before the server, or the driver, stops it.
    static constexpr int statementSeconds = 120;

    virtual ~Driver() = default;
    virtual Result run(const Statement& statement) = 0;
    /// Sends the statements in one text, which a server answers once, and gives their results in order, up
    /// to the first that is refused, which comes last: it undid only itself, and those after it did not run.
    /// Free text has the text to itself. Here each goes on its own.
    virtual std::vector<Result> runTogether(const std::vector<Statement>& statements);
    virtual Result endTransaction(bool commit) = 0;
    virtual Result setAutoCommit(bool on) = 0;
    /// Throws DatabaseError, naming the file, when the database's own file is damaged; from then on the
    /// driver writes nothing. A server looks after its own files.
    virtual void checkIntegrity() {}
    /// From another thread: asks the statement under way to stop, which then fails. Nothing when none is.
    virtual void cancel() {}
};

inline std::vector<Result> Driver::runTogether(const std::vector<Statement>& statements)
{
    std::vector<Result> results;
    for (const Statement& statement : statements) {
        results.push_back(run(statement));
        if (!results.back().succeeded())
            break;
    }
    return results;
}

// Each throws DatabaseError when the database cannot be opened.
/// A file opened read-only takes no write, and its schema is left as it is.
std::unique_ptr<Driver> openSqlite(const QString& file, bool readOnly = false, bool typedText = false);
/// From now on this process's SQLite connections, closing, leave the file's log and its shared index where
/// they are. For a process that opens the file beside the station: a process that finds no other's lock on
/// the file takes itself for its last user and removes them on closing, and the station's locks go, unseen,
/// as soon as anything in the station opens and closes one of those files; it would then read on in the
/// removed ones.
void keepSqliteLogOnClose();
std::unique_ptr<Driver> openOdbc(const DatabaseSettings& settings);
/// The driver of the settings' engine.
std::unique_ptr<Driver> openDriver(const DatabaseSettings& settings);

} // namespace talmira
