#pragma once

#include "database/engines/dialect.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace talmira {

class Driver;
class ServerWaiter;

/// The link to a database: its driver, kept open, opened again when it broke, and, on a server, the thread
/// on which its answers are awaited, so that the wait can be shown and given up. It knows nothing of the
/// transaction under way, which is the unit of work's.
///
/// A server may fall silent. A server that stays silent beyond its patience, or whose wait the user gave
/// up, has lost its link: the thread and the driver are left to finish alone, and the next statement opens
/// the link again.
class ServerLink {
public:
    /// Throws DatabaseError when the database cannot be opened.
    explicit ServerLink(const DatabaseSettings& settings);
    /// Over a driver that is already open, such as one that stands between the connection and another.
    ServerLink(const DatabaseSettings& settings, std::unique_ptr<Driver> driver);
    ServerLink(const ServerLink&) = delete;
    ~ServerLink();

    const DatabaseSettings& settings() const { return m_settings; }
    bool isOpen() const { return m_driver != nullptr; }
    /// An answer is awaited: a statement from within the wait is refused.
    bool isAwaiting() const { return m_awaiting; }
    /// Whether the link was opened by this process: one forked from it shares the link, and leaves it alone.
    bool openedHere() const;

    /// Runs `work` on the driver. On a server it runs on the waiting thread, and a wait beyond the server's
    /// patience, or given up, ends as Outcome::Lost, the thread and the driver being left to finish alone.
    /// Work that may wait as long for another station's lock is not shown as a wait for the server before
    /// then: the lock's refusal comes first, and the wait for the lock is told as that.
    Result run(std::function<Result(Driver&)> work,
               std::chrono::milliseconds mayWaitForALock = std::chrono::milliseconds(0));
    /// Opens the link again where it is broken. Throws DatabaseError, with Outcome::Lost, while the server
    /// does not answer. The session of a link that was dropped may live on on the server, as one that fell
    /// silent does until the server notices: the new link ends it first, so that its transaction, with its
    /// locks and perhaps a COMMIT on its way, is over before anything is written again.
    void open();
    /// Opens it again, and tells whether it is open.
    bool tryOpen();
    /// Forgets a link that broke; the next statement opens another.
    void drop();
    /// From another thread: asks the statement under way to stop, which then fails.
    void cancel();
    /// Whether a link opened from now on switches autocommit on.
    void opensInAutoCommit(bool on) { m_autoCommit = on; }

    static void setServerWait(std::function<bool(bool over)> wait);
    static void setServerPatience(std::chrono::milliseconds patience);
    static std::chrono::milliseconds serverPatience();

private:
    DatabaseSettings m_settings;
    /// Null while the link to the server is broken. Shared with the thread that awaits its answer, which may
    /// outlive a wait that was given up.
    std::shared_ptr<Driver> m_driver;
    std::mutex m_driverLock;                ///< Another thread's cancel meets the driver in use, or none.
    std::unique_ptr<ServerWaiter> m_waiter; ///< Started with the first wait, and again after one given up.
    bool m_awaiting = false;
    bool m_autoCommit = false;
    qint64 m_process; ///< That opened the link.
    /// The server's session of the link, and that of the link last dropped, which the next one ends.
    std::vector<Value> m_session, m_droppedSession;
};

/// Waits at most `grace` for the threads that waits given up left with a server, and tells whether none is
/// left.
bool givenUpWaitsEnded(std::chrono::milliseconds grace);
/// What the program returns from `main`: `code`, once no thread that a given-up wait left with a server is
/// still at work, after a moment's grace. One that is would outlive the objects that it uses as the program's
/// are destroyed, so the process then ends at once with `code`, without destroying them.
int finishProgram(int code);

} // namespace talmira
