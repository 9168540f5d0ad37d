#pragma once

// The questions that several order screens ask.

#include "orders/programs.h"

namespace talmira {

/// Nothing when the user leaves the prompt.
std::optional<DateTime> askFulfilmentMoment(DateTime proposed);

/// Prints order sheets for one screen, proposing the output that was chosen last.
class SheetPrinter {
public:
    void print(OrderKey order);

private:
    QString m_output;
};

} // namespace talmira
