#pragma once

#include "platform/files/pivot_layout.h"
#include "platform/files/workbook.h"
#include "runtime/export/definitions.h"

namespace talmira {

/// Adds a sheet for each defined pivot table, leaving the data sheet's name free. A field that cannot be
/// placed is reported to the user and left out.
std::vector<PivotLayout> createPivotTables(Workbook& book, const PivotCache& cache,
                                           const ExportDefinitions& definitions, const QString& dataSheet);

} // namespace talmira
