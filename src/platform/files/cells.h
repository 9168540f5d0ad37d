#pragma once

// What all spreadsheet formats share.

#include "platform/files/code_pages.h"
#include "platform/files/data_table.h"

namespace talmira {

/// The number that a cell holds for an amount or a date. Nothing for a text, the empty date, and a date
/// before March 1900, which spreadsheets cannot count and get as text.
std::optional<double> cellNumber(const Value& value);
/// The date, or with a fraction the moment, that a cell's number stands for.
Value dateOfCellNumber(double number, bool from1904 = false);

/// "#,##0.00", "dd/mm/yyyy"; empty for a text.
QString numberFormatOf(const Mask& mask);
/// Whether a workbook's number format, built in or given by its text, shows a date or a time.
bool isDateFormat(int id, QString format);

/// "C8" for row 7 and column 2; "$C$8" when absolute.
QString cellName(int row, int column, bool absolute = false);

/// Throws unless the table fits in a format of that many data rows and columns.
void requireRoom(const DataTable& table, const QString& format, int rows, int columns);
// The checks below name the place of a text: `row` counts the rows below the names from 1, and 0 is the
// column's name itself.

/// Throws unless a text of the column fits in a format whose texts end at `limit` characters.
void requireTextRoom(qsizetype length, const QString& format, int limit, int row, const DataColumn& column);
/// Throws unless the code page has every character of a text of the column.
void requireCodePage(QStringView text, CodePage page, const QString& format, int row,
                     const DataColumn& column);
/// Throws unless the text holds no tab, line feed or carriage return: a format whose fields or rows they
/// separate, or whose readers show one line, would give another value back.
void requireOneLine(QStringView text, const QString& format, int row, const DataColumn& column);

} // namespace talmira
