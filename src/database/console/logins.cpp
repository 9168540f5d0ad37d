#include "database/console/logins.h"

#include "database/console/console_dialect.h"
#include "database/console/login_dialect.h"
#include "database/tables/security.h"

#include <QRegularExpression>

namespace talmira {

namespace {

/// A login's name goes into the statements that create it and grant it rights, which take no parameters.
QString checkedLogin(const QString& login)
{
    static const QRegularExpression bareName("\\A[A-Za-z_][A-Za-z0-9_]{0,62}\\z");
    if (!bareName.match(login).hasMatch())
        throw DatabaseError(QString("The console's login \"%1\" is not a plain name.").arg(login));
    return login;
}

std::vector<ReadableTable> readableTables(const std::vector<const Table*>& tables)
{
    std::vector<ReadableTable> readable;
    for (const Table* table : tables) {
        ReadableTable& entry = readable.emplace_back(ReadableTable{.name = table->name()});
        for (const Term& column : table->columns()) {
            const bool hidden =
                std::ranges::any_of(hiddenColumns(), [&](const Term& secret) { return secret.is(column); });
            (hidden ? entry.hidden : entry.columns) << column.name();
        }
    }
    return readable;
}

} // namespace

const std::vector<Term>& hiddenColumns()
{
    static const std::vector<Term> columns = {USUARI.UsuaPwd};
    return columns;
}

namespace {

/// The program's settings on another login of a server; a file has none.
DatabaseSettings onLogin(DatabaseSettings login, const QString& user, const QString& password)
{
    if (login.engine == Engine::Sqlite)
        return login;
    login.connectionString.replace(loginAttribute(), "\\1");
    login.user = checkedLogin(user);
    login.password = password;
    return login;
}

} // namespace

DatabaseSettings readOnlyLogin(const DatabaseSettings& program)
{
    DatabaseSettings login = program;
    // Where the engine has steps of its own for typed text, they make its transaction read-only; elsewhere
    // the connection undoes each statement.
    login.readOnly = !dialectOf(program.engine).console().textCursor();
    return onLogin(login, program.consoleUser, program.consolePassword);
}

DatabaseSettings writerLogin(const DatabaseSettings& program)
{
    DatabaseSettings login = program;
    login.typedText = true;
    return onLogin(login, program.writerUser, program.writerPassword);
}

QString readableHiddenColumns(Connection& connection, const std::vector<const Table*>& tables)
{
    const Dialect& dialect = connection.dialect();
    const QString login = connection.settings().consoleUser;
    if (login.isEmpty())
        return {};
    QStringList readable;
    for (const ReadableTable& table : readableTables(tables)) {
        for (const QString& column : table.hidden) {
            const QString question = dialect.logins().readsColumn(table.name, column);
            if (question.isEmpty())
                return {};
            try {
                const Result answer = connection.execute({.text = question,
                                                          .parameters = {login, login},
                                                          .effect = Statement::Effect::Reads,
                                                          .columns = {digits(1)}});
                if (!answer.rows.empty() && answer.rows.front().front() == 1)
                    readable << table.name + '.' + column;
            } catch (const DatabaseError&) {
                // Refused to the program's login: nothing can be told.
            }
            connection.rollback();
        }
    }
    if (readable.isEmpty())
        return {};
    return QString("El usuario de consulta %1 puede leer %2, las claves de los usuarios, en la consola SQL. "
                   "Un administrador del servidor debe ejecutar en la base de datos del programa: %3;")
        .arg(checkedLogin(login), readable.join(", "),
             dialect.logins().readOnlyLoginGrants(login, readableTables(tables)).join("; "));
}

QStringList readOnlyLoginCreation(const Dialect& dialect, const QString& login, const QString& password)
{
    return dialect.logins().readOnlyLoginCreation(checkedLogin(login), password);
}

void grantReadOnlyLogin(Connection& connection, const std::vector<const Table*>& tables)
{
    const Dialect& dialect = connection.dialect();
    // Once the server's administrator has taken the schema, what the login made is theirs, grants included:
    // a later version's additions are made by that administrator.
    if (!dialect.console().schemaTaken().isEmpty()) {
        const Result taken = connection.execute({.text = dialect.console().schemaTaken(),
                                                 .effect = Statement::Effect::Reads,
                                                 .columns = {digits(10)}});
        if (!taken.rows.empty() && taken.rows.front().front() != 0)
            return;
    }
    for (const QString& statement : dialect.console().textFunctions())
        connection.execute({statement});
    // The program's login may not: the README has them for the server's administrator.
    for (const QString& statement : dialect.logins().serverRevocations())
        connection.send({statement});
    if (dialect.logins().readOnlyLoginCount().isEmpty())
        return;
    const QString login = checkedLogin(connection.settings().consoleUser);
    const Result found = connection.execute({.text = dialect.logins().readOnlyLoginCount(),
                                             .parameters = {login},
                                             .effect = Statement::Effect::Reads,
                                             .columns = {digits(10)}});
    if (found.rows.empty() || found.rows.front().front() == 0)
        return; // the README tells the server's administrator how to create it
    for (const QString& statement : dialect.logins().readOnlyLoginGrants(login, readableTables(tables)))
        connection.execute({statement});
}

} // namespace talmira
