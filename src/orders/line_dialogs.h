#pragma once

#include "database/row.h"
#include "orders/programs.h"

namespace talmira {

/// Opens the dialog for the type of an operation, given as its row of OPERA. False when the type has none.
bool openLineDialog(LineKey line, const Row& operation);

} // namespace talmira
