#pragma once

// What the lists of maturation samples share: one row for each terrace that a sample took grapes from.

#include "database/tables/samples.h"
#include "forms/list.h"

namespace talmira {

/// The published maturation samples with their terraces, plots and the terraces' present varieties.
Query maturationRows();
/// The same by request time and then terrace, as the lists show them.
Query maturationRowsInOrder();
/// The columns of such a list, the weight of one berry and the acidity worked out from each row.
void addMaturationColumns(List& list);

} // namespace talmira
