#pragma once

#include "platform/files/data_table.h"
#include "platform/files/whole_file.h"

namespace talmira {

enum class TableFormat {
    TXT, ///< Text with tabs between the fields.
    TXB, ///< Text with blanks between the fields.
    DAT, ///< Text with every field at its full width.
    DBF,
    XLS, ///< Excel 97.
    XL5, ///< Excel 5.0.
    WK1, ///< Lotus 1-2-3 release 2.
    WKS, ///< Lotus 1-2-3 release 1A.
};

/// The format of that code, in either case.
std::optional<TableFormat> tableFormat(const QString& code);

/// Writes or replaces the file. Throws FileError, leaving an earlier file whole, when it cannot be written,
/// the format cannot hold the table or the user cancels.
void writeTableFile(const QString& path, TableFormat format, const DataTable& table);

} // namespace talmira
