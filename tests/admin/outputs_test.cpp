/*
 * Sends rows from grids, a parameter dialog and direct calls to a printer, the screen, a file or a
 * workbook, and checks what arrives. The fixture lends the tests one folder for files, a catcher
 * of reports and an interceptor that notes in `opened` the path of a document to be opened. A test
 * acts first, then reads one of these or the message on the screen.
 */
#include "admin/programs.h"
#include "database/tables/vineyard.h"
#include "forms/parameter_panel.h"
#include "platform/desktop.h"
#include "runtime/export/cursor.h"
#include "runtime/export/sample_workbook.h"
#include "runtime/export/workbook_import.h"
#include "runtime/sql/second_connection.h"
#include "runtime/system/prompts.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"
#include "vineyard/programs.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace talmira {

namespace {

class SendingRows : public SampleWineryTest {
protected:
    SendingRows() { QDir::temp().mkdir("Mis archivos"); }

    const QString folder = QDir::temp().filePath("Mis archivos/");
    CaughtReports reports;
    QString opened;
    // The comma stores the path and then returns true. Declared after `opened`, the interceptor is
    // destroyed before the string that its lambda writes to.
    DocumentInterceptor desktop{[this](const QString& path) { return opened = path, true; }};
};

} // namespace

TEST_F(SendingRows, AGridsHeaderPrintsExportsAndOpensItsRows)
{
    auto screen = open(tsuelos);
    const auto choose = [&](const QString& entry) {
        screen.clickHeader("Código", Qt::RightButton);
        screen.menu({entry});
    };
    choose("Exportar a un archivo");
    screen.keys(folder + "suelos");
    screen.choose("Formato de exportación", "DBF (dBASE)");
    screen.press("Tab");
    // Typed as "suelos", the name comes out in capitals with the format's extension, which counts
    // where file names are case-sensitive.
    const DataTable written = readLocalTable(folder + "SUELOS.DBF");
    EXPECT_EQ(written.rows.size(), 4u);
    EXPECT_EQ(written.rows.at(1), (Key{2, "Calcáreo"}));

    // A cancelled export leaves the file that was there.
    screen.run([] { xSubfile({.columns = {{"Código", {}, digits(3)}}, .rows = Rows(2000, Key{1})}); });
    screen.keys(folder + "suelos");
    screen.choose("Formato de exportación", "DBF (dBASE)");
    screen.press("Tab");
    // The Esc is noted ahead of both answers, so it is pending when the first Yes lets the export
    // go on. Overwriting has been agreed to by then: it is the cancellation that must keep the old
    // rows.
    noteEscape();
    screen.answer("El archivo " + folder + "SUELOS.DBF ya existe, ¿ desea sobreescribirlo ?", Answer::Yes);
    screen.answer("Cancela el programa (S/N)?", Answer::Yes);
    EXPECT_EQ(readLocalTable(folder + "SUELOS.DBF").rows, written.rows);

    choose("Listar por impresora");
    EXPECT_EQ(reports.last().settings.output, ReportOutput::Printer);
    choose("Abrir en Microsoft Excel");
    EXPECT_TRUE(opened.endsWith(".xlsx", Qt::CaseInsensitive)) << opened;
}

TEST_F(SendingRows, AGridsRefusalNamesTheRowAndTheHeadingThatTheUserSees)
{
    auto screen = open([] {
        xSubfile({.columns = {{"Código", {}, digits(3)}, {"Descripción", {}, chars(30)}},
                  .rows = {{1, "Arcilloso"}, {2, "Arena\nfina"}}});
    });
    screen.keys(folder + "suelos");
    screen.choose("Formato de exportación", "Texto delimitado por tabulaciones");
    screen.press("Tab");
    // Rows count from 1, so the second one given is "fila 2"; the field name in brackets has "_"
    // for the heading's "ó".
    screen.expectMessage("El formato TXT no admite el salto de línea que tiene la fila 2 de la columna "
                         "Descripción (DESCRIPCI_N).");
    EXPECT_FALSE(QFile::exists(folder + "SUELOS.TXT"));
}

TEST_F(SendingRows, AParameterDialogChecksAndThenSendsAQueryToEachOutput)
{
    auto screen = open([] {
        ParameterPanel panel({.name = "WSuelos", .title = "Suelos"});
        panel.field("Desde", SUELOS.SuelNro);
        panel.check([&] { refuseIf(panel[SUELOS.SuelNro] == 0, "Revise el rango"); });
        panel.calls([&](const Destination& destination) {
            sendRows("Suelos", from(SUELOS).where(SUELOS.SuelNro >= panel[SUELOS.SuelNro]),
                     {{"Suelo", SUELOS.SuelDes}}, destination);
        });
        panel.run();
    });
    screen.click("Emitir por Impresora");
    screen.expectMessage("Revise el rango");
    // The refused 0 sent nothing. Now 4 passes the check, and Enter sends the rows from 4 on to
    // the screen, though the refused click had asked for the printer.
    screen.keys("4\n");
    EXPECT_EQ(reports.last().settings.output, ReportOutput::Screen);
    EXPECT_EQ(reports.last().lines().last(), "Granítico");

    screen.click("Exportar a Archivo");
    screen.keys(folder + "suelos");
    screen.press("F10");
    EXPECT_TRUE(QFile::exists(folder + "SUELOS.XLS"));
    screen.click("Enviar a Excel");
    EXPECT_FALSE(opened.isEmpty());
}

TEST_F(SendingRows, LeavingTheChooserForgetsThePreviousOutput)
{
    Destination destination{.output = "PRN"};
    open([&] { wsalidareporte("Informe", destination); }).press("Esc");
    EXPECT_EQ(destination.output, "");
}

TEST_F(SendingRows, MaturationSamplesStandOneInEachColumn)
{
    xoleaut2({.rows = {{"Marzo", 0, "Pérez", "Tannat", 3, 5.5_d, 12, 3.4_d, 1.8_d}}});
    ASSERT_TRUE(fromexcel(opened));
    // The sample's first value, "Marzo", comes back as a name in capitals, and its third, "Pérez",
    // as what that name holds, not the 0 between them.
    EXPECT_EQ(xvalue("MARZO"), "Pérez");
}

// The workbook's wait stands alone where no window is open, and goes a moment after it ends: the console
// opened in that moment is a window of its own, and outlives it.
TEST_F(SendingRows, AWindowOpenedAsAWaitEndsOutlivesTheWait)
{
    xoleaut2({.rows = {{"Marzo", 0, "Pérez", "Tannat", 3, 5.5_d, 12, 3.4_d, 1.8_d}}});
    // Runs even if an ASSERT leaves the test early. Declared before the console, it drops the
    // second connection after the console's driver is destroyed.
    const auto forget = qScopeGuard(forgetSecondConnection);
    auto console = open(wsql);
    console.run([] { QTest::qWait(400); });
    ASSERT_TRUE(console.isOpen());
    // Qt deletes a child window along with its parent, so a console hung from the wait's window
    // would go with it.
    EXPECT_EQ(console.window().parentWidget(), nullptr);
    console.type("Ingrese la sentencia SQL", "select UsuaNom from USUARI where UsuaCod = 1");
    console.press("Tab");
    EXPECT_EQ(console.row(0).value(0), "ADMIN");
}

} // namespace talmira
