#pragma once

#include "database/settings.h"
#include "database/statement.h"
#include "values/text.h"

#include <chrono>
#include <optional>

namespace talmira {

/// What a read means to do about other stations' work. Each dialect renders the intent its own way.
enum class Locking {
    Dirty,     ///< Never waits; may see what is not committed yet.
    Committed, ///< Sees only what is committed.
    Update,    ///< Keeps the rows until the transaction ends, waiting for them if need be.
    UpdateNoWait
};

/// The most temporary files that a statement of either login of the SQL console may make on a server, in
/// megabytes: a bound that the server's administrator sets on both logins' roles.
inline constexpr int consoleTempFileMegabytes = 256;

/// A table that the read-only login may read, but for its hidden columns.
struct ReadableTable {
    QString name;
    QStringList columns; ///< Those that it may read.
    QStringList hidden;
};

struct ReadHints {
    Locking locking = Locking::Dirty;
    int limit = 0;
    bool fastFirstRows = false;
};

/// All the SQL that differs by engine. The defaults are what SQLite and PostgreSQL share.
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
    /// Makes the engine refuse every `change` ("UPDATE" or "DELETE") of the table's rows, under that name;
    /// empty where that is left to the logins' rights.
    virtual QString keptRows(const QString& /*name*/, const QString& /*table*/,
                             const QString& /*change*/) const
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
    /// What the program's login creates with the schema for typed text: a function that opens the text alone
    /// as a cursor named "consulta", and one that reads its next rows measured; empty where the engine has
    /// none.
    virtual QStringList textFunctions() const { return {}; }
    /// Gives 1 once the server's administrator has taken those functions, and with them the schema, from the
    /// login that asks, which then makes and grants nothing of them; empty where that cannot be asked.
    virtual QString schemaTaken() const { return {}; }
    /// Reads no more of that cursor's rows than the last parameter, each as one text of the row's values, so
    /// long as they take no more than the first parameter's bytes as the program holds them (two bytes a
    /// character) and none more than the second's; an empty text in place of the row that would pass says
    /// that the rows were cut there. The rows read stop too once they take the third parameter's bytes, and
    /// no row at all says that the cursor has none left. A server's error that stopped the reading comes as
    /// the last row, its state and then its words, and not as the statement's failure, so that it does not
    /// depend on how a driver reports an error that follows rows. Empty where the engine cannot measure a row
    /// before it sends it.
    virtual QString measuredRows() const { return {}; }
    /// Describes that cursor's columns without reading a row.
    virtual QString describedCursor() const { return {}; }
    /// Whether the state says that the text was not opened as a cursor, being several statements or one that
    /// gives no rows; nothing of it ran.
    virtual bool notACursor(const QString& /*sqlState*/) const { return false; }
    /// Whether the state says that the text would give rows that cannot be read as a cursor, being several
    /// statements or a copy through the client; nothing of it ran, and it is not to be sent as it stands.
    virtual bool unmeasurable(const QString& /*sqlState*/) const { return false; }
    virtual QString lockTimeout() const { return {}; }
    /// How long, set by `lockTimeout`, the server lets a statement wait for another station's lock before it
    /// refuses it; 0 where the driver does not wait.
    virtual std::chrono::milliseconds lockWait() const { return {}; }
    /// Sets how long, in seconds, the server lets one statement run; empty where the driver is to stop it.
    virtual QString statementTimeout(int /*seconds*/) const { return {}; }
    /// Gives the transaction under way, the server's number for the session and when that session began, as
    /// values for the two statements below; empty where the server cannot tell later what became of a
    /// transaction.
    virtual QString transactionIdentity() const { return {}; }
    /// Of the transaction given as the one parameter: "committed", "aborted" or "in progress"; empty when
    /// the server no longer knows.
    virtual QString transactionStatus() const { return {}; }
    /// Ends the session given by its number and its beginning, and with it its transaction. A server gives a
    /// number again to a later session, which the beginning tells apart and leaves alone.
    virtual QString endSession() const { return {}; }
    /// Gives the session's number and its beginning, for `endSession`; empty where it has none.
    virtual QString sessionIdentity() const { return {}; }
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

    // The read-only login, over which typed text of users other than the administrator runs.
    /// What a server's administrator runs once to create it; empty where the engine has no logins.
    virtual QStringList readOnlyLoginCreation(const QString& /*login*/, const QString& /*password*/) const
    {
        return {};
    }
    /// Counts the logins of the name given as the one parameter; empty where the engine has none.
    virtual QString readOnlyLoginCount() const { return {}; }
    /// Lets it read the tables, and run what `textCursor` sends. The program's own login runs them, as the
    /// tables' owner.
    virtual QStringList readOnlyLoginGrants(const QString& /*login*/,
                                            const std::vector<ReadableTable>& /*tables*/) const
    {
        return {};
    }
    /// Gives 1 when the login named by both parameters may read the column of the table, 0 when it may not,
    /// and 2 when the program's own login cannot tell; empty where the engine has no such question.
    virtual QString readsColumn(const QString& /*table*/, const QString& /*column*/) const { return {}; }
    /// How typed text is opened alone as a cursor named "consulta", never pasted into another statement, and
    /// its rows read: `open` takes the text as its one parameter, and `readAll` reads every row where no
    /// limit is given. On the read-only login they run after `readOnlyTransaction`, in one transaction that
    /// is then undone. None where the text goes as it is.
    struct TextCursor {
        QString open;
        QString readAll;
    };
    virtual std::optional<TextCursor> textCursor() const { return std::nullopt; }
    // The audit trail, kept on a server by its administrator.
    /// Adds a line of the trail from its user, station and text, at the first minute free from the server's
    /// clock on; fails with a state that `missingCall` tells where the server's administrator has not handed
    /// the trail over.
    virtual QString auditLine() const { return {}; }
    virtual bool missingCall(const QString& /*sqlState*/) const { return false; }
    /// Whether the state is that of a statement that met the bound of the temporary files that the server's
    /// administrator sets on both console logins' roles, where no session of theirs may lift it.
    virtual bool pastTempFiles(const QString& /*sqlState*/) const { return false; }
    /// Our sentence for a refusal of a server's with that state.
    QString refusalLead(const QString& sqlState) const;
    /// Gives 1 when the table that the one parameter names, as the program's statements find it, is the
    /// program's login's own, so that its text may change what it holds; empty where that cannot be asked.
    virtual QString ownsTable() const { return {}; }
    /// What only a server's administrator may take back from every role, which creating the schema tries too.
    virtual QStringList serverRevocations() const { return {}; }

protected:
    static QString numberType(const Mask& mask);
};

const Dialect& sqliteDialect();
const Dialect& postgreSqlDialect();
const Dialect& sqlServerDialect();
const Dialect& dialectOf(Engine engine);

} // namespace talmira
