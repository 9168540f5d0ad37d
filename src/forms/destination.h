#pragma once

#include <QString>

namespace talmira {

/// Where a report or query program sends its result: the tail of its arguments. ("", "", "SCR" or "PRN") for
/// the screen or the printer, (file, format, "FIL") for a file, and (title, "MSE", "FIL") for a workbook.
struct Destination {
    QString file;   ///< For a workbook, its title.
    QString format; ///< Of the file; "MSE" is a workbook to open.
    QString output; ///< "SCR", "PRN" or "FIL"; empty when the user chose none.
};

} // namespace talmira
