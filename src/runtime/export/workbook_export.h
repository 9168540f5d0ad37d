#pragma once

#include "platform/files/workbook.h"
#include "runtime/export/definitions.h"

namespace talmira {

/// Writes a formatted XLSX workbook: the pivot sheets, then the data sheet. Throws FileError.
void writeWorkbook(const QString& path, const DataTable& table, const ExportDefinitions& definitions,
                   const QString& sheetName = {});

/// Opens the table as a formatted workbook in the desktop's spreadsheet application. False, once the user
/// has been told, when nothing can open it.
bool toExcel(const DataTable& table, const ExportDefinitions& definitions, const QString& sheetName = {});

// The direct spreadsheet: a plain workbook that a program fills cell by cell.

void xcreate();
/// Rows and columns count from 1. The empty date is not written.
void xceldas(int row, int column, const Value& value);
/// Opens the cells written so far; false as for `toExcel`.
bool xshow();
/// Forgets the cells. The application that shows them is the user's to close.
void xquit();

} // namespace talmira
