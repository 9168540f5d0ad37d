/*
 * Compares the program's workbook export with bare libxlsxwriter calls that write the same 60,000
 * rows of ten columns. The table is built once and its cells are turned into numbers and UTF-8
 * text before the timing starts, so the floor holds the library's work alone. The export has to
 * convert the values itself and add totals, and may take 1.3 times as long.
 */
#include "bench/measure.h"
#include "platform/files/cells.h"
#include "runtime/export/workbook_export.h"

#include <QDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace talmira {

namespace {

DataTable deliveries()
{
    DataTable table{{{"NUMERO", digits(8)},
                     {"FECHA", date()},
                     {"VITICULTOR", chars(30)},
                     {"VARIEDAD", chars(20)},
                     {"CUADRO", digits(4)},
                     {"DEPOSITO", chars(6)},
                     {"KILOS", digits(9, 2)},
                     {"GRADO", digits(2, 1)},
                     {"IMPORTE", digits(9, 2)},
                     {"NOTAS", chars(40)}}};
    // Row 1 reads 1, 2024-01-02, VIÑEDOS DEL SUR 1, TANNAT, 1, TK1, 1.25, 11.5, 3.75, REMITO 1.
    // Names, dates and tanks repeat over the rows, while the number and the note differ in each.
    for (int n = 1; n <= 60'000; ++n) {
        table.rows.push_back({n, QDate(2024, 1, 1).addDays(n % 365),
                              QString("VIÑEDOS DEL SUR %1").arg(n % 700), n % 3 ? "TANNAT" : "ALBARIÑO",
                              n % 40, QString("TK%1").arg(n % 90), Decimal::fromDouble(n % 9000 + 0.25),
                              Decimal::fromDouble(n % 5 + 10.5), Decimal::fromDouble(n * 3 + 0.75),
                              QString("REMITO %1").arg(n)});
    }
    return table;
}

/// A cell as the library takes it.
using BareCell = std::variant<double, QByteArray>;

std::vector<BareCell> bareCells(const DataTable& table)
{
    std::vector<BareCell> cells;
    for (const DataRow& row : table.rows) {
        for (const Value& value : row) {
            // The test is whether the value has a number at all, so a zero stays a number and does
            // not become text.
            const auto number = cellNumber(value);
            cells.push_back(number ? BareCell(*number) : BareCell(value.toText().toUtf8()));
        }
    }
    return cells;
}

void writeBareWorkbook(const QString& path, const std::vector<BareCell>& cells, int columns)
{
    // With constant_memory the library writes a row out once the next one begins, so cells must
    // arrive row by row, as bareCells lays them out.
    lxw_workbook_options options{.constant_memory = LXW_TRUE};
    lxw_workbook* book = workbook_new_opt(qUtf8Printable(path), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int place = 0; place < std::ssize(cells); ++place) {
        // With ten columns, place 23 is row 2, column 3, both counted from 0.
        const auto [row, column] = std::div(place, columns);
        if (const auto* number = std::get_if<double>(&cells[place]))
            worksheet_write_number(sheet, row, column, *number, nullptr);
        else
            worksheet_write_string(sheet, row, column, std::get<QByteArray>(cells[place]), nullptr);
    }
    // Closing is what assembles the file and frees the book, so it belongs inside the timed work.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
}

TEST(Export, Workbook)
{
    const DataTable table = deliveries();
    const std::vector<BareCell> cells = bareCells(table);
    // Columns with two decimals, KILOS and IMPORTE, get a sum; GRADO has one decimal and gets
    // none.
    ExportDefinitions definitions{.title = "Ingresos de uva", .totals = Totals::Below};
    for (const DataColumn& column : table.columns)
        definitions.columns.push_back(
            {column, {column.mask.decimals == 2 ? TotalOperation::Sum : TotalOperation::None}});

    const QString path = QDir::temp().filePath("export.xlsx");
    measure({.name = "export_xlsx",
             .limit = 1.3,
             .work = [&] { return millisecondsOf([&] { writeWorkbook(path, table, definitions); }); },
             .floor =
                 [&] { return millisecondsOf([&] { writeBareWorkbook(path, cells, table.columnCount()); }); },
             .rounds = 7});
}

} // namespace

} // namespace talmira
