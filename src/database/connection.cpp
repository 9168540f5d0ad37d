#include "database/connection.h"

#include "database/engines/driver.h"
#include "database/result_names.h"
#include "database/schema.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

namespace talmira {

namespace {

std::function<bool()> lockWait;
std::unique_ptr<Connection> defaultConnection;
Connection* standIn = nullptr;

} // namespace

std::unique_ptr<Driver> openDriver(const DatabaseSettings& settings)
{
    return settings.engine == Engine::Sqlite ? openSqlite(settings.sqliteFile, settings.readOnly)
                                             : openOdbc(settings);
}

Connection::Connection(const DatabaseSettings& settings) : Connection(settings, openDriver(settings)) {}

Connection::Connection(const DatabaseSettings& settings, std::unique_ptr<Driver> driver)
    : m_settings(settings), m_driver(std::move(driver))
{
}

Connection::~Connection() = default;

Result Connection::send(const Statement& statement)
{
    relink();
    const bool hadWork = !isIdle();
    Result result = sendOnce(statement);
    if (result.outcome != Outcome::Lost)
        return result;
    const bool relinked = dropLink(hadWork);
    // The statement may have reached the server before the link broke; with autocommit it may then be
    // stored, and must not be stored twice.
    if (!relinked || hadWork || m_autoCommit)
        throwLost(result, hadWork, relinked);
    result = sendOnce(statement);
    if (result.outcome == Outcome::Lost)
        throwLost(result, false, dropLink(false));
    return result;
}

Result Connection::sendOnce(const Statement& statement)
{
    using Effect = Statement::Effect;
    ++m_statementsSent;
    Result result = m_settings.readOnly && m_settings.engine != Engine::Sqlite ? runAndUndo(statement)
                                                                               : m_driver->run(statement);
    if (dialect().foldsNames() && !result.columnNames.isEmpty())
        spellAsWritten(statement.text, result.columnNames);
    const bool gaveRows = !statement.columns.empty() || !result.columnMasks.empty();
    if (result.outcome == Outcome::Done && result.rowCount() == 0 && result.affected == 0
        && (gaveRows || statement.effect == Effect::Writes))
        result.outcome = Outcome::NoRow;

    if (!m_autoCommit && statement.effect != Effect::Reads) {
        // Even a refused write may leave SQLite's file reserved.
        m_hasLocked = true;
        m_hasWritten |= result.outcome == Outcome::Done && !gaveRows;
    }
    return result;
}

Result Connection::runAndUndo(const Statement& statement)
{
    // In a transaction of its own, so that whatever it did, to the data or to the session's settings, goes.
    m_driver->endTransaction(false);
    const auto undo = qScopeGuard([this] { m_driver->endTransaction(false); });
    if (const QString readOnly = dialect().readOnlyTransaction(); !readOnly.isEmpty()) {
        if (Result refused = m_driver->run({readOnly}); !refused.succeeded())
            return refused;
    }
    return m_driver->run(statement);
}

Result Connection::execute(const Statement& statement, Outcome tolerated)
{
    const QDeadlineTimer patience(std::chrono::seconds(30));
    for (;;) {
        Result result = send(statement);
        if (result.succeeded() || result.outcome == tolerated)
            return result;
        if (result.outcome != Outcome::Locked)
            throw DatabaseError(result);
        if (lockWait ? !lockWait() : patience.hasExpired())
            throw DatabaseError("Los datos están reservados por otro usuario.", Outcome::Locked);
        if (!lockWait)
            QThread::msleep(20);
    }
}

void Connection::relink()
{
    if (m_driver)
        return;
    std::unique_ptr<Driver> driver;
    try {
        driver = openDriver(m_settings);
    } catch (const DatabaseError& failure) {
        throw DatabaseError("El servidor de la base de datos no responde: no se guardó nada, y el programa "
                            "volverá a conectar en cuanto responda. "
                                + QString::fromUtf8(failure.what()),
                            Outcome::Lost);
    }
    if (m_autoCommit)
        driver->setAutoCommit(true);
    const std::lock_guard hold(m_driverLock);
    m_driver = std::move(driver);
}

bool Connection::dropLink(bool hadWork)
{
    {
        const std::lock_guard hold(m_driverLock);
        m_driver.reset();
    }
    m_hasWritten = m_hasLocked = false;
    ++m_transactionNumber;
    m_transactionsLost += hadWork;
    try {
        relink();
        return true;
    } catch (const DatabaseError&) {
        return false; // the next statement tries again
    }
}

void Connection::throwLost(const Result& failure, bool hadWork, bool relinked, bool committing)
{
    QString text = committing ? "Se perdió la conexión con el servidor de la base de datos al confirmar: no "
                                "se guardó lo que estaba sin confirmar."
                   : hadWork
                       ? "Se perdió la conexión con el servidor de la base de datos: no se guardó lo que "
                         "estaba sin confirmar."
                       : "Se perdió la conexión con el servidor de la base de datos: no se guardó nada.";
    text += relinked ? " La conexión ya está restablecida: puede hacerlo de nuevo."
                     : " El servidor no responde; el programa volverá a conectar en cuanto responda.";
    Result told = failure;
    told.lead = text;
    throw DatabaseError(told);
}

void Connection::cancel()
{
    const std::lock_guard hold(m_driverLock);
    if (m_driver)
        m_driver->cancel();
}

void Connection::commit()
{
    end(true);
}

void Connection::rollback()
{
    end(false);
}

void Connection::end(bool commit)
{
    // Whatever the driver answers, the transaction is over.
    const auto over = qScopeGuard([this] {
        m_hasWritten = m_hasLocked = false;
        ++m_transactionNumber;
    });
    if (!m_driver) // the transaction went with the link, and whoever had work in it has been told
        return;
    const bool hadWork = !isIdle();
    const Result result = m_driver->endTransaction(commit);
    if (result.outcome == Outcome::Lost) {
        const bool relinked = dropLink(hadWork);
        if (commit && hadWork)
            throwLost(result, true, relinked, true);
        return;
    }
    if (commit && !result.succeeded())
        m_driver->endTransaction(false);
    if (!result.succeeded())
        throw DatabaseError(result);
}

void Connection::checkIntegrity()
{
    relink();
    m_driver->checkIntegrity();
}

void Connection::setAutoCommit(bool on)
{
    if (m_settings.readOnly && m_settings.engine != Engine::Sqlite)
        return; // each statement already ends on its own, undone
    if (on && !m_autoCommit)
        commit();
    relink();
    if (const Result result = m_driver->setAutoCommit(on); !result.succeeded())
        throw DatabaseError(result);
    m_autoCommit = on;
}

void Connection::releaseLocks()
{
    if (m_hasLocked && !m_hasWritten)
        rollback();
}

void Connection::setLockWait(std::function<bool()> wait)
{
    lockWait = std::move(wait);
}

void openDatabase(const DatabaseSettings& settings)
{
    if (defaultConnection)
        return;
    auto connection = std::make_unique<Connection>(settings);
    if (settings.engine == Engine::Sqlite)
        updateSchema(*connection);
    defaultConnection = std::move(connection);
}

void closeDatabase()
{
    defaultConnection.reset();
}

Connection& database()
{
    if (!standIn && !defaultConnection)
        throw DatabaseError("No hay ninguna conexión abierta con la base de datos.");
    return standIn ? *standIn : *defaultConnection;
}

qint64 transactionsLost()
{
    return standIn             ? standIn->transactionsLost()
           : defaultConnection ? defaultConnection->transactionsLost()
                               : 0;
}

bool holdsUncommittedWork()
{
    const Connection* connection = standIn ? standIn : defaultConnection.get();
    return connection && !connection->isIdle();
}

UsingConnection::UsingConnection(Connection& connection) : m_previous(std::exchange(standIn, &connection)) {}

UsingConnection::~UsingConnection()
{
    standIn = m_previous;
}

Savepoint::Savepoint()
    : m_connection(database()),
      m_transactionNumber(m_connection.m_transactionNumber),
      m_hadWritten(m_connection.m_hasWritten)
{
    if (m_connection.isIdle())
        return;
    m_name = QString("step%1").arg(m_connection.statementsSent());
    m_connection.execute({m_connection.dialect().savepoint(m_name)});
    m_connection.m_hasWritten = m_hadWritten;
}

Savepoint::~Savepoint()
{
    try {
        undo();
    } catch (const DatabaseError& failure) {
        // Usually on the way out of another failure, which is the one to report.
        qWarning("%s", failure.what());
    }
}

void Savepoint::undo()
{
    if (std::exchange(m_settled, true))
        return;
    if (m_name.isEmpty() || m_transactionNumber != m_connection.m_transactionNumber)
        return m_connection.rollback();

    const Result result = m_connection.send({m_connection.dialect().rollbackTo(m_name)});
    if (!result.succeeded()) {
        m_connection.rollback();
        throw DatabaseError(result);
    }
    m_connection.m_hasWritten = m_hadWritten;
}

} // namespace talmira
