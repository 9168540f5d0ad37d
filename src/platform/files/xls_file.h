#pragma once

// Excel's binary workbooks: one sheet, with the column names in its first row.

#include "platform/files/data_table.h"

namespace talmira {

QByteArray excel5Content(const DataTable& table);
QByteArray excel97Content(const DataTable& table);

} // namespace talmira
