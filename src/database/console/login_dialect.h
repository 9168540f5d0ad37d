#pragma once

// What an engine gives to create the SQL console's logins, grant them what they may do, and ask the server
// what they and the program's own login may.

#include <QString>
#include <QStringList>

#include <vector>

namespace talmira {

/// A table that the read-only login may read, but for its hidden columns.
struct ReadableTable {
    QString name;
    QStringList columns; ///< Those that it may read.
    QStringList hidden;
};

class LoginDialect {
public:
    virtual ~LoginDialect() = default;

    /// What a server's administrator runs once to create the read-only login, over which typed text of users
    /// other than the administrator runs; empty where the engine has no logins.
    virtual QStringList readOnlyLoginCreation(const QString& /*login*/, const QString& /*password*/) const
    {
        return {};
    }
    /// Counts the logins of the name given as the one parameter; empty where the engine has none.
    virtual QString readOnlyLoginCount() const { return {}; }
    /// Lets it read the tables, and run what the console's cursor sends. The program's own login runs them,
    /// as the tables' owner.
    virtual QStringList readOnlyLoginGrants(const QString& /*login*/,
                                            const std::vector<ReadableTable>& /*tables*/) const
    {
        return {};
    }
    /// Gives 1 when the login named by both parameters may read the column of the table, 0 when it may not,
    /// and 2 when the program's own login cannot tell; empty where the engine has no such question.
    virtual QString readsColumn(const QString& /*table*/, const QString& /*column*/) const { return {}; }
    /// Gives 1 when the table that the one parameter names, as the program's statements find it, is the
    /// program's login's own, so that its text may change what it holds; empty where that cannot be asked.
    virtual QString ownsTable() const { return {}; }
    /// What only a server's administrator may take back from every role, which creating the schema tries too.
    virtual QStringList serverRevocations() const { return {}; }
};

const LoginDialect& postgreSqlLogins();
const LoginDialect& sqlServerLogins();

} // namespace talmira
