#include "database/engines/dialect.h"

#include "database/console/login_dialect.h"

namespace talmira {

namespace {

/// Texts compare as on the other engines, by their characters and case counting, and not by the database's
/// collation, which usually ignores case: "abc" and "ABC" are two keys. Its code page is that of Western
/// Europe.
const QString textCollation = "Latin1_General_100_BIN2";

class SqlServer : public Dialect {
public:
    QString identifier(const QString& name) const override { return name == u"LOGIN" ? "[LOGIN]" : name; }

    QString delimited(const QString& name) const override { return '[' + name + ']'; }

    QString isolation(bool readCommitted) const override
    {
        return QString("SET TRANSACTION ISOLATION LEVEL READ ")
               + (readCommitted ? "COMMITTED" : "UNCOMMITTED");
    }

    QString columnType(const Mask& mask) const override
    {
        if (mask.isText())
            return (mask.width > 0 ? QString("CHAR(%1)").arg(mask.width) : "VARCHAR(MAX)") + " COLLATE "
                   + textCollation;
        return mask.isNumber() ? numberType(mask) : "DATETIME";
    }

    // The one form that no DATEFORMAT reads differently.
    QString emptyDate() const override { return "'17530101'"; }
    QString addColumn() const override { return "ADD"; }

    QString catalogue() const override
    {
        return "SELECT t.name, c.name FROM sys.tables t JOIN sys.columns c ON c.object_id = t.object_id "
               "UNION ALL "
               "SELECT t.name, i.name FROM sys.tables t JOIN sys.indexes i ON i.object_id = t.object_id";
    }

    QString nameOrder(const QString& column) const override
    {
        return column + " COLLATE Modern_Spanish_CI_AI";
    }
    QString nameOperand(const QString& name) const override { return name; }
    bool indexesExpressions() const override { return false; }

    // A CHAR column is padded already.
    QString like(const QString& column, int) const override
    {
        return column + " COLLATE Latin1_General_BIN LIKE ?";
    }
    QString likeOperand(const QString& pattern) const override
    {
        return QString(pattern).replace("[", "[[]");
    }

    QString afterSelect(const ReadHints& hints) const override
    {
        return hints.limit > 0 ? QString("TOP %1 ").arg(hints.limit) : QString();
    }

    QString afterTable(Locking locking) const override
    {
        return locking == Locking::Dirty       ? " WITH (NOLOCK)"
               : locking == Locking::Committed ? ""
                                               : " WITH (UPDLOCK)";
    }

    QString afterQuery(const ReadHints& hints, const QString&) const override
    {
        return hints.fastFirstRows ? " OPTION (FAST 100)" : "";
    }

    QString savepoint(const QString& name) const override { return "SAVE TRANSACTION " + name; }
    QString rollbackTo(const QString& name) const override { return "ROLLBACK TRANSACTION " + name; }
    QString release(const QString&) const override { return {}; } // a saved point has no end of its own

    QString productName() const override { return "Microsoft SQL Server"; }
    // The link is probed after 15 s idle, then each second: a network that drops it without a word ends it in
    // under half a minute, as on PostgreSQL, instead of after the program's own wait.
    QString connectionOptions() const override { return "KeepAlive=15;KeepAliveInterval=1;"; }
    QString lockTimeout() const override { return QString("SET LOCK_TIMEOUT %1").arg(lockWait().count()); }
    std::chrono::milliseconds lockWait() const override { return std::chrono::milliseconds(1200); }

    // CHAR and VARCHAR hold the code page of their columns' collation alone.
    QString textCodePage() const override
    {
        return QString("SELECT CAST(COLLATIONPROPERTY('%1', 'CodePage') AS INT)").arg(textCollation);
    }

    const LoginDialect& logins() const override { return sqlServerLogins(); }

    // 1205: chosen as a deadlock's victim, the transaction is rolled back whole, and not the statement alone.
    Outcome classify(const QString&, int nativeCode) const override
    {
        const bool duplicate = nativeCode == 2627 || nativeCode == 2601;
        return duplicate            ? Outcome::Duplicate
               : nativeCode == 1222 ? Outcome::Locked
               : nativeCode == 1205 ? Outcome::Undone
                                    : Outcome::Failed;
    }
};

} // namespace

const Dialect& sqlServerDialect()
{
    static const SqlServer dialect;
    return dialect;
}

} // namespace talmira
