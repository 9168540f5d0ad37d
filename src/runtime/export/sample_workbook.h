#pragma once

#include "platform/files/data_table.h"

namespace talmira {

/// Opens maturation samples as a workbook, one sample a column. The table's first nine columns are date, one
/// that is not shown, grower, variety, plot, acidity, degree, pH and the weight of a berry.
void xoleaut2(const DataTable& samples);

} // namespace talmira
