#pragma once

// Lotus 1-2-3 worksheets, with the column names in the first row.

#include "platform/files/data_table.h"

namespace talmira {

QByteArray wk1Content(const DataTable& table);
QByteArray wksContent(const DataTable& table);

} // namespace talmira
