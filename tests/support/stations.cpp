#include "support/stations.h"

#include "support/database_fixture.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <list>

namespace talmira {

namespace {

/// A station must not return into the test runner, nor close the connection that it inherited.
[[noreturn]] void runStation(const std::function<void()>& work) noexcept
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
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
