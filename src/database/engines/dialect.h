#pragma once

#include "database/settings.h"
#include "database/statement.h"
#include "values/text.h"

#include <chrono>

namespace talmira {

class ConsoleDialect;
class LoginDialect;
class TrailDialect;
class SessionDialect;

/// What a read means to do about other stations' work. Each dialect renders the intent its own way.
enum class Locking {
    Dirty,     ///< Never waits; may see what is not committed yet.
    Committed, ///< Sees only what is committed.
    Update,    ///< Keeps the rows until the transaction ends, waiting for them if need be.
    UpdateNoWait
};

struct ReadHints {
    Locking locking = Locking::Dirty;
    int limit = 0;
    bool fastFirstRows = false;
};

/// The shapes of the program's SQL that differ by engine; the defaults are what SQLite and PostgreSQL share.
/// What the SQL console, its logins, the audit trail and a session's end need of an engine are parts of their
/// own, reached from here; an engine without one gives a part that has nothing.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual QString identifier(const QString& name) const { return name; }
    /// The name by which the program's statements reach a table whose rows are kept, the audit trail's: on a
    /// server with its schema, so that a table of that name which a login puts earlier in its path changes
    /// nothing that the program writes or shows.
    virtual QString keptTable(const QString& name) const { return identifier(name); }
    /// Whether the names of a result come back in lower case unless they were quoted.
    virtual bool foldsNames() const { return false; }
    /// A bare name, quoted so that it can only be taken as one.
    virtual QString delimited(const QString& name) const { return '"' + name.toLower() + '"'; }
    /// Sets whether free text may read what is not committed, where the engine can.
    virtual QString isolation(bool /*readCommitted*/) const { return {}; }
    virtual QString columnType(const Mask& mask) const = 0;
    virtual QString emptyDate() const { return "'1753-01-01 00:00:00'"; }
    /// The parameter with which a column is compared to the value.
    virtual QString operand(const Value&) const { return "?"; }
    virtual QString addColumn() const { return "ADD COLUMN"; }
    /// Makes the engine refuse every `change` ("UPDATE" or "DELETE") of the table's rows, under that name and
    /// with those words; empty where that is left to the logins' rights.
    virtual QString keptRows(const QString& /*name*/, const QString& /*table*/, const QString& /*change*/,
                             const QString& /*refusal*/) const
    {
        return {};
    }
    /// Gives (table, column) for every column there is, (table, index) for every index, and (table, name)
    /// for what `keptRows` made.
    virtual QString catalogue() const = 0;
    /// Reads, and sets to the one parameter, the number that a database file keeps for its user; empty where
    /// the engine has none.
    virtual QString schemaMark() const { return {}; }
    virtual QString setSchemaMark(int /*mark*/) const { return {}; }

    /// An expression that sorts a text as `nameSortKey` does, and the value to compare that expression with.
    virtual QString nameOrder(const QString& column) const = 0;
    /// The same order for sorting alone, where no index built on `nameOrder` is to be matched.
    virtual QString nameSortOrder(const QString& column) const { return nameOrder(column); }
    virtual QString nameOperand(const QString& name) const { return nameSortKey(name); }
    virtual bool indexesExpressions() const { return true; }
    /// Puts the rows that a left join did not find where empty values would go.
    virtual QString missingFirst(bool /*descending*/) const { return {}; }

    /// `matchesLike` of the padded column against one parameter, and that parameter for a pattern.
    virtual QString like(const QString& column, int width) const = 0;
    virtual QString likeOperand(const QString& pattern) const { return pattern; }

    virtual QString afterSelect(const ReadHints&) const { return {}; }
    virtual QString afterTable(Locking) const { return {}; }
    virtual QString afterQuery(const ReadHints& hints, const QString& /*table*/) const
    {
        return hints.limit > 0 ? QString(" LIMIT %1").arg(hints.limit) : QString();
    }

    virtual QString savepoint(const QString& name) const { return "SAVEPOINT " + name; }
    virtual QString rollbackTo(const QString& name) const { return "ROLLBACK TO SAVEPOINT " + name; }
    /// Ends a savepoint whose work is kept, leaving that work to the transaction around it; empty where a
    /// kept savepoint costs nothing.
    virtual QString release(const QString& name) const { return "RELEASE SAVEPOINT " + name; }
    /// Ends the transaction under way, undone, and begins another, in steps that may go in one text ahead of
    /// another statement; empty where the end of a transaction is sent on its own.
    virtual QStringList transactionAgain() const { return {}; }
    /// Whether what a read takes to read a table, which no other station's reads or writes wait for, is held
    /// to the end of its transaction, and is let go by going back to a savepoint made before it.
    virtual bool readsHoldTheirTables() const { return false; }

    // For the servers behind ODBC.
    virtual QString productName() const { return {}; }
    virtual QString connectionOptions() const { return {}; }
    /// Added to those for `DatabaseSettings::fetchInBlocks`; empty where the driver fetches so already.
    virtual QString blockFetchOptions() const { return {}; }
    /// Whether the driver holds texts as UTF-8, so that their bytes can be taken as they are.
    virtual bool deliversUtf8Texts() const { return false; }
    virtual QString lockTimeout() const { return {}; }
    /// How long, set by `lockTimeout`, the server lets a statement wait for another station's lock before it
    /// refuses it; 0 where the driver does not wait.
    virtual std::chrono::milliseconds lockWait() const { return {}; }
    /// Sets how long, in seconds, the server lets one statement run; empty where the driver is to stop it.
    virtual QString statementTimeout(int /*seconds*/) const { return {}; }
    /// Gives the code page in which the database keeps the texts of its columns, where it keeps them in one;
    /// empty where they take any text.
    virtual QString textCodePage() const { return {}; }
    /// The first statement of a transaction that may only read; empty where the server has none.
    virtual QString readOnlyTransaction() const { return {}; }
    /// Why a statement was stopped on the server's side or the driver's, the link being sound; where the
    /// state is one that a time-out shares with a cancel from another session, only that one of the two
    /// happened.
    enum class Stop { No, TimeOut, TimeOutOrCancel };
    virtual Stop stopped(const QString& sqlState) const
    {
        return sqlState == u"HYT00" || sqlState == u"HY008" ? Stop::TimeOut : Stop::No;
    }
    virtual Outcome classify(const QString& /*sqlState*/, int /*nativeCode*/) const
    {
        return Outcome::Failed;
    }

    /// What the SQL console opens and measures its texts with.
    virtual const ConsoleDialect& console() const;
    /// The console's logins and what they may do.
    virtual const LoginDialect& logins() const;
    /// The audit trail, where a server's administrator keeps it.
    virtual const TrailDialect& trail() const;
    /// A session's identity and end, and what became of a transaction whose answer was lost.
    virtual const SessionDialect& session() const;

protected:
    static QString numberType(const Mask& mask);
};

const Dialect& sqliteDialect();
const Dialect& postgreSqlDialect();
const Dialect& sqlServerDialect();
const Dialect& dialectOf(Engine engine);

} // namespace talmira
