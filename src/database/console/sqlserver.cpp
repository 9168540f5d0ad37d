#include "database/console/login_dialect.h"
#include "database/engines/dialect.h"

namespace talmira {

namespace {

class Logins : public LoginDialect {
public:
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
                                  .arg(sqlServerDialect().identifier(table.name), table.hidden.join(", "),
                                       login);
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
            .arg(sqlServerDialect().identifier(table), column);
    }
};

} // namespace

const LoginDialect& sqlServerLogins()
{
    static const Logins logins;
    return logins;
}

} // namespace talmira
