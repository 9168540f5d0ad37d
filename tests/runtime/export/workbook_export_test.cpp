/*
 * Exports cursors as workbooks and reads them back with openpyxl or LibreOffice, so that the
 * cells, formulas and pivot tables are judged by other programs. Each export hands its file to the
 * desktop, where an interceptor notes the path instead of opening it, and the scripts then inspect
 * that path. Pivot table calls describe the table begun last, and xexport builds them all from the
 * data sheet. The last tests check that a failed write leaves the old file as it was.
 */
#include "platform/desktop.h"
#include "platform/files/table_files.h"
#include "platform/files/workbook.h"
#include "runtime/export/export_fixture.h"
#include "runtime/export/workbook_export.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <csignal>
#include <sys/resource.h>

namespace talmira {

class WorkbookExport : public ExportTest {
protected:
    /// Runs a script on the workbook last opened: `book` has its formulas and `shown` their results.
    QStringList inspect(const QString& script) const
    {
        // The data sheet comes after the pivot tables, so the last sheet is the one called
        // `sheet`. The dump strips empty cells at the end of a row and prints "-" for an empty
        // row, which keeps gaps in the layout visible.
        return python(R"(import openpyxl
book, shown = openpyxl.load_workbook(path), openpyxl.load_workbook(path, data_only=True)
sheet = book.worksheets[-1]
def dump(sheet):
    for row in sheet.values: print('|'.join('' if v is None else str(v) for v in row).rstrip('|') or '-')
)" + script,
                      opened);
    }

    static void defineHarvest()
    {
        xbegin();
        xnewatt("zona", chars(10));
        xnewatt("uva", chars(10));
        xnewatt("anio", digits(4));
        xnewatt("kilos", digits(6, 1));
        xend();
        // MALBEC is spelt in two ways to check that groups ignore case, one grape is blank, and
        // ESTE has 1000 kilos so that a hidden zone leaking into a total would be obvious.
        xAppendFrom({{"SUR", "SYRAH", 2023, 10},
                     {"NORTE", "MALBEC", 2024, 20.5_d},
                     {"NORTE", "malbec", 2024, 30},
                     {"NORTE", "SYRAH", 2023, -5},
                     {"SUR", "", 2024, 7},
                     {"ESTE", "SYRAH", 2024, 1000}});
    }

    QString opened;
    // Returning true tells the export that the document was opened.
    DocumentInterceptor desktop{[this](const QString& file) {
        opened = file;
        return true;
    }};
};

TEST_F(WorkbookExport, HasTypedCellsUnderItsTextsAndTotals)
{
    xbegin(ValueColumns::Apart, Totals::Above);
    xheader("Bodega");
    xtitle("Existencias");
    // Each line of a comment gets a row of its own, with the blanks around it removed.
    xcomment(" uno \r\ndos");
    xcommentOnCell("al lado", 1, 3);
    xfoot("Fin");
    xnewatt("nombre", chars(12), {.freeze = true});
    xnewatt("litros", digits(5, 2), {TotalOperation::Sum});
    xnewatt("codigo", digits(10), {TotalOperation::Average});
    xnewatt("fecha", date());
    xend();
    xAppendFrom(awkwardTable().rows);
    // The format name works in small letters too. The list given here does not narrow the sheet:
    // all four columns come out.
    ASSERT_TRUE(xexport("Cosecha 2024/25 de la bodega del norte", "mse", {"nombre"}));

    // The column captions are in row 10 and the data in rows 11 to 13, so the totals above them,
    // in row 8, refer to those rows. SUBTOTAL takes 9 for a sum and 1 for an average.
    EXPECT_THAT(inspect("dump(sheet)"),
                ElementsAre("Bodega||al lado", "-", "Existencias", "-", "uno", "dos", "-",
                            "|=SUBTOTAL(9,B11:B13)|=SUBTOTAL(1,C11:C13)", "-", "NOMBRE|LITROS|CODIGO|FECHA",
                            "ÑANDÚ \"€\"|-1234.56|9000000001|2024-02-29 00:00:00", "007|0.1|0",
                            "=1+1|99999.99|-7|1999-12-31 00:00:00", "-", "Fin"));
    EXPECT_THAT(
        inspect(R"(print(sheet.title, sheet.freeze_panes, sheet.auto_filter.ref, shown.active['B8'].value)
print(book.defined_names.get('rango_tabla', 0).value.split('!')[1], sheet['A13'].data_type)
print(*[cell.number_format for cell in sheet[11]], sheet['A10'].fill.fgColor.rgb, sheet['D13'].border.bottom.style))"),
        ElementsAre("Cosecha 2024_25 de la bodega d B11 A10:D13 98765.53", "$A$10:$D$13 s",
                    "General #,##0.00 0 dd/mm/yyyy FF000000 medium"));
}

TEST_F(WorkbookExport, WithoutRowsHasNoRangeAndNoPivotTable)
{
    xbegin(ValueColumns::Apart, Totals::Below);
    xnewatt("kilos", digits(5), {TotalOperation::Sum});
    xend();
    xBeginTable("Resumen");
    xexport("", "MSE");
    // With no rows the total still covers one empty row, A2, and so does not include its own cell.
    // The table begun above gets no sheet.
    EXPECT_THAT(inspect("print(*book.sheetnames, sheet.auto_filter.ref)\ndump(sheet)"),
                ElementsAre("exportación None", "KILOS", "-", "-", "=SUBTOTAL(9,A2:A2)"));
}

TEST_F(WorkbookExport, MergesTheTwoFormsOfAValue)
{
    openExportCursor({{{"analisis", chars(9)}, {"texto", chars(9)}, {"numero", digits(3, 1)}},
                      {{"PH", "", 3.5_d}, {"COLOR", "ROJO", 0}}});
    xbegin(ValueColumns::Merged, Totals::Below);
    xexport("", "MSE");
    // The merged column takes the number when there is one and the text otherwise. COLOR has 0 as
    // its number, which is written as an empty cell, so ISNUMBER fails and ROJO is taken. The
    // source columns stay in the sheet, hidden and outside the filter.
    EXPECT_THAT(inspect("dump(shown.active)\nprint(sheet['B2'].value, sheet.auto_filter.ref, "
                        "sheet.column_dimensions['C'].hidden)"),
                ElementsAre("ANALISIS|valor|TEXTO|NUMERO", "PH|3.5||3.5", "COLOR|ROJO|ROJO",
                            "=IF(ISNUMBER(D2),D2,C2) A1:B3 True"));
}

TEST_F(WorkbookExport, BuildsPivotTablesBeforeTheData)
{
    defineHarvest();
    xtitle("Cosecha");
    xBeginTable("Por zona", {.grandTotals = GrandTotals::Both});
    // True asks for a subtotal after each zone, which gives the "Total NORTE" and "Total SUR"
    // rows.
    xRowField("zona", true);
    xRowField("uva");
    xColField("anio", false, Qt::DescendingOrder);
    xDataField("kilos");
    xNumberFormat("data", "#,##0.0");
    // Hidden items drop out of the totals as well: 50.5 - 5 + 10 + 7 = 62.5, without the 1000 of
    // ESTE. The setting belongs to this table, so ESTE appears in the next one.
    xItemHidden("zona", "este");
    xItemText("uva", "SYRAH", "Sirá");
    // No row has this grape, so the new text has no effect and raises no complaint.
    xItemText("uva", "TANNAT", "No está");
    xFieldText("uva", "Variedad");
    xBeginTable("");
    xPageField("anio");
    xRowField("zona");
    // An unknown field is reported in a box and left out, and the table is still built from the
    // rest. Having no name, that table is called Hoja2.
    xRowField("grado");
    xDataField("kilos", Summary::Maximum);
    xDataField("uva", Summary::Count);
    xFieldText("kilos", "Kilos");
    xexport("Datos de cosecha", "MSE");

    EXPECT_THAT(
        boxes,
        ElementsAre("La tabla dinámica Hoja2 usa el campo grado, que no es una columna de la exportación."));
    EXPECT_THAT(inspect("dump(book.worksheets[0])"),
                ElementsAre("Cosecha", "Por zona", "-", "Suma de KILOS||ANIO",
                            "ZONA|Variedad|2024|2023|Total general", "NORTE|MALBEC|50.5||50.5",
                            "|Sirá||-5|-5", "Total NORTE||50.5|-5|45.5", "SUR|Sirá||10|10",
                            "|(en blanco)|7||7", "Total SUR||7|10|17", "Total general||57.5|5|62.5"));
    // NORTE shows 30, the largest of 20.5, 30 and -5. SUR counts 1 because its blank grape is not
    // counted. The caption "Kilos" gets a blank at the end, which keeps it distinct from the
    // column KILOS.
    EXPECT_THAT(inspect("dump(book.worksheets[1])"),
                ElementsAre("Cosecha", "-", "ANIO|(Todas)", "-", "|Datos", "ZONA|Kilos |Cuenta de UVA",
                            "ESTE|1000|1", "NORTE|30|3", "SUR|10|1"));
    // Fields are given by their position from 0, and -2 stands for the list of data fields, used
    // when a table has more than one. Both tables keep all six records, hidden zone included.
    EXPECT_THAT(
        inspect(R"(for page in book.worksheets[:2]:
    table = page._pivots[0]
    source = table.cache.cacheSource.worksheetSource
    print(page.title, page.freeze_panes, table.location.ref, source.sheet, source.name, len(table.cache.records.r),
          *[f.x for f in table.rowFields + table.colFields], *[(f.subtotal, f.numFmtId > 0) for f in table.dataFields]))"),
        ElementsAre("Por zona C6 A4:E12 Datos de cosecha rango_tabla 6 0 1 2 ('sum', True)",
                    "Hoja2 B7 A5:C9 Datos de cosecha rango_tabla 6 0 -2 ('max', True) ('count', False)"));
}

// LibreOffice builds the tables again from their definitions as it loads them, so it shows the totals that
// the definitions ask for, whatever cells were written, under its own caption.
TEST_F(WorkbookExport, EachGrandTotalIsTheOneItsCodeAsksFor)
{
    defineHarvest();
    const struct {
        const char* name;
        GrandTotals totals;
    } tables[] = {{"A ninguno", GrandTotals::None},
                  {"B columnas", GrandTotals::Columns},
                  {"C filas", GrandTotals::Rows},
                  {"D ambos", GrandTotals::Both}};
    for (const auto& [name, totals] : tables) {
        xBeginTable(name, {.grandTotals = totals});
        xRowField("zona");
        xColField("anio");
        xDataField("kilos");
        xItemHidden("zona", "este");
    }
    xexport("datos", "MSE");

    QStringList shown = libreOfficeSheets(opened);
    // Keeps the captions, zones and totals of the pivot sheets and drops the data sheet and the
    // remaining lines.
    shown.removeIf([](const QString& line) {
        return line.startsWith("datos") || !line.contains(QRegularExpression(": (ZONA|NORTE|SUR|Total)"));
    });
    // Columns adds a row at the bottom with a total for each year, such as -5 + 10 = 5 for 2023.
    // Rows adds a column at the right with a total for each zone, such as -5 + 50.5 = 45.5 for
    // NORTE.
    EXPECT_THAT(shown,
                ElementsAre("A ninguno: ZONA;2023;2024", "A ninguno: NORTE;-5;50.5", "A ninguno: SUR;10;7",
                            "B columnas: ZONA;2023;2024", "B columnas: NORTE;-5;50.5", "B columnas: SUR;10;7",
                            "B columnas: Total Result;5;57.5", "C filas: ZONA;2023;2024;Total Result",
                            "C filas: NORTE;-5;50.5;45.5", "C filas: SUR;10;7;17",
                            "D ambos: ZONA;2023;2024;Total Result", "D ambos: NORTE;-5;50.5;45.5",
                            "D ambos: SUR;10;7;17", "D ambos: Total Result;5;57.5;62.5"));
}

TEST_F(WorkbookExport, SaysSoWhenNothingCanOpenIt)
{
    xcreate();
    xceldas(2, 2, "=1+1");
    xceldas(1, 1, -1.5_d);
    // A null date writes nothing, so the cell keeps -1.5.
    xceldas(1, 1, QDate());
    EXPECT_TRUE(xshow());
    EXPECT_THAT(inspect("dump(shown.active)"), ElementsAre("-1.5", "|=1+1"));

    // While it exists this interceptor takes the place of the fixture's, and its refusal makes
    // xshow fail.
    const DocumentInterceptor nothing([](const QString&) { return false; });
    EXPECT_FALSE(xshow());
    xquit();
    EXPECT_THAT(boxes, ElementsAre("Imposible abrir aplicación Microsoft Excel",
                                   "No se ha podido establecer una conexión con Microsoft Excel"));
    EXPECT_EQ(titles.last(), "Error en exportación");
}

TEST_F(WorkbookExport, ATextTooLongForACellIsNamedByItsRowAndColumn)
{
    replaceFile(path("libro"), "anterior");
    // The second row is one character over the limit. The message must name the row, caption and
    // column name so that the user can find the text.
    const DataTable table{{{"DESCRIPCI_N", longText(), "Descripción"}},
                          {{"corto"}, {QString(Sheet::longestText + 1, u'x')}}};
    EXPECT_THAT(
        [&] { writeWorkbook(path("libro"), table, {}); },
        ThrowsMessage<FileError>(HasSubstr("El formato XLSX admite textos de hasta 32767 caracteres y la "
                                           "fila 2 de la columna Descripción (DESCRIPCI_N) tiene uno de "
                                           "32768.")));
    EXPECT_EQ(readWholeFile(path("libro")), "anterior");
}

TEST_F(WorkbookExport, AFullDiskLeavesTheOldFileWhole)
{
    replaceFile(path("libro"), "anterior");
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Beyond the size limit the system sends SIGXFSZ, which would end the process; ignored, it
    // lets the write fail with an error. The guard copies the limit before it is lowered and
    // restores both, even if an assertion throws.
    const auto restoring = qScopeGuard([limit, handler = std::signal(SIGXFSZ, SIG_IGN)] {
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, handler);
    });
    // Room for the packed workbook, but not for its sheet.
    limit.rlim_cur = 50'000;
    setrlimit(RLIMIT_FSIZE, &limit);

    // The texts alone take 900 * 60 = 54000 bytes, more than the 50000 allowed, so the plain DAT
    // file cannot fit either.
    const DataTable table{{{"A", chars(60)}}, std::vector<DataRow>(900, {QString(60, u'x')})};
    EXPECT_THROW(writeWorkbook(path("libro"), table, {}), FileError);
    EXPECT_THROW(writeTableFile(path("libro"), TableFormat::DAT, table), FileError);
    EXPECT_EQ(readWholeFile(path("libro")), "anterior");
}

} // namespace talmira
