#include "database/console/measured_text.h"

#include "database/console/console_dialect.h"
#include "database/engines/row_budget.h"
#include "database/result_names.h"

#include <QScopeGuard>

namespace talmira {

namespace {

/// A failed result of a console's text, with our own sentence where its state is one that the console tells
/// apart: a text that cannot be read in pieces, or one that met the bound of the temporary files.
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
Result fetchMeasured(Connection& connection, const ConsoleDialect::TextCursor& cursor, size_t rowLimit,
                     size_t byteLimit)
{
    constexpr size_t mostRows = 500;
    constexpr size_t firstRows = 10;
    constexpr size_t pieceBytes = 8 * 1024 * 1024;
    const ConsoleDialect& console = connection.dialect().console();
    Result whole = connection.send({.text = cursor.describe});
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
            connection.send({.text = cursor.readMeasured,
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
                return stoppedByServer(console, text);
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
    step(rowLimit > 0 || byteLimit > 0 ? fetchMeasured(connection, cursor, rowLimit, byteLimit)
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

Result runAdministratorText(Connection& connection, const Statement& sent, bool inWork)
{
    const ConsoleDialect& console = connection.dialect().console();
    const std::optional<ConsoleDialect::TextCursor> cursor = console.textCursor();
    if (!cursor)
        return connection.send(sent);
    // The cursor lasts as long as the transaction, which then keeps what the text did. Within a unit of work
    // the server's refusal undoes its own statement only, and the work before the text stays.
    if (!inWork)
        connection.setAutoCommit(false);
    Result result = runCursor(connection, *cursor, false, sent.text, sent.rowLimit, sent.byteLimit);
    if (!inWork) {
        if (!result.succeeded())
            connection.rollback();
        connection.setAutoCommit(true);
    }
    if (result.succeeded())
        spellAsWritten(sent.text, result.columnNames);
    else if (console.notACursor(result.sqlState))
        return toldAsConsole(console, connection.send(sent));
    return result;
}

} // namespace talmira
