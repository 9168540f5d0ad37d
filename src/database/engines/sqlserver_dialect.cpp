#include "database/engines/dialect.h"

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

    QStringList readOnlyLoginCreation(const QString& login, const QString& password) const override
    {
        return {QString("CREATE LOGIN [%1] WITH PASSWORD = N'%2'")
                    .arg(login, QString(password).replace("'", "''")),
                QString("CREATE USER [%1] FOR LOGIN [%1]").arg(login),
                QString("ALTER ROLE db_datareader ADD MEMBER [%1]").arg(login)};
    }

    QString readOnlyLoginCount() const override
    {
        return "SELECT count(*) FROM sys.database_principals WHERE name = ?";
    }

    // A member of db_datareader reads every table; only the columns left out are denied.
    QStringList readOnlyLoginGrants(const QString& login,
                                    const std::vector<ReadableTable>& tables) const override
    {
        QStringList statements;
        for (const ReadableTable& table : tables) {
            if (!table.hidden.isEmpty())
                statements << QString("DENY SELECT ON %1 (%2) TO [%3]")
                                  .arg(identifier(table.name), table.hidden.join(", "), login);
        }
        return statements;
    }

    // Its rights are judged as the server would judge its own statement, memberships and DENY alike. Only a
    // login that may impersonate the user can ask; the server undoes the impersonation as the batch ends,
    // and the batch undoes it at once.
    QString readsColumn(const QString& table, const QString& column) const override
    {
        return QString("DECLARE @lee INT; EXECUTE AS USER = ?; IF USER_NAME() = ? BEGIN SET @lee = "
                       "HAS_PERMS_BY_NAME(N'%1', N'OBJECT', N'SELECT', N'%2', N'COLUMN'); REVERT END; "
                       "SELECT COALESCE(@lee, 2)")
            .arg(identifier(table), column);
    }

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
