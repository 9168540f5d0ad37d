#pragma once

#include "platform/files/data_table.h"

#include <map>

namespace talmira {

/// The cells of a sheet that hold something. Rows and columns count from 0.
class SheetCells {
public:
    /// A blank text for an empty cell, a logical or an error.
    Value at(int row, int column) const;
    void set(int row, int column, Value value);

private:
    std::map<std::pair<int, int>, Value> m_cells;
};

/// The first sheet of an XLSX or XLS workbook, or tab-delimited text, told apart by their content. Throws
/// FileError.
SheetCells readFirstSheet(const QString& path);

SheetCells readXlsxSheet(const QString& path);
/// Excel 5.0 to 2003. Not through FreeXL, which reads every formula's cell as empty.
SheetCells readXlsSheet(const QString& path);
/// Excel 2 to 4.
SheetCells readEarlyXlsSheet(const QString& path);
/// A field in quotes is a text; any other may be a number or a date, written the Spanish way.
SheetCells readTabDelimited(const QString& text);

} // namespace talmira
