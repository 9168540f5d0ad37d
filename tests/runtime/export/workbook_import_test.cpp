/*
 * Loads spreadsheets and tab-delimited text into the export cursor and compares the resulting
 * columns and rows. The source workbook is made with openpyxl and converted to several Excel
 * formats, all of which must give the same table. Failed loads must leave no cursor open, even if
 * there was one before.
 */
#include "platform/files/sheet_reader.h"
#include "platform/files/whole_file.h"
#include "runtime/export/export_fixture.h"
#include "runtime/export/workbook_import.h"

namespace talmira {

using WorkbookImport = ExportTest;

TEST_F(WorkbookImport, ReadsTheFirstSheetUpToAnEmptyRow)
{
    // The third column has no caption and is left out. The row with a blank, a zero and a value in
    // that column counts as empty, so reading stops there and DEBAJO is not loaded.
    python(R"(import openpyxl, datetime as d
book = openpyxl.Workbook()
for row in [['Nombre', 'Litros', None, 'Fecha de alta', 'Fecha de alta real', 'Nota'],
            ['ÑANDÚ', -1.25, 'x', d.date(2024, 2, 29), d.datetime(2024, 3, 5, 13, 45)],
            ['UN NOMBRE MÁS LARGO', '12 litros', 'x', '5/3/24', None, 7.6],
            ['007', '=9000000000+1', 'x', 'nunca', d.date(2020, 1, 2), '=A4&"Ñ"'],
            [' ', 0, 'x'],
            ['DEBAJO', 1]]:
    book.active.append(row)
book.create_sheet('Otra').append(['NO'])
book.save(path))",
           path("origen.xlsx"));
    for (const QString name : {"xlsx2", "excel_biff8", "excel_biff7"}) {
        SCOPED_TRACE(name);
        // The formulas are recalculated during conversion so that the files hold their results.
        outputOf("ssconvert",
                 {"--recalc", "--export-type=Gnumeric_Excel:" + name, path("origen.xlsx"), path(name)});
        ASSERT_TRUE(fromexcel(path(name)));
        const DataTable table = micursor().snapshot();
        // Names are cut to ten characters. Both date captions would become FECHA_DE_A, so the
        // second ends in 2 instead.
        EXPECT_THAT(table.columnNames(), ElementsAre("NOMBRE", "LITROS", "FECHA_DE_A", "FECHA_DE_2", "NOTA"));
        // Cells are converted to the type of their column: "12 litros" gives 12, "5/3/24" is read
        // day first, "nunca" becomes a null date, and 7.6 in a text column is rounded to "8".
        EXPECT_THAT(
            table.rows,
            ElementsAre(DataRow{"ÑANDÚ", -1.25_d, QDate(2024, 2, 29), DateTime({2024, 3, 5}, {13, 45}), ""},
                        DataRow{"UN NOMBRE MÁS LARGO", 12, QDate(2024, 3, 5), DateTime(), "8"},
                        DataRow{"007", 9000000001, QDate(), DateTime({2020, 1, 2}), "007Ñ"}));
        // The width is that of the longest text, "UN NOMBRE MÁS LARGO", with 19 characters.
        EXPECT_EQ(table.columns.front().mask.width, 19);
        EXPECT_EQ(table.columns.back().mask.width, 22);
    }
}

TEST_F(WorkbookImport, ReadsTabDelimitedText)
{
    // A quoted field may hold tabs and doubled quotes. Both "-1.234,5" and "2.5" are understood as
    // numbers, and the date missing from the last line becomes null.
    replaceFile(path("lista.txt"), "A\tB\tC\r\n\"\xD1 \"\"x\"\"\ty\"\t-1.234,5\t31/12/99\r\n007\t2.5\n");
    ASSERT_TRUE(fromexcel(path("lista.txt")));
    EXPECT_THAT(micursor().snapshot().rows, ElementsAre(DataRow{"Ñ \"x\"\ty", -1234.5_d, QDate(1999, 12, 31)},
                                                        DataRow{"007", 2.5_d, QDate()}));
}

TEST_F(WorkbookImport, AMissingOrDamagedFileLeavesNoCursor)
{
    // The file starts with the signature of a ZIP archive, so it looks like a workbook until it is
    // unpacked.
    replaceFile(path("rota.xlsx"), "PK\3\4 y nada más");
    for (const QString name : {"falta.xls", "rota.xlsx"}) {
        openExportCursor(awkwardTable());
        EXPECT_FALSE(fromexcel(path(name)));
        EXPECT_FALSE(xSelect());
    }
    // Both loads fail, but just one of them shows a box.
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(WorkbookImport, ANumberTooLargeToKeepIsTheFilesFault)
{
    python("import openpyxl; book = openpyxl.Workbook(); book.active.append([1e300]); book.save(path)",
           path("enorme.xlsx"));
    EXPECT_THROW(readFirstSheet(path("enorme.xlsx")), FileError);
}

TEST_F(WorkbookImport, RenamingSucceedsOnlyWhenTheFileMoved)
{
    replaceFile(path("datos.bak"), "viejo");
    // There is no datos.dbf yet, so renaming fails. Once it exists, it replaces the older
    // datos.bak.
    EXPECT_FALSE(xrename(path("datos.dbf")));
    replaceFile(path("datos.dbf"), "nuevo");
    EXPECT_TRUE(xrename(path("datos.dbf")));
    EXPECT_EQ(readWholeFile(path("datos.bak")), "nuevo");
}

} // namespace talmira
