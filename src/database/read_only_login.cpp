#include "database/read_only_login.h"

#include "database/result_names.h"
#include "database/tables/security.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace talmira {

namespace {

/// A login's name goes into the statements that create it and grant it rights, which take no parameters.
QString checkedLogin(const QString& login)
{
    static const QRegularExpression bareName("\\A[A-Za-z_][A-Za-z0-9_]{0,62}\\z");
    if (!bareName.match(login).hasMatch())
        throw DatabaseError(QString("The read-only login \"%1\" is not a plain name.").arg(login));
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

/// Fetches the rows of a cursor in pieces, so that the driver holds no more than a piece beyond what is kept,
/// until they end or pass a limit; the server sends no more than one row beyond it, by which the result knows
/// that it was cut. The driver receives a piece whole before anything of it is counted: a piece holds a few
/// rows until their size is known, and then as many as take some megabytes.
Result fetchWithin(Connection& connection, const QString& fetchAll, size_t rowLimit, size_t byteLimit)
{
    constexpr size_t mostRows = 500;
    constexpr size_t firstRows = 10;
    constexpr size_t pieceBytes = 8 * 1024 * 1024;
    Result whole;
    size_t held = 0;
    size_t widest = 0; // the most that a row read takes
    for (bool first = true;; first = false) {
        const size_t rowsLeft = rowLimit > 0 ? rowLimit - whole.rows.size() : mostRows;
        const size_t piece =
            first ? firstRows : std::clamp<size_t>(pieceBytes / std::max<size_t>(widest, 1), 1, mostRows);
        const size_t asked = std::min(piece, rowsLeft + 1);
        Result part = connection.send(
            {.text = QString(fetchAll).replace("FETCH ALL", QString("FETCH FORWARD %1").arg(asked)),
             .rowLimit = rowLimit > 0 ? std::max<size_t>(rowsLeft, 1) : 0,
             .byteLimit = byteLimit > 0 ? std::max<size_t>(byteLimit - held, 1) : 0});
        if (!part.succeeded())
            return part;
        if (first) {
            whole.columnNames = part.columnNames;
            whole.columnMasks = part.columnMasks;
        }
        const size_t got = part.rows.size() + (part.cut == Cut::None ? 0 : 1);
        if (rowLimit > 0 && rowsLeft == 0 && !part.rows.empty()) {
            whole.cut = Cut::Rows;
            break;
        }
        for (auto& row : part.rows) {
            const size_t bytes = heldBytes(row);
            held += bytes;
            widest = std::max(widest, bytes);
            whole.rows.push_back(std::move(row));
        }
        if (part.cut != Cut::None) {
            whole.cut = part.cut;
            break;
        }
        if (got < asked)
            break;
    }
    whole.outcome = whole.rows.empty() ? Outcome::NoRow : Outcome::Done;
    return whole;
}

} // namespace

const std::vector<Term>& hiddenColumns()
{
    static const std::vector<Term> columns = {USUARI.UsuaPwd};
    return columns;
}

DatabaseSettings readOnlyLogin(const DatabaseSettings& program)
{
    DatabaseSettings login = program;
    // Where the engine has steps of its own for typed text, they make its transaction read-only; elsewhere
    // the connection undoes each statement.
    login.readOnly = dialectOf(program.engine).readOnlyQuery().isEmpty();
    if (program.engine == Engine::Sqlite)
        return login;
    login.connectionString.replace(loginAttribute(), "\\1");
    login.user = checkedLogin(program.consoleUser);
    login.password = program.consolePassword;
    return login;
}

namespace {

/// Runs the steps of the engine's read-only query for the text.
Result runSteps(Connection& connection, const QStringList& steps, const QString& text, size_t rowLimit,
                size_t byteLimit)
{
    Result result;
    for (const QString& step : steps) {
        if (step.contains(u'?'))
            result = connection.send({.text = step,
                                      .parameters = {text},
                                      .effect = Statement::Effect::Reads,
                                      .columns = {longText()}});
        else if (step.contains("FETCH ALL") && (rowLimit > 0 || byteLimit > 0))
            result = fetchWithin(connection, step, rowLimit, byteLimit);
        else
            result = connection.send({.text = step});
        if (!result.succeeded())
            return result;
    }
    return result;
}

Result runReadOnlyOnce(Connection& connection, const QString& text, size_t rowLimit, size_t byteLimit)
{
    const auto undo = qScopeGuard([&] { connection.rollback(); });
    connection.rollback();
    const Dialect& dialect = connection.dialect();
    const QStringList steps = dialect.readOnlyQuery();
    if (steps.isEmpty())
        return connection.send({.text = text, .rowLimit = rowLimit, .byteLimit = byteLimit});
    // Where the server can bound what a query sends, the query goes so; a text that is no plain query goes as
    // it stands.
    const QString bounded = byteLimit > 0 ? dialect.boundedQuery(text, byteLimit) : QString();
    Result result;
    if (!bounded.isEmpty())
        result = runSteps(connection, steps, bounded, rowLimit, byteLimit);
    if (bounded.isEmpty() || (!result.succeeded() && dialect.unbounded(result.sqlState))) {
        connection.rollback();
        result = runSteps(connection, steps, text, rowLimit, byteLimit);
    }
    if (result.succeeded())
        spellAsWritten(text, result.columnNames);
    return result;
}

} // namespace

Result runReadOnly(Connection& connection, const QString& text, size_t rowLimit, size_t byteLimit)
{
    // The text changes nothing, and its steps hold nothing worth keeping: a link lost on the way costs only
    // the reading, which is done again, whole, on the new link. Lost once more, it is told as what it is.
    for (int attempt = 0;; ++attempt) {
        try {
            return runReadOnlyOnce(connection, text, rowLimit, byteLimit);
        } catch (const DatabaseError& failure) {
            if (failure.outcome() != Outcome::Lost)
                throw;
            if (attempt > 0)
                throw DatabaseError(
                    "Se perdió la conexión con el servidor de la base de datos mientras se leía "
                    "el texto, que no cambia nada. El programa volverá a conectar en cuanto el "
                    "servidor responda.",
                    Outcome::Lost);
        }
    }
}

Result runOwnQuery(Connection& connection, const QString& query, size_t rowLimit, size_t byteLimit)
{
    const Dialect& dialect = connection.dialect();
    QStringList steps = dialect.readOnlyQuery();
    steps.removeAll(dialect.readOnlyTransaction());
    if (steps.isEmpty())
        return {.outcome = Outcome::Failed};
    // The cursor lasts as long as the transaction, which then keeps what the query did.
    connection.setAutoCommit(false);
    const Result result = runSteps(connection, steps, query, rowLimit, byteLimit);
    if (!result.succeeded())
        connection.rollback();
    connection.setAutoCommit(true);
    return result;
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
            const QString question = dialect.readsColumn(table.name, column);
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
             dialect.readOnlyLoginGrants(login, readableTables(tables)).join("; "));
}

QStringList readOnlyLoginCreation(const Dialect& dialect, const QString& login, const QString& password)
{
    return dialect.readOnlyLoginCreation(checkedLogin(login), password);
}

void grantReadOnlyLogin(Connection& connection, const std::vector<const Table*>& tables)
{
    const Dialect& dialect = connection.dialect();
    // The program's login may not: the README has them for the server's administrator.
    for (const QString& statement : dialect.serverRevocations())
        connection.send({statement});
    if (dialect.readOnlyLoginCount().isEmpty())
        return;
    const QString login = checkedLogin(connection.settings().consoleUser);
    const Result found = connection.execute({.text = dialect.readOnlyLoginCount(),
                                             .parameters = {login},
                                             .effect = Statement::Effect::Reads,
                                             .columns = {digits(10)}});
    if (found.rows.empty() || found.rows.front().front() == 0)
        return; // the README tells the server's administrator how to create it
    for (const QString& statement : dialect.readOnlyLoginGrants(login, readableTables(tables)))
        connection.execute({statement});
}

} // namespace talmira
