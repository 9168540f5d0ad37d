#pragma once

#include "platform/files/workbook.h"
#include "runtime/export/definitions.h"

namespace talmira {

/// The name of the data sheet's headings and rows.
inline const QString tableRangeName = "rango_tabla";

/// Writes the texts, the headings, the rows and their totals.
void writeDataSheet(Workbook& book, Sheet& sheet, const DataTable& table,
                    const ExportDefinitions& definitions);

/// The headings and values that the named range holds.
DataTable namedRangeContent(DataTable table, const ExportDefinitions& definitions);

} // namespace talmira
