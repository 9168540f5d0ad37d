#pragma once

#include "database/query.h"

namespace talmira {

/// The number above the highest that the column holds among the rows that `among` picks (all of them when it
/// is empty): what a new row takes as it is written, so that stations adding at once each get their own. A
/// number that the column cannot hold is refused with `whenFull`; without it, the write that stores the
/// number fails.
int nextFreeNumber(const Column<int>& number, const QString& whenFull = {}, const Condition& among = {});

} // namespace talmira
