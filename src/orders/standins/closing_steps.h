#pragma once

// Orders are neither post-processed nor costed, so these two steps of closing an order have nothing to do.

#include "orders/programs.h"

namespace talmira {

inline void ppostot(int /*order*/, DateTime /*moment*/, int& error)
{
    error = 0;
}

inline void pcrearcostetrab(LineKey /*line*/, DateTime /*moment*/, qint64& /*costRecord*/) {}

} // namespace talmira
