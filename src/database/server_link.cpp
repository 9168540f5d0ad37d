#include "database/server_link.h"

#include "database/engines/driver.h"
#include "database/engines/session_dialect.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace talmira {

namespace {

std::function<bool(bool)> serverWait;
std::chrono::milliseconds patience = std::chrono::seconds(Driver::statementSeconds + 15);
/// A wait shorter than this is not shown.
constexpr qint64 unnoticedWait = 400;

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
/// On a link just opened: ends the session of the one dropped before it, where it is still there, and gives
/// the new session's identity. Each leaves no transaction open.
std::vector<Value> takeOver(Driver& driver, const Dialect& dialect, const std::vector<Value>& dropped)
{
    if (dialect.session().sessionIdentity().isEmpty())
        return {};
    if (!dropped.empty()) {
        driver.run({dialect.session().endSession(), dropped, Statement::Effect::Reads, {digits(1)}});
        driver.endTransaction(false);
    }
    const Result identity = driver.run(
        {dialect.session().sessionIdentity(), {}, Statement::Effect::Reads, {digits(10), digits(18)}});
    driver.endTransaction(false);
    return identity.succeeded() && !identity.rows.empty() ? identity.rows.front() : std::vector<Value>{};
}

template <typename T>
std::optional<T> awaitServer(std::unique_ptr<ServerWaiter>& kept, std::function<T()> work, Silence& silence,
                             std::chrono::milliseconds unnoticed = std::chrono::milliseconds(unnoticedWait))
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
        if (shown && waited.elapsed() >= unnoticed.count()) {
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

ServerLink::ServerLink(const DatabaseSettings& settings) : ServerLink(settings, openDriver(settings))
{
    m_session = takeOver(*m_driver, dialectOf(settings.engine), {});
}

ServerLink::ServerLink(const DatabaseSettings& settings, std::unique_ptr<Driver> driver)
    : m_settings(settings), m_driver(std::move(driver)), m_process(QCoreApplication::applicationPid())
{
}

ServerLink::~ServerLink() = default;

bool ServerLink::openedHere() const
{
    return QCoreApplication::applicationPid() == m_process;
}

Result ServerLink::run(std::function<Result(Driver&)> work, std::chrono::milliseconds mayWaitForALock)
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
            m_waiter, [driver = m_driver, work = std::move(work)] { return work(*driver); }, silence,
            std::chrono::milliseconds(unnoticedWait) + mayWaitForALock))
        return std::move(*answer);
    return {.outcome = Outcome::Lost,
            .errorText = silenceText(silence),
            .lead = "Se perdió la conexión con el servidor de la base de datos."};
}

void ServerLink::open()
{
    if (m_driver)
        return;
    const auto notAnswering = [](const QString& detail) {
        return DatabaseError("El servidor de la base de datos no responde, sin nada pendiente de confirmar: "
                             "no se hizo lo pedido, y el programa volverá a conectar en cuanto responda. "
                                 + detail,
                             Outcome::Lost);
    };
    struct Opened {
        std::shared_ptr<Driver> driver;
        std::vector<Value> session;
    };
    Opened opened;
    Silence silence = Silence::None;
    try {
        if (m_settings.engine == Engine::Sqlite)
            opened.driver = openDriver(m_settings);
        else if (auto answer = awaitServer<Opened>(
                     m_waiter,
                     [settings = m_settings, dropped = m_droppedSession] {
                         Opened link{std::shared_ptr<Driver>(openDriver(settings)), {}};
                         link.session = takeOver(*link.driver, dialectOf(settings.engine), dropped);
                         return link;
                     },
                     silence))
            opened = std::move(*answer);
    } catch (const DatabaseError& failure) {
        throw notAnswering(QString::fromUtf8(failure.what()));
    }
    std::shared_ptr<Driver>& driver = opened.driver;
    if (!driver)
        throw notAnswering("Detalle: " + silenceText(silence));
    m_session = std::move(opened.session);
    m_droppedSession.clear();
    if (m_autoCommit)
        driver->setAutoCommit(true);
    const std::lock_guard hold(m_driverLock);
    m_driver = std::move(driver);
}

bool ServerLink::tryOpen()
{
    try {
        open();
        return true;
    } catch (const DatabaseError&) {
        return false; // the next statement tries again
    }
}

void ServerLink::drop()
{
    const std::lock_guard hold(m_driverLock);
    if (m_driver && !m_session.empty())
        m_droppedSession = std::exchange(m_session, {});
    m_driver.reset();
}

void ServerLink::cancel()
{
    const std::lock_guard hold(m_driverLock);
    if (m_driver)
        m_driver->cancel();
}

void ServerLink::setServerWait(std::function<bool(bool over)> wait)
{
    serverWait = std::move(wait);
}

void ServerLink::setServerPatience(std::chrono::milliseconds wait)
{
    patience = wait;
}

std::chrono::milliseconds ServerLink::serverPatience()
{
    return patience;
}

} // namespace talmira
