#pragma once

#include "platform/files/data_table.h"

namespace talmira {

/// A dBASE III table, or the later kind that has date-times when a column needs it. Names are cut to 10
/// characters and kept apart by a number.
QByteArray dbfContent(const DataTable& table);

/// The rows that are not deleted. A logical reads as "S" or "N"; long texts come from the memo file beside
/// it. Throws FileError.
DataTable readDbf(const QString& path);

} // namespace talmira
