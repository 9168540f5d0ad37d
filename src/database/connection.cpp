#include "database/connection.h"

#include "database/engines/driver.h"
#include "database/result_names.h"
#include "database/schema.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace talmira {

namespace {

std::function<bool()> lockWait;
std::unique_ptr<Connection> defaultConnection;
Connection* standIn = nullptr;

} // namespace

Connection::Connection(const DatabaseSettings& settings) : m_link(settings) {}

Connection::Connection(const DatabaseSettings& settings, std::unique_ptr<Driver> driver)
    : m_link(settings, std::move(driver))
{
}

Connection::~Connection() = default;

bool Connection::keepsTransactions() const
{
    return !m_autoCommit && !(settings().readOnly && settings().engine != Engine::Sqlite);
}

namespace {

const QString readsSavepoint = "talmira_lectura";

/// Grows as any connection of the process writes, locks, commits or undoes: what another one does between
/// two reads of a step is seen by the second.
std::atomic<qint64> changes = 0;

bool sameMasks(const std::vector<Mask>& left, const std::vector<Mask>& right)
{
    return std::ranges::equal(left, right, [](const Mask& one, const Mask& other) {
        return one.kind == other.kind && one.width == other.width && one.decimals == other.decimals
               && one.sign == other.sign && one.upper == other.upper && one.shortYear == other.shortYear;
    });
}

bool sameRead(const Statement& one, const Statement& other)
{
    return one.text == other.text && one.parameters == other.parameters
           && sameMasks(one.columns, other.columns);
}

Statement step(const QString& text)
{
    return {.text = text, .kind = Statement::Kind::Step};
}

/// What a driver answered to statements sent together, once it has answered them all: a wait for a silent
/// server that was given up leaves the driver to answer alone.
struct Answers {
    std::atomic<bool> complete = false;
    std::vector<Result> results;
};

} // namespace

Result Connection::readLettingGo(const Statement& statement)
{
    if (readsToLetGo() && m_answeredAt != changes)
        m_readsAnswered.clear();
    if (readsToLetGo()) {
        const auto asked = std::ranges::find_if(m_readsAnswered, [&statement](const auto& answered) {
            return sameRead(answered.first, statement);
        });
        if (asked != m_readsAnswered.end())
            return asked->second;
    }
    // The savepoint is made in the text of the step's first read, and undone in that of the step's next
    // statement that is not a read, where it can be: what becomes of the link at either is what becomes of
    // it at that statement.
    std::vector<Statement> ahead;
    if (!readsToLetGo()) {
        m_readsAnswered.clear();
        ahead.push_back(step(dialect().savepoint(readsSavepoint)));
    }
    bool saved = false;
    Result result = sendOnce(statement, ahead, &saved);
    if (result.outcome == Outcome::Lost) {
        m_readsSavepoint.reset();
        return result;
    }
    if (!ahead.empty() && !saved)
        return result;
    m_readsSavepoint = m_unit.number();
    // A result whose rows the driver still holds is not kept, and is asked again.
    if ((result.outcome == Outcome::Done || result.outcome == Outcome::NoRow) && !result.delivered) {
        m_readsAnswered.emplace_back(statement, result);
        m_answeredAt = changes;
    }
    // Off the window's thread nobody waits for a user between two steps: the read lets go at once.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        if (Result ended = letGoOfReads(); ended.outcome == Outcome::Lost)
            return ended;
        return result;
    }
    if (!m_readsLetGo) {
        m_readsLetGo = std::make_unique<QTimer>();
        m_readsLetGo->setSingleShot(true);
        m_readsLetGo->setInterval(0);
        QObject::connect(m_readsLetGo.get(), &QTimer::timeout, [this] {
            if (!readsToLetGo())
                return;
            // A statement under way ends its turn with another call, and lets go itself.
            if (m_link.isAwaiting())
                return m_readsLetGo->start();
            // A link found broken is the next statement's to tell, with the work that went with it.
            letGoOfReads();
        });
    }
    if (!m_readsLetGo->isActive())
        m_readsLetGo->start();
    return result;
}

std::vector<Statement> Connection::lettingGoOfReads()
{
    if (!readsToLetGo())
        return {};
    m_readsSavepoint.reset();
    m_readsAnswered.clear();
    return {step(dialect().rollbackTo(readsSavepoint)), step(dialect().release(readsSavepoint))};
}

Result Connection::letGoOfReads()
{
    const std::vector<Statement> steps = lettingGoOfReads();
    if (steps.empty())
        return {};
    // Both in one text, which the server answers once.
    return m_link.run([steps](Driver& driver) { return driver.runTogether(steps).back(); });
}

Result Connection::send(const Statement& statement)
{
    using Effect = Statement::Effect;
    m_link.open();
    // The steps of the transaction that end what went before go in the statement's text, where it is one
    // of the program's own that writes or locks, or a step itself; free text goes alone.
    const bool takesSteps = statement.kind == Statement::Kind::Step
                            || (!settings().typedText
                                && (statement.effect == Effect::Writes || statement.effect == Effect::Locks));
    std::vector<Statement> ahead;
    if (keepsTransactions()) {
        ahead = m_unit.before(statement.effect, takesSteps);
        m_link.open(); // ending the reads may have found the link broken
    }
    const bool hadWork = !isIdle() || m_rewritings > 0;
    if (statement.effect != Effect::Reads)
        ++changes;
    if (statement.effect != Effect::Reads && readsToLetGo()) {
        if (takesSteps)
            std::ranges::move(lettingGoOfReads(), std::back_inserter(ahead));
        else if (Result ended = letGoOfReads(); ended.outcome == Outcome::Lost)
            UnitOfWork::throwLost(ended, hadWork, m_unit.goneWithLink(hadWork));
    }
    const bool letsGo = statement.effect == Effect::Reads && m_unit.holdsRows() && keepsTransactions()
                        && dialect().readsHoldTheirTables();
    Result result = letsGo ? readLettingGo(statement) : sendOnce(statement, ahead);
    if (result.outcome == Outcome::Undone) {
        // As with a broken link, what was pending is gone and is told so; the statement itself was undone
        // too, so where nothing was pending it runs once more.
        m_unit.undoneByServer(hadWork);
        if (hadWork)
            UnitOfWork::throwLost(result, true, true, UnitOfWork::When::Undone);
        // A typed text is sent once: what it did that the server does not undo, such as a sequence's move,
        // would be done twice.
        if (settings().typedText)
            return result;
        result = sendOnce(statement);
        if (result.outcome == Outcome::Undone) {
            m_unit.undoneByServer(false);
            UnitOfWork::throwLost(result, false, true, UnitOfWork::When::Undone);
        }
    }
    if (result.outcome != Outcome::Lost)
        return result;
    const bool relinked = m_unit.goneWithLink(hadWork);
    // The statement may have reached the server before the link broke; with autocommit it may then be
    // stored, and must not be stored twice.
    if (!relinked || hadWork || m_autoCommit)
        UnitOfWork::throwLost(result, hadWork, relinked);
    result = sendOnce(statement);
    if (result.outcome == Outcome::Lost)
        UnitOfWork::throwLost(result, false, m_unit.goneWithLink(false));
    return result;
}

Result Connection::sendOnce(const Statement& statement, const std::vector<Statement>& ahead, bool* stepsDone)
{
    Result result = sendUnrecorded(statement, ahead, stepsDone);
    if (!m_records.empty() && statement.effect != Statement::Effect::Reads && result.succeeded())
        m_records.back()->push_back(statement);
    return result;
}

Result Connection::sendUnrecorded(const Statement& statement, const std::vector<Statement>& ahead,
                                  bool* stepsDone)
{
    using Effect = Statement::Effect;
    ++m_statementsSent;
    std::vector<Statement> together = ahead;
    together.push_back(statement);
    const std::chrono::milliseconds mayWaitForALock =
        statement.effect == Effect::Reads ? std::chrono::milliseconds(0) : dialect().lockWait();
    const auto answers = std::make_shared<Answers>();
    Result result =
        settings().readOnly && settings().engine != Engine::Sqlite
            ? m_link.run([&dialect = dialect(), statement](Driver& driver) {
                  // In a transaction of its own, so that whatever it did, to the data or to the
                  // session's settings, goes.
                  driver.endTransaction(false);
                  const auto undo = qScopeGuard([&driver] { driver.endTransaction(false); });
                  if (const QString readOnly = dialect.readOnlyTransaction(); !readOnly.isEmpty()) {
                      if (Result refused = driver.run({readOnly}); !refused.succeeded())
                          return refused;
                  }
                  return driver.run(statement);
              })
        : together.size() == 1
            ? m_link.run([statement](Driver& driver) { return driver.run(statement); }, mayWaitForALock)
            : m_link.run(
                [answers, together, at = ahead.size()](Driver& driver) {
                    std::vector<Result> results = driver.runTogether(together);
                    // A refused step is told as the statement's own refusal.
                    Result told = results.size() > at ? results[at] : results.back();
                    answers->results = std::move(results);
                    answers->complete = true;
                    return told;
                },
                mayWaitForALock);
    const std::vector<Result> none;
    const std::vector<Result>& results = answers->complete ? answers->results : none;
    if (stepsDone)
        *stepsDone = ahead.empty() || results.size() > ahead.size();
    if (dialect().foldsNames() && !result.columnNames.isEmpty())
        spellAsWritten(statement.text, result.columnNames);
    const bool gaveRows = !statement.columns.empty() || !result.columnMasks.empty();
    if (result.outcome == Outcome::Done && result.rowCount() == 0 && result.affected == 0
        && (gaveRows || statement.effect == Effect::Writes))
        result.outcome = Outcome::NoRow;
    if (keepsTransactions())
        m_unit.after(statement.effect, result.outcome == Outcome::Done && !gaveRows, result.outcome);
    return result;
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

void Connection::commit()
{
    ++changes;
    m_unit.end(true);
}

void Connection::rollback()
{
    ++changes;
    m_unit.end(false);
}

void Connection::checkIntegrity()
{
    m_link.open();
    std::optional<DatabaseError> damaged;
    m_link.run([&damaged](Driver& driver) {
        try {
            driver.checkIntegrity();
        } catch (const DatabaseError& failure) {
            damaged = failure;
        }
        return Result();
    });
    if (damaged)
        throw *damaged;
}

int Connection::textCodePage()
{
    if (!m_textCodePage) {
        const QString ask = dialect().textCodePage();
        const Result answer =
            ask.isEmpty()
                ? Result()
                : execute({.text = ask, .effect = Statement::Effect::Reads, .columns = {digits(10)}});
        m_textCodePage = answer.rows.empty() ? 0 : int(answer.rows.front().front().toInteger());
    }
    return *m_textCodePage;
}

void Connection::setAutoCommit(bool on)
{
    if (settings().readOnly && settings().engine != Engine::Sqlite)
        return; // each statement already ends on its own, undone
    if (on && !m_autoCommit)
        commit();
    m_link.open();
    if (const Result result = m_link.run([on](Driver& driver) { return driver.setAutoCommit(on); });
        !result.succeeded())
        throw DatabaseError(result);
    m_autoCommit = on;
    m_link.opensInAutoCommit(on);
}

void Connection::releaseLocks()
{
    if (!isIdle() && !hasPendingWrites())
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

StatementRecord::StatementRecord() : m_connection(database())
{
    m_connection.m_records.push_back(&m_kept);
}

StatementRecord::~StatementRecord()
{
    std::erase(m_connection.m_records, &m_kept);
}

RewritingLostWork::RewritingLostWork() : m_connection(database())
{
    ++m_connection.m_rewritings;
}

RewritingLostWork::~RewritingLostWork()
{
    --m_connection.m_rewritings;
}

UsingConnection::UsingConnection(Connection& connection) : m_previous(std::exchange(standIn, &connection)) {}

UsingConnection::~UsingConnection()
{
    standIn = m_previous;
}

} // namespace talmira
