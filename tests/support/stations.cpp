#include "support/stations.h"

#include "support/database_fixture.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
/// the station inherits too: forked just after the runner was woken (a screen driver quitting its loop), the
/// station would never be woken again, and would wait for ever for what its own threads post to it. So the
/// new eventfd starts with a wake-up, which the dispatcher reads at its next wait, and the mark with it.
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
        if (own < 0 || dup2(own, descriptor) < 0 || eventfd_write(descriptor, 1) < 0)
            _exit(3);
        close(own);
        fcntl(descriptor, F_SETFD, descriptorFlags);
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
