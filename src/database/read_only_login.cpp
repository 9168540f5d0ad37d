#include "database/read_only_login.h"

#include "database/console/login_dialect.h"
#include "database/engines/row_budget.h"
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

/// The values of a row as the server writes the row as a text, "(1,\"a b\",,\"x\"\"y\")": a field left
/// empty is a NULL, and a quoted one doubles its quotes and puts a backslash before a backslash.
QStringList fieldsOf(QStringView row)
{
    QStringList fields;
    for (qsizetype at = 1; at < row.size(); ++at) { // past the "(", then past each ","
        QString field;
        if (row[at] == u'"') {
            for (++at; at < row.size(); ++at) {
                if (row[at] == u'\\' && at + 1 < row.size()) {
                    field += row[++at];
                } else if (row[at] == u'"') {
                    if (at + 1 >= row.size() || row[at + 1] != u'"') {
                        ++at;
                        break;
                    }
                    field += row[++at];
                } else {
                    field += row[at];
                }
            }
        } else {
            const qsizetype start = at;
            while (at < row.size() && row[at] != u',' && row[at] != u')')
                ++at;
            field = row.mid(start, at - start).toString();
        }
        fields << field;
        if (at >= row.size() || row[at] == u')')
            break;
    }
    return fields;
}

/// A value that the server wrote as a text, as its column's mask keeps it.
Value valueOf(const QString& text, const Mask& mask)
{
    if (mask.isText())
        return mask.conform(text);
    if (mask.isDate())
        return mask.conform(DateTime(QDate::fromString(text.left(10), Qt::ISODate),
                                     QTime::fromString(text.mid(11, 8), Qt::ISODate)));
    const auto exact = Decimal::parse(text);
    return mask.conform(exact ? *exact : Decimal::fromDouble(text.toDouble()));
}

/// Adds the server's warnings of a step to those of the text, no more than a result keeps.
void addWarnings(QStringList& to, const QStringList& from)
{
    for (const QString& warning : from) {
        if (to.size() > Result::mostWarnings || (!to.isEmpty() && to.back() == u"…"))
            return;
        to << (to.size() == Result::mostWarnings ? QString("…") : warning);
    }
}

/// The server's error, sent as the last of the rows read, that stopped the reading: its state, then its
/// words.
Result stoppedByServer(const ConsoleDialect& console, const QString& text)
{
    const QString state = text.left(5);
    const QString words = text.mid(6).simplified();
    return toldAsConsole(console, {.outcome = Outcome::Failed,
                                   .sqlState = state,
                                   .errorText = QString("%1 [%2]").arg(words, state),
                                   .lead = "El servidor de la base de datos rechazó la operación."});
}

/// Reads the rows of the text's cursor in pieces, each row measured by the server before it is sent, so that
/// no row that would pass what is left of `byteLimit`, nor one beyond half of it, leaves the server; until
/// they end or pass a limit. The server sends no more than one row beyond `rowLimit`, by which the result
/// knows that it was cut. The driver and its library receive a piece whole: a piece ends after the row that
/// takes it past some megabytes, and holds a few rows until their size is known.
Result fetchMeasured(Connection& connection, size_t rowLimit, size_t byteLimit)
{
    constexpr size_t mostRows = 500;
    constexpr size_t firstRows = 10;
    constexpr size_t pieceBytes = 8 * 1024 * 1024;
    const Dialect& dialect = connection.dialect();
    Result whole = connection.send({.text = dialect.console().describedCursor()});
    if (!whole.succeeded())
        return whole;
    const std::vector<Mask> masks = whole.columnMasks;
    RowBudget budget(Statement{.rowLimit = rowLimit, .byteLimit = byteLimit});
    size_t held = 0;
    size_t widest = 0; // the most that a row read takes
    for (bool first = true;; first = false) {
        const size_t rowsLeft = rowLimit > 0 ? rowLimit - whole.rows.size() : mostRows;
        const size_t piece =
            first ? firstRows : std::clamp<size_t>(pieceBytes / std::max<size_t>(widest, 1), 1, mostRows);
        const size_t asked = std::min(piece, rowsLeft + 1);
        const size_t room = byteLimit > 0 ? byteLimit - std::min(byteLimit, held) : size_t(INT64_MAX);
        const size_t largest = byteLimit > 0 ? byteLimit / 2 : size_t(INT64_MAX);
        Result part =
            connection.send({.text = dialect.console().measuredRows(),
                             .parameters = {qint64(room), qint64(largest), qint64(pieceBytes), qint64(asked)},
                             .effect = Statement::Effect::Reads,
                             .columns = {longText()},
                             .byteLimit = room});
        addWarnings(whole.warnings, part.warnings);
        if (!part.succeeded())
            return part;
        const bool cut = part.cut != Cut::None;
        for (std::vector<Value>& read : part.rows) {
            if (budget.isFull(whole))
                return whole;
            const QString text = read.front().toText();
            if (text.isEmpty()) {
                RowBudget::cutAtBytes(whole);
                return whole;
            }
            if (!text.startsWith(u'('))
                return stoppedByServer(dialect.console(), text);
            read.clear();
            const QStringList fields = fieldsOf(text);
            std::vector<Value> row;
            row.reserve(masks.size());
            for (size_t column = 0; column < masks.size(); ++column)
                row.push_back(valueOf(column < size_t(fields.size()) ? fields[qsizetype(column)] : QString(),
                                      masks[column]));
            const size_t bytes = heldBytes(row);
            if (!budget.take(whole, std::move(row)))
                return whole;
            held += bytes;
            widest = std::max(widest, bytes);
        }
        if (cut) {
            RowBudget::cutAtBytes(whole);
            return whole;
        }
        if (part.rows.empty())
            break;
    }
    whole.outcome = whole.rows.empty() ? Outcome::NoRow : Outcome::Done;
    return whole;
}

} // namespace

Result toldAsConsole(const ConsoleDialect& console, Result result)
{
    if (result.outcome != Outcome::Failed)
        return result;
    if (console.unmeasurable(result.sqlState))
        result.lead =
            "La consulta no se puede leer por partes, y podría pasar la memoria del programa: no se "
            "ejecutó. Envíe cada sentencia por separado, y las filas con una consulta sola (SELECT "
            "...).";
    else if (console.pastTempFiles(result.sqlState))
        result.lead = QString("La sentencia necesitó en el servidor más archivos temporales de los %1 MB que "
                              "permite la consola, y el servidor la detuvo.")
                          .arg(consoleTempFileMegabytes);
    return result;
}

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

namespace {

/// Runs the text as the engine's cursor of typed text, on the read-only login in a transaction that may only
/// read (`readOnly`): the text is opened alone as a cursor, and its rows are read measured where a limit is
/// given. The server's warnings of each step are the result's.
Result runCursor(Connection& connection, const ConsoleDialect::TextCursor& cursor, bool readOnly,
                 const QString& text, size_t rowLimit, size_t byteLimit)
{
    Result result;
    QStringList warnings;
    const auto step = [&](Result&& done) {
        addWarnings(warnings, done.warnings);
        result = toldAsConsole(connection.dialect().console(), std::move(done));
        result.warnings = warnings;
        return result.succeeded();
    };
    if (readOnly && !step(connection.send({.text = connection.dialect().readOnlyTransaction()})))
        return result;
    if (!step(connection.send({.text = cursor.open,
                               .parameters = {text},
                               .effect = Statement::Effect::Reads,
                               .columns = {longText()}})))
        return result;
    step(rowLimit > 0 || byteLimit > 0 ? fetchMeasured(connection, rowLimit, byteLimit)
                                       : connection.send({.text = cursor.readAll}));
    return result;
}

Result runReadOnlyOnce(Connection& connection, const QString& text, size_t rowLimit, size_t byteLimit)
{
    const auto undo = qScopeGuard([&] { connection.rollback(); });
    connection.rollback();
    const std::optional<ConsoleDialect::TextCursor> cursor = connection.dialect().console().textCursor();
    if (!cursor)
        return connection.send({.text = text, .rowLimit = rowLimit, .byteLimit = byteLimit});
    Result result = runCursor(connection, *cursor, true, text, rowLimit, byteLimit);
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

Result runOwnQuery(Connection& connection, const QString& text, size_t rowLimit, size_t byteLimit,
                   bool inWork)
{
    const Dialect& dialect = connection.dialect();
    const std::optional<ConsoleDialect::TextCursor> cursor = dialect.console().textCursor();
    if (!cursor || dialect.console().measuredRows().isEmpty())
        return {.outcome = Outcome::Failed};
    // The cursor lasts as long as the transaction, which then keeps what the text did. Within a unit of work
    // the server's refusal undoes its own statement only, and the work before the text stays.
    if (!inWork)
        connection.setAutoCommit(false);
    Result result = runCursor(connection, *cursor, false, text, rowLimit, byteLimit);
    if (!inWork) {
        if (!result.succeeded())
            connection.rollback();
        connection.setAutoCommit(true);
    }
    if (result.succeeded())
        spellAsWritten(text, result.columnNames);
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

QString ownedKeptTables(Connection& connection, const std::vector<const Table*>& tables)
{
    const Dialect& dialect = connection.dialect();
    if (dialect.logins().ownsTable().isEmpty())
        return {};
    QStringList owned;
    for (const Table* table : tables) {
        if (!table->keepsRows())
            continue;
        try {
            const Result answer = connection.execute({.text = dialect.logins().ownsTable(),
                                                      .parameters = {dialect.keptTable(table->name())},
                                                      .effect = Statement::Effect::Reads,
                                                      .columns = {digits(1)}});
            if (!answer.rows.empty() && answer.rows.front().front() == 1)
                owned << table->name();
        } catch (const DatabaseError&) {
            // Nothing can be told.
        }
        connection.rollback();
    }
    if (owned.isEmpty())
        return {};
    return QString(
               "La tabla %1 del registro de auditoría es del usuario %2 del programa: el texto del "
               "administrador en la consola SQL puede cambiar, quitar o añadir sus líneas. Un administrador "
               "del servidor debe ejecutar otra vez scripts/postgresql-administrator.sql, como indica el "
               "manual.")
        .arg(owned.join(", "), connection.settings().user);
}

} // namespace talmira
