/*
 * Reads a sheet into a table and opens it as the export cursor. `tableOf` takes names and first
 * masks from the top two rows, then passes the cells through `xcast` and `admit`, which convert
 * them and widen the masks as needed. The masks are therefore final only after the last row, and
 * `fromexcel` defines the columns after that.
 */
#include "runtime/export/workbook_import.h"

#include "forms/messages.h"
#include "platform/files/sheet_reader.h"
#include "platform/files/whole_file.h"
#include "runtime/export/cursor.h"
#include "runtime/export/definitions.h"

#include <QDir>
#include <QRegularExpression>

#include <filesystem>

namespace talmira {

namespace {

constexpr int sheetColumns = 256;
constexpr int sheetRows = 65536;

Decimal leadingNumber(const QString& text)
{
    // Dots group thousands only when a comma follows: "1.234,5" gives 1234.5, but "1.234" gives
    // 1.234.
    static const QRegularExpression number(
        R"(^\s*\+?(-?)(?:([1-9]\d{0,2}(?:\.\d{3})+(?=,))|(\d*))(?:[.,](\d+))?)");
    const auto match = number.match(text);
    const QString whole = match.captured(2).remove(u'.') + match.captured(3);
    // The added zeros keep the number well formed when a part is missing: "-,5" becomes "-0.50",
    // and text without a leading number "0.0".
    return Decimal::parse(match.captured(1) + u'0' + whole + u'.' + match.captured(4) + u'0').value_or(0);
}

Mask maskFor(const Value& sample)
{
    if (sample.isNumber())
        return digits(9, 4);
    if (sample.is<QString>())
        return chars(sample.isEmpty() ? 22 : int(sample.toText().size()) + 2);
    return sample.is<QDate>() ? date() : dateTime();
}

/// The value as the column keeps it, once the column is wide enough for it.
Value admit(const Value& value, Mask& mask)
{
    // Widths only grow, so values admitted earlier still fit. Numbers are rounded before their
    // digits are counted, as rounding can add one: 999.99996 at four decimals is 1000.
    if (mask.isText())
        mask.width = std::max(mask.width, int(value.toText().size()));
    else if (mask.isNumber())
        mask.width = std::max(mask.width, value.toDecimal().rounded(mask.decimals).wholeDigits());
    return mask.conform(value);
}

DataTable tableOf(const SheetCells& cells)
{
    DataTable table;
    std::vector<int> sources;
    for (int column = 0; column < sheetColumns; ++column) {
        if (const Value heading = cells.at(0, column); !isBlankItem(heading)) {
            // Columns without a heading are skipped, so `sources` remembers which sheet column
            // feeds each table column.
            sources.push_back(column);
            const QString name = unusedName(xvalatt(heading.display()), table.columnNames(), 10);
            table.columns.push_back({name, maskFor(cells.at(1, column))});
        }
    }
    if (sources.empty())
        throw FileError("La primera fila de la planilla no tiene nombres de columnas.");

    for (int row = 1;; ++row) {
        DataRow values;
        for (const int source : sources) {
            // The count of values so far is the index of the table column being filled, in step
            // with `sources`.
            Mask& mask = table.columns[values.size()].mask;
            values.push_back(admit(xcast(cells.at(row, source), mask.kind), mask));
        }
        // Tested before the row limit, so a sheet that fills exactly 65536 rows, heading included,
        // is still accepted.
        if (std::ranges::all_of(values, &Value::isEmpty))
            return table;
        if (row == sheetRows)
            throw FileError(QString("La planilla tiene más de %1 filas.").arg(sheetRows));
        table.rows.push_back(std::move(values));
    }
}

} // namespace

bool fromexcel(const QString& file)
{
    // Comes first, so a missing or unreadable file leaves no earlier cursor open.
    closeExportCursor();
    return QFileInfo::exists(file) && guarded([&] {
               // The sheet is read in full before the definitions begin, so a reading error does
               // not get as far as them.
               DataTable table = tableOf(readFirstSheet(file));
               xbegin();
               for (const auto& [name, mask, heading] : table.columns)
                   xnewatt(name, mask);
               openExportCursor(std::move(table));
           });
}

Value xcast(const Value& value, Mask::Kind kind)
{
    const Mask wanted{.kind = kind};
    if (wanted.isText())
        return value.isNumber() ? value.toDecimal().toString(0) : value.display();
    if (wanted.isNumber())
        return value.isNumber() ? value : leadingNumber(value.toText());
    // Text is read as a date and time first, and `conform` then fits it to the wanted kind. Text
    // that does not parse becomes an empty value.
    return wanted.conform(value.is<QString>() ? dateTime().parse(value.toText()).value_or(Value()) : value);
}

bool xrename(const QString& file)
{
    const QFileInfo source(file);
    const QFileInfo backup(source.dir(), source.completeBaseName() + ".bak");
    // A file that already ends in ".bak" would be its own backup. Only the last extension is
    // replaced: "a.b.xlsx" becomes "a.b.bak".
    if (!source.isFile() || source.fileName() == backup.fileName())
        return false;
    // Unlike QFile::rename, this replaces an older backup in the same step.
    std::error_code failure;
    std::filesystem::rename(source.filesystemFilePath(), backup.filesystemFilePath(), failure);
    return !failure;
}

} // namespace talmira
