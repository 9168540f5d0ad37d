/*
 * Reads the first sheet of an old Excel workbook through FreeXL and copies its cells, converted by
 * type, to the same rows and columns. A failed call ends as a damaged-file error.
 */
#include "platform/files/sheet_reader.h"
#include "platform/files/whole_file.h"

#include <QFile>
#include <QScopeGuard>

#include <freexl.h>

namespace talmira {

namespace {

Value valueOf(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return cell.value.int_value;
    case FREEXL_CELL_DOUBLE:
        return Decimal::fromDouble(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return cell.value.text_value;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        const QString text = cell.value.text_value;
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        // The library gives dates as text: "2024-03-05 14:30:00" has its time from character 11. A
        // plain date has nothing there, so the time is invalid and only the day is kept.
        const QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
        return time.isValid() ? Value(DateTime(day, time)) : Value(day);
    }
    }
    return {};
}

} // namespace

SheetCells readEarlyXlsSheet(const QString& path)
{
    const auto require = [&](bool sound) {
        if (!sound)
            throw damagedFile(path, "una planilla");
    };
    const void* book = nullptr;
    // Set before the opening, so that the book is closed on return and also when a later check
    // throws. It reads the handle by reference, as the opening fills it in.
    const auto closing = qScopeGuard([&] { freexl_close(book); });
    require(freexl_open(QFile::encodeName(path).constData(), &book) == FREEXL_OK);

    unsigned rows = 0;
    unsigned short columns = 0;
    // The sizes and cells asked for below are those of the selected sheet, so this comes first.
    require(freexl_select_active_worksheet(book, 0) == FREEXL_OK);
    require(freexl_worksheet_dimensions(book, &rows, &columns) == FREEXL_OK);

    SheetCells cells;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell{};
            require(freexl_get_cell_value(book, row, column, &cell) == FREEXL_OK);
            cells.set(int(row), column, valueOf(cell));
        }
    }
    return cells;
}

} // namespace talmira
