#pragma once

#include "support/dice.h"
#include "support/sample_cellar.h"

namespace talmira {

/// Orders drawn at random, of which many fail, fulfilled and cancelled in any order.
class RandomOrdersTest : public CellarTest {
protected:
    /// Fulfils a new order, or cancels one of the latest.
    void step();
    /// The litres of each product: "1000 500".
    static QString totals();

    Dice dice{2024};
    std::vector<OrderKey> started;
    int fulfilled = 0, failed = 0, cancelled = 0, kept = 0;

private:
    SampleLine anyLine();
};

} // namespace talmira
