#pragma once

#include <random>

namespace talmira {

/// Chance that repeats: the same seed gives the same throws everywhere.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    int below(size_t limit) { return int(m_engine() % limit); }
    bool oneIn(int times) { return below(times) == 0; }
    template <typename Range>
    auto oneOf(const Range& choices)
    {
        return choices[below(std::size(choices))];
    }

private:
    std::mt19937 m_engine;
};

} // namespace talmira
