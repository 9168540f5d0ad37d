#pragma once

#include "bench/measure.h"
#include "support/screen_fixture.h"

namespace talmira {

/// A bench that opens a screen, and then shows its floor at the size that the screen's window took.
template <typename Fixture>
class OpeningBench : public Fixture {
protected:
    /// The cost of opening the program until its window is painted and waits for the user. `check` then looks
    /// at what it shows, untimed.
    double timeOpening(const std::function<void()>& program, const std::function<void(ScreenDriver&)>& check)
    {
        std::optional<ScreenDriver> screen;
        const double taken = millisecondsOf([&] { screen.emplace(program); });
        check(*screen);
        m_size = screen->window().size();
        return taken;
    }

    QSize windowSize() const { return m_size; }

private:
    QSize m_size;
};

} // namespace talmira
