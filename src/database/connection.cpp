#include "database/connection.h"

#include "database/engines/driver.h"
#include "database/result_names.h"
#include "database/schema.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace talmira {

namespace {

std::function<bool()> lockWait;
std::function<bool(bool)> serverWait;
std::chrono::milliseconds patience = std::chrono::seconds(Driver::statementSeconds + 15);
/// A wait shorter than this is not shown.
constexpr qint64 unnoticedWait = 400;
std::unique_ptr<Connection> defaultConnection;
Connection* standIn = nullptr;

enum class Silence { None, Outlasted, GivenUp };

/// What a process forked from this one keeps of a waiting thread that it lacks: its lock may have been held
/// by a thread that the copy does not have, so nothing of it is touched again, nor freed.
std::vector<std::pair<std::shared_ptr<void>, std::thread>>& forsaken()
{
    static auto* const all = new std::vector<std::pair<std::shared_ptr<void>, std::thread>>;
    return *all;
}

/// A thread left to finish alone with its server after a wait that was given up, and what it shares.
struct GivenUp {
    std::shared_ptr<void> shared;
    std::thread thread;
    qint64 owner; ///< The process that started it: a forked copy has no such thread.
    std::function<bool(std::chrono::milliseconds)> doneWithin;
};

/// Kept until the program ends, which must not destroy what such a thread still uses. Never freed: a thread
/// may still be on it as the program's objects go.
struct GivenUpWaits {
    std::mutex lock;
    std::vector<GivenUp> all;
};

GivenUpWaits& givenUpWaits()
{
    static auto* const waits = new GivenUpWaits;
    return *waits;
}

} // namespace

/// The thread on which a connection awaits its server's answers, kept from one statement to the next: a
/// thread started for each one costs more than many a statement does. A wait that was given up leaves the
/// thread to finish alone with its driver, and the next statement starts another. A process forked from the
/// one that started it has no such thread, and starts its own.
class ServerWaiter {
public:
    ServerWaiter() : m_shared(std::make_shared<Shared>()), m_owner(QCoreApplication::applicationPid())
    {
        m_thread = std::thread([shared = m_shared] { serve(*shared); });
    }

    ServerWaiter(const ServerWaiter&) = delete;

    ~ServerWaiter()
    {
        if (!startedHere()) {
            forsaken().emplace_back(std::move(m_shared), std::move(m_thread));
            return;
        }
        if (!m_thread.joinable()) // abandoned
            return;
        bool busy = false;
        {
            const std::lock_guard hold(m_shared->lock);
            m_shared->ending = true;
            busy = m_shared->busy;
        }
        // Still with a server, it would hold up whoever closes the connection.
        if (busy) {
            leave();
            return;
        }
        m_shared->work.notify_one();
        m_thread.join();
    }

    bool startedHere() const { return m_owner == QCoreApplication::applicationPid(); }

    /// Whether it is busy with work handed to it, which it is only while that work is awaited.
    bool busy() const
    {
        const std::lock_guard hold(m_shared->lock);
        return m_shared->busy;
    }

    void hand(std::function<void()> job)
    {
        {
            const std::lock_guard hold(m_shared->lock);
            m_shared->job = std::move(job);
            m_shared->busy = true;
        }
        m_shared->work.notify_one();
    }

    /// Whether the work is done, and all that it held let go, within `wait`.
    bool doneWithin(std::chrono::milliseconds wait) const
    {
        std::unique_lock hold(m_shared->lock);
        return m_shared->answered.wait_for(hold, wait, [this] { return !m_shared->busy; });
    }

    /// The thread ends once the server lets its work go, and only the program's end waits for it.
    void abandon()
    {
        {
            const std::lock_guard hold(m_shared->lock);
            m_shared->ending = true;
        }
        leave();
    }

private:
    void leave()
    {
        GivenUpWaits& waits = givenUpWaits();
        const std::lock_guard hold(waits.lock);
        // Those that have finished since are joined, for a thread that nobody joins keeps its stack.
        std::erase_if(waits.all, [owner = m_owner](GivenUp& each) {
            if (each.owner != owner || !each.doneWithin(std::chrono::milliseconds(0)))
                return false;
            each.thread.join();
            return true;
        });
        waits.all.push_back({m_shared, std::move(m_thread), m_owner, [shared = m_shared](auto wait) {
                                 std::unique_lock held(shared->lock);
                                 return shared->answered.wait_for(held, wait, [&] { return !shared->busy; });
                             }});
    }

    /// What the thread shares with the connection, and keeps while it lasts.
    struct Shared {
        mutable std::mutex lock;
        std::condition_variable work;
        mutable std::condition_variable answered;
        std::function<void()> job;
        bool busy = false;
        bool ending = false;
    };

    static void serve(Shared& shared)
    {
        std::unique_lock hold(shared.lock);
        for (;;) {
            shared.work.wait(hold, [&] { return shared.job || shared.ending; });
            if (!shared.job)
                return;
            std::function<void()> job = std::exchange(shared.job, nullptr);
            hold.unlock();
            job();
            // What the work holds, its driver among it, goes before the answer is told: whoever waits may
            // then close the connection, or fork, with no other thread at work.
            job = nullptr;
            hold.lock();
            shared.busy = false;
            shared.answered.notify_all();
        }
    }

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    qint64 m_owner;
};

namespace {

/// Runs `work` on the connection's waiting thread, `kept`, and waits for it; nothing when the wait ran out or
/// was given up, and the thread then finishes alone.
template <typename T>
std::optional<T> awaitServer(std::unique_ptr<ServerWaiter>& kept, std::function<T()> work, Silence& silence)
{
    if (kept && !kept->startedHere())
        kept.reset();
    if (!kept)
        kept = std::make_unique<ServerWaiter>();
    // A wait that begins within another, from what that one's display sets off, has a thread of its own.
    std::unique_ptr<ServerWaiter> ownWaiter = kept->busy() ? std::make_unique<ServerWaiter>() : nullptr;
    ServerWaiter& waiter = ownWaiter ? *ownWaiter : *kept;
    const auto abandoned = [&] {
        waiter.abandon();
        if (!ownWaiter)
            kept.reset();
        return std::nullopt;
    };

    auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
    std::future<T> answer = task->get_future();
    waiter.hand([task = std::move(task)] { (*task)(); });

    const bool shown = serverWait && QCoreApplication::instance()
                       && QThread::currentThread() == QCoreApplication::instance()->thread();
    bool told = false;
    const auto over = qScopeGuard([&] {
        if (told)
            serverWait(true);
    });
    QElapsedTimer waited;
    waited.start();
    while (!waiter.doneWithin(std::chrono::milliseconds(20))) {
        if (waited.elapsed() >= patience.count()) {
            silence = Silence::Outlasted;
            return abandoned();
        }
        if (shown && waited.elapsed() >= unnoticedWait) {
            told = true;
            if (!serverWait(false)) {
                silence = Silence::GivenUp;
                return abandoned();
            }
        }
    }
    return answer.get();
}

QString silenceText(Silence silence)
{
    return silence == Silence::GivenUp
               ? QString("se abandonó la espera de la respuesta del servidor.")
               : QString("el servidor no respondió en %1 s.").arg(patience.count() / 1000.0, 0, 'g', 3);
}

} // namespace

bool givenUpWaitsEnded(std::chrono::milliseconds grace)
{
    GivenUpWaits& waits = givenUpWaits();
    const std::lock_guard hold(waits.lock);
    const QDeadlineTimer deadline(grace);
    const qint64 here = QCoreApplication::applicationPid();
    std::erase_if(waits.all, [&](GivenUp& each) {
        if (each.owner != here)
            return false; // another process's, which this copy of it never had
        if (!each.doneWithin(std::chrono::milliseconds(deadline.remainingTime())))
            return false;
        each.thread.join();
        return true;
    });
    return std::ranges::none_of(waits.all, [&](const GivenUp& each) { return each.owner == here; });
}

int finishProgram(int code)
{
    if (!givenUpWaitsEnded(std::chrono::seconds(2))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

std::unique_ptr<Driver> openDriver(const DatabaseSettings& settings)
{
    return settings.engine == Engine::Sqlite
               ? openSqlite(settings.sqliteFile, settings.readOnly, settings.typedText)
               : openOdbc(settings);
}

Connection::Connection(const DatabaseSettings& settings) : Connection(settings, openDriver(settings)) {}

Connection::Connection(const DatabaseSettings& settings, std::unique_ptr<Driver> driver)
    : m_settings(settings), m_driver(std::move(driver)), m_process(QCoreApplication::applicationPid())
{
}

Result Connection::onServer(std::function<Result(Driver&)> work)
{
    if (m_settings.engine == Engine::Sqlite)
        return work(*m_driver);
    // Only the wait's own display runs while it lasts; whatever it sets off must wait for its turn.
    if (m_awaiting)
        throw DatabaseError("El programa espera todavía la respuesta del servidor de la base de datos.");
    m_awaiting = true;
    const auto done = qScopeGuard([this] { m_awaiting = false; });
    Silence silence = Silence::None;
    if (auto answer = awaitServer<Result>(
            m_waiter, [driver = m_driver, work = std::move(work)] { return work(*driver); }, silence))
        return std::move(*answer);
    return {.outcome = Outcome::Lost,
            .errorText = silenceText(silence),
            .lead = "Se perdió la conexión con el servidor de la base de datos."};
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
    Result result =
        m_settings.readOnly && m_settings.engine != Engine::Sqlite
            ? onServer([&dialect = dialect(), statement](Driver& driver) {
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
            : onServer([statement](Driver& driver) { return driver.run(statement); });
    if (dialect().foldsNames() && !result.columnNames.isEmpty())
        spellAsWritten(statement.text, result.columnNames);
    const bool gaveRows = !statement.columns.empty() || !result.columnMasks.empty();
    if (result.outcome == Outcome::Done && result.rowCount() == 0 && result.affected == 0
        && (gaveRows || statement.effect == Effect::Writes))
        result.outcome = Outcome::NoRow;

    // A read-only login on a server ends each statement in a transaction of its own, which holds nothing
    // after.
    const bool endsEachStatement = m_settings.readOnly && m_settings.engine != Engine::Sqlite;
    if (!m_autoCommit && !endsEachStatement && statement.effect != Effect::Reads) {
        // Even a refused write may leave SQLite's file reserved.
        m_hasLocked = true;
        m_hasWritten |= result.outcome == Outcome::Done && !gaveRows;
    }
    // SQLite begins a transaction for a write only.
    if (!m_autoCommit && !endsEachStatement && m_settings.engine != Engine::Sqlite) {
        m_hasRead = true;
        if (isIdle())
            endReadsSoon();
    }
    return result;
}

void Connection::endReadsSoon()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    if (!m_readsEnder) {
        m_readsEnder = std::make_unique<QTimer>();
        m_readsEnder->setSingleShot(true);
        m_readsEnder->setInterval(0);
        QObject::connect(m_readsEnder.get(), &QTimer::timeout, [this] { endReads(); });
    }
    if (!m_readsEnder->isActive())
        m_readsEnder->start();
}

void Connection::endReads()
{
    // While an answer is awaited the statement under way ends its turn with another call. A process forked
    // from the one that opened the link shares it, and leaves it to that one.
    if (!m_hasRead || !isIdle() || m_awaiting || !m_driver || QCoreApplication::applicationPid() != m_process)
        return;
    m_hasRead = false;
    if (onServer([](Driver& driver) { return driver.endTransaction(false); }).outcome == Outcome::Lost) {
        const std::lock_guard hold(m_driverLock);
        m_driver.reset(); // nothing was pending; the next statement opens the link again
    }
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
    const auto notAnswering = [](const QString& detail) {
        return DatabaseError("El servidor de la base de datos no responde: no se guardó nada, y el programa "
                             "volverá a conectar en cuanto responda. "
                                 + detail,
                             Outcome::Lost);
    };
    std::shared_ptr<Driver> driver;
    Silence silence = Silence::None;
    try {
        if (m_settings.engine == Engine::Sqlite)
            driver = openDriver(m_settings);
        else if (auto opened = awaitServer<std::shared_ptr<Driver>>(
                     m_waiter,
                     [settings = m_settings] { return std::shared_ptr<Driver>(openDriver(settings)); },
                     silence))
            driver = std::move(*opened);
    } catch (const DatabaseError& failure) {
        throw notAnswering(QString::fromUtf8(failure.what()));
    }
    if (!driver)
        throw notAnswering("Detalle: " + silenceText(silence));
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
    m_hasWritten = m_hasLocked = m_hasRead = false;
    ++m_transactionNumber;
    m_transactionsLost += hadWork;
    try {
        relink();
        return true;
    } catch (const DatabaseError&) {
        return false; // the next statement tries again
    }
}

void Connection::throwLost(const Result& failure, bool hadWork, bool relinked, When when)
{
    QString text =
        when == When::CommitUnknown
            ? "Se perdió la conexión con el servidor de la base de datos al confirmar, y el servidor "
              "no puede decir si se guardó lo que estaba sin confirmar: compruebe lo guardado antes "
              "de hacerlo de nuevo."
        : when == When::Committing
            ? "Se perdió la conexión con el servidor de la base de datos al confirmar: no se guardó lo "
              "que estaba sin confirmar."
        : hadWork ? "Se perdió la conexión con el servidor de la base de datos: no se guardó lo que "
                    "estaba sin confirmar."
                  : "Se perdió la conexión con el servidor de la base de datos: no se guardó nada.";
    text += !relinked ? " El servidor no responde; el programa volverá a conectar en cuanto responda."
            : when == When::CommitUnknown ? " La conexión ya está restablecida."
                                          : " La conexión ya está restablecida: puede hacerlo de nuevo.";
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
        m_hasWritten = m_hasLocked = m_hasRead = false;
        ++m_transactionNumber;
    });
    if (!m_driver) // the transaction went with the link, and whoever had work in it has been told
        return;
    const bool hadWork = !isIdle();
    const bool mayBeLost = commit && hadWork;
    // What the server will know the transaction by, should the answer to its COMMIT be lost.
    std::vector<Value> ours;
    if (const QString identify = dialect().transactionIdentity(); mayBeLost && !identify.isEmpty()) {
        const Result identity = onServer([identify](Driver& driver) {
            return driver.run({.text = identify,
                               .effect = Statement::Effect::Reads,
                               .columns = {digits(18), digits(10), digits(18)}});
        });
        if (identity.outcome == Outcome::Lost)
            throwLost(identity, true, dropLink(true), When::Committing);
        if (identity.succeeded() && !identity.rows.empty())
            ours = identity.rows.front();
    }
    const Result result = onServer([commit](Driver& driver) { return driver.endTransaction(commit); });
    if (result.outcome == Outcome::Lost) {
        if (mayBeLost)
            return settleLostCommit(result, ours);
        dropLink(hadWork);
        return;
    }
    if (commit && !result.succeeded())
        m_driver->endTransaction(false);
    if (!result.succeeded())
        throw DatabaseError(result);
}

void Connection::settleLostCommit(const Result& failure, const std::vector<Value>& ours)
{
    const bool relinked = dropLink(false);
    const Stored stored = relinked && !ours.empty() ? storedOrNot(ours) : Stored::Unknown;
    if (stored == Stored::Yes)
        return; // only its answer was lost
    ++m_transactionsLost;
    throwLost(failure, true, m_driver != nullptr,
              stored == Stored::No ? When::Committing : When::CommitUnknown);
}

Connection::Stored Connection::storedOrNot(const std::vector<Value>& ours)
{
    const Dialect& dialect = this->dialect();
    const QDeadlineTimer patience(std::chrono::seconds(10));
    bool ended = false;
    for (;;) {
        const Result status = onServer([&dialect, id = ours.at(0)](Driver& driver) {
            return driver.run({.text = dialect.transactionStatus(),
                               .parameters = {id},
                               .effect = Statement::Effect::Reads,
                               .columns = {chars(20)}});
        });
        if (status.outcome == Outcome::Lost)
            dropLink(false);
        if (!status.succeeded() || status.rows.empty())
            return Stored::Unknown;
        const QString said = status.rows.front().front().toText().trimmed();
        if (said == u"committed")
            return Stored::Yes;
        if (said == u"aborted")
            return Stored::No;
        if (said != u"in progress" || patience.hasExpired())
            return Stored::Unknown;
        // The old session still holds the transaction, its COMMIT perhaps still on the way. Ended, it takes
        // the transaction with it, unless the COMMIT gets there first; either way the server can then tell.
        // A session of the same number that began later is another station's, and is left alone.
        if (!std::exchange(ended, true)) {
            onServer([&dialect, session = ours.at(1), began = ours.at(2)](Driver& driver) {
                const Result result = driver.run(
                    {dialect.endSession(), {session, began}, Statement::Effect::Reads, {digits(1)}});
                driver.endTransaction(false);
                return result;
            });
        }
        QThread::msleep(50);
    }
}

void Connection::checkIntegrity()
{
    relink();
    m_driver->checkIntegrity();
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

void Connection::setServerWait(std::function<bool(bool over)> wait)
{
    serverWait = std::move(wait);
}

void Connection::setServerPatience(std::chrono::milliseconds wait)
{
    patience = wait;
}

std::chrono::milliseconds Connection::serverPatience()
{
    return patience;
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

void Savepoint::keep()
{
    if (std::exchange(m_settled, true) || m_name.isEmpty()
        || m_transactionNumber != m_connection.m_transactionNumber)
        return;
    const QString release = m_connection.dialect().release(m_name);
    if (release.isEmpty())
        return;
    const bool hasWritten = m_connection.m_hasWritten;
    m_connection.execute({release});
    m_connection.m_hasWritten = hasWritten;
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
