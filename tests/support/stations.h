#pragma once

#include <sys/types.h>

#include <functional>

namespace talmira {

/// A copy of this process that works on the test's database over a connection of its own. It does not outlive
/// the object.
class Station {
public:
    explicit Station(const std::function<void()>& work);
    Station(const Station&) = delete;
    ~Station();

    /// Waits for the work to end. What failed in it fails the test.
    void finish();

private:
    pid_t m_process;
};

/// Does the work at that many stations at once, numbered from 0, and waits for them all.
void atStations(int count, const std::function<void(int station)>& work);

} // namespace talmira
