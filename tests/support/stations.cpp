#include "support/stations.h"

#include "support/database_fixture.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <list>

namespace talmira {

namespace {

/// A forked station keeps the eventfd on which Qt's event dispatcher of the test runner is woken: a station
/// that looks at its events (an Esc awaited in a batch, say) would take the runner's wake-up, and the runner
/// would then wait for ever for its own posted events. Each eventfd inherited is replaced, under the same
/// number, by a new one of the station's own, and what the runner had posted and not yet delivered is
/// dropped.
///
/// Qt writes a wake-up only while it has read back the one before, and keeps a mark of that in memory, which
/// the station inherits as it stood: set when the runner was forked just after it was woken (a screen driver
/// quitting its loop), clear otherwise. The new eventfd must hold a wake-up exactly when the mark is set, or
/// the station would never be woken again, or Qt would find a wake-up that it never wrote. The station's own
/// dispatcher is asked to wake up: with the mark clear it sets it and writes the wake-up itself; with the
/// mark set it writes nothing, and the station writes the wake-up that the mark stands for.
bool holdsWakeUp(int descriptor)
{
    pollfd ready{.fd = descriptor, .events = POLLIN, .revents = 0};
    return poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN);
}

void takeOwnWakeUps()
{
    std::vector<int> shared;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == "anon_inode:[eventfd]" && !error)
            shared.push_back(std::stoi(entry.path().filename().string()));
    }
    for (const int descriptor : shared) {
        const int status = fcntl(descriptor, F_GETFL);
        const int descriptorFlags = fcntl(descriptor, F_GETFD);
        const int own = eventfd(0, (status & O_NONBLOCK) ? EFD_NONBLOCK : 0);
        if (own < 0 || dup2(own, descriptor) < 0)
            _exit(3);
        close(own);
        fcntl(descriptor, F_SETFD, descriptorFlags);
    }
    // The station has one thread, and the new eventfds are its alone: what they hold now is what it wrote.
    QAbstractEventDispatcher::instance()->wakeUp();
    if (std::ranges::none_of(shared, holdsWakeUp)) {
        // The mark was set. Which eventfd is the dispatcher's is not known, and the others wake nothing that
        // runs here: each gets the wake-up.
        for (const int descriptor : shared) {
            if (eventfd_write(descriptor, 1) < 0)
                _exit(3);
        }
    }
    QCoreApplication::removePostedEvents(nullptr);
}

/// A station must not return into the test runner, nor close the connection that it inherited.
[[noreturn]] void runStation(const std::function<void()>& work) noexcept
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    takeOwnWakeUps();
    {
        Connection connection(DatabaseTest::settings());
        const UsingConnection own(connection);
        work();
    }
    std::fflush(stdout);
    _exit(testing::Test::HasFailure());
}

} // namespace

Station::Station(const std::function<void()>& work)
{
    std::fflush(stdout);
    m_process = fork();
    if (m_process < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (m_process == 0)
        runStation(work);
}

Station::~Station()
{
    if (m_process == 0)
        return;
    kill(m_process, SIGKILL);
    waitpid(m_process, nullptr, 0);
}

void Station::finish()
{
    int status = -1;
    waitpid(std::exchange(m_process, 0), &status, 0);
    EXPECT_EQ(status, 0);
}

void atStations(int count, const std::function<void(int)>& work)
{
    std::list<Station> stations;
    for (int station = 0; station < count; ++station)
        stations.emplace_back([&] { work(station); });
    for (Station& station : stations)
        station.finish();
}

} // namespace talmira
