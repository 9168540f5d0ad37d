#pragma once

#include "values/mask.h"

namespace talmira {

/// Makes the export cursor and its column definitions from the first sheet of an XLSX or XLS workbook, or
/// from tab-delimited text: names from the first row, kinds from the second, rows until an empty one.
/// False, with no cursor open, when the file is missing or cannot be read; the user is told why it cannot.
bool fromexcel(const QString& file);

/// The value as another kind; empty when it has no such form. A number becomes the text of its whole value.
Value xcast(const Value& value, Mask::Kind kind);

/// Moves a file to its name with the extension ".bak", replacing an older backup. Whether it was moved.
bool xrename(const QString& file);

} // namespace talmira
