/*
 * Checks how reports are laid out, fitted, delivered and cancelled. Many tests draw bands on a
 * Report, call finish, and then read the pages from CaughtReports or the bytes of the written
 * file; others go straight to fitText, printTable or printDocument. A CaughtReports is made before
 * the report it is to catch, and its last() gives the pages to compare. The tests about keeping a
 * PDF run the report under a ScreenDriver, since its outcome is a message or a dialog, and there
 * each step relies on the screen left by the one before.
 */
#include "platform/desktop.h"
#include "platform/report/painting.h"
#include "platform/report/report.h"
#include "platform/report/table_report.h"
#include "support/caught_reports.h"
#include "support/printers.h"
#include "support/screen_fixture.h"
#include "values/run_folder.h"

#include <QFile>
#include <QFontDatabase>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace talmira {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// A file that cannot be opened reads as empty, so a missing file fails the comparison that follows
// instead of ending the test with an error of its own.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Report, ABandThatWouldPassTheLimitOpensAPageUnderTheSameHeader)
{
    CaughtReports reports;
    // The clock is fixed only around the constructor, yet both pages must show 17:05:02: the
    // report takes its moment when it is made, not when a page is stamped.
    setClock(DateTime(QDate(2025, 3, 9), QTime(17, 5, 2)));
    Report report({.name = "Lotes", .output = reportOutput("PRN")});
    setClock({});
    report.setHeader(192, [&](ReportBand page) { report.stamp(page.down(24), 589); });

    // This band is 819 high. With the header's 192 it reaches 1011, so the next band of 22 ends
    // exactly at the limit of 1033 and still fits; the band of 1 after it would end at 1034 and
    // opens page 2.
    report.band(1123 - 90 - 192 - 22);
    // The right-hand text is added first but must be read second, so lines are ordered by position
    // and not by call. The newline becomes a space, outer spaces go, and the blank text leaves no
    // entry.
    report.band(22).rightText(425, 494, "  13").text(27, 339, "TINTO\nJOVEN  ").text(340, 400, " ");
    report.band(1).text(27, 90, "Total");
    report.finish();

    EXPECT_EQ(reports.last().settings.output, ReportOutput::Printer);
    EXPECT_THAT(reports.last().lines(1),
                ElementsAre("Fecha: | 09/03/25", "Hora: | 17:05:02", "Página: | 1", "TINTO JOVEN | 13"));
    EXPECT_THAT(reports.last().lines(2),
                ElementsAre("Fecha: | 09/03/25", "Hora: | 17:05:02", "Página: | 2", "Total"));
}

TEST(Report, IsDeliveredOnceAndOnlyWhenFinished)
{
    CaughtReports reports;
    // The temporary dies at the end of this statement without finish, and must not be delivered.
    // The count of 1 below belongs to the empty report, whose second finish adds nothing.
    Report({.name = "Abandonado"}).band(20);
    Report empty({.name = "Vacío"});
    empty.finish();
    empty.finish();

    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.last().pageCount(), 0);
}

TEST(Report, ATextStaysBetweenItsEdgesAndAnAmountKeepsItsDigits)
{
    // Sixteen digits do not fit in a width of 40. Aligned left, as by default, the text is cut and
    // ends in an ellipsis.
    ReportText text{"1234567890123456", 0, 40, 0, ReportFont::data()};
    EXPECT_TRUE(fitText(text).text.endsWith(u'…'));

    // A cut amount would read as another amount, so text aligned right keeps its digits and is
    // narrowed instead: its natural width times the scale must come to 40.
    text.alignment = Qt::AlignRight;
    EXPECT_EQ(fitText(text).text, text.text);
    EXPECT_NEAR(textWidth(text.text, text.font) * fitText(text).scale, 40, 0.01);
}

TEST(Report, ATableLosesNoCellHoweverLongOrWide)
{
    ReportTable table{.title = "Existencias"};
    table.rows.resize(100);
    for (int column = 0; column < 30; ++column) {
        table.columns.push_back({QString("Columna %1").arg(column), column % 2 == 1});
        // Each cell names its row and column, as in #7/12, so the 100 by 30 cells are 3000
        // different texts and a lost one shows in the count.
        for (int row = 0; row < 100; ++row)
            table.rows[row] << QString("#%1/%2").arg(row).arg(column);
    }
    CaughtReports reports;

    EXPECT_TRUE(printTable(table, {}));

    const ReportDocument& document = reports.last().document;
    EXPECT_TRUE(document.landscape);
    QSet<QString> cells;
    for (const ReportPage& page : document.pages) {
        for (const auto& line : page.textLines()) {
            for (const ReportText& text : line) {
                EXPECT_LE(text.right, document.pageSize().width());
                // The mark tells cells from the title and headings. The text is taken after
                // fitting: cells of a row cut to the same beginning would fall together in the set
                // and bring the count below 3000.
                if (text.text.startsWith('#'))
                    cells << fitText(text).text;
            }
        }
    }
    EXPECT_EQ(cells.size(), 3000);
}

TEST(Report, AnEmptyTableStillShowsItsHeadings)
{
    CaughtReports reports;
    printTable({.title = "Suelos", .columns = {{"Código", true}, {"Nombre"}}}, {});

    EXPECT_FALSE(reports.last().document.landscape);
    EXPECT_THAT(reports.last().lines(), Contains("Código | Nombre"));
}

TEST(Report, StoredTextCannotBecomeRtfCommands)
{
    const QTemporaryDir folder;
    Report report({.name = "Notas", .output = ReportOutput::File, .file = folder.filePath("notas.rtf")});
    // The braces and the backslash are RTF syntax, and %1 would be replaced if the text were ever
    // used as a pattern for arg. In the output Ñ is its code 209, followed by \'3f, a question
    // mark for readers without Unicode.
    report.band(20).text(27, 700, "AÑO }{\\par %1");
    report.finish();

    EXPECT_THAT(contentOf(folder.filePath("notas.rtf")).toStdString(),
                HasSubstr(R"(A\u209\'3fO \}\{\\par %1})"));
}

TEST(Report, AFileThatCannotBeWrittenIsAFailure)
{
    const QTemporaryDir folder;
    // The folder named missing is never made, so the file cannot be created. The error has to come
    // from finish: thrown earlier, it would fall outside the EXPECT_THROW.
    Report report({.output = ReportOutput::File, .file = folder.filePath("missing/notas.rtf")});
    report.band(20);

    EXPECT_THROW(report.finish(), std::runtime_error);
}

// A station without a printer or a PDF viewer: the file that the user is told of is in his documents folder,
// and outlives the run's folder.
TEST(Report, APdfThatNoViewerOpenedIsKeptWhereTheUserKeepsFiles)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this station has a printer";
    // Answering false stands for a station where nothing opened the document. The interceptor must
    // live through both runs of print.
    const DocumentInterceptor noViewer([](const QString&) { return false; });
    const auto print = [] {
        Report report({.name = "Lotes: por bodega", .output = ReportOutput::Printer});
        report.band(22).text(27, 90, "Total");
        report.finish();
    };
    ScreenDriver screen(print);
    const QString told = screen.message();
    const QString prefix = "El reporte quedó en ";
    ASSERT_TRUE(told.startsWith(prefix)) << told.toStdString();
    screen.expectMessage(told);
    // What follows the prefix is the path in the system's own separators and a closing full stop,
    // which is chopped off before the path is used.
    const QString path = QDir::fromNativeSeparators(told.mid(prefix.size()).chopped(1));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(documents).absolutePath());
    // The colon of the report's name is dropped, as Windows does not allow it in a file name. The
    // space at the end of the prefix shows that more follows the name, which lets two reports of
    // one name differ.
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("Lotes por bodega ")) << path.toStdString();

    // Removed before the file is read, so a PDF that was still inside the run's folder would read
    // as empty here.
    removeRunFolder();
    EXPECT_TRUE(contentOf(path).startsWith("%PDF"));
    // Another of the same moment is kept beside it.
    screen.run(print);
    EXPECT_NE(screen.message(), told);
    screen.expectMessage(screen.message());
    EXPECT_EQ(QDir(documents).entryList({"Lotes por bodega*.pdf"}).size(), 2);
    QDir(documents).removeRecursively();
}

// Where the documents folder cannot be made, the user chooses a place; one that cannot take the file is said,
// and asked again, and with none given the user is told that the report was not kept.
TEST(Report, APdfThatCannotBeKeptInTheDocumentsFolderGoesWhereTheUserSays)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this station has a printer";
    const DocumentInterceptor noViewer([](const QString&) { return false; });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder has to go first, because a file cannot be created at the path of an existing
    // directory.
    QDir(documents).removeRecursively();
    QFile blocker(documents); // a file where the folder would be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto backAtEnd = qScopeGuard([&] { QFile::remove(documents); });

    const QTemporaryDir folder;
    ScreenDriver screen([] {
        Report report({.name = "Lotes", .output = ReportOutput::Printer});
        report.band(22).text(27, 90, "Total");
        report.finish();
    });
    EXPECT_EQ(screen.title(), "Guardar reporte");
    // The folder falta does not exist, so this first choice cannot be written. The second path is
    // typed into the dialog that comes back, without running the report again.
    screen.keys(folder.filePath("falta/lotes.pdf"));
    screen.press("Return");
    screen.expectMessage("No se pudo guardar el reporte en "
                         + QDir::toNativeSeparators(folder.filePath("falta/lotes.pdf")) + ".");
    screen.keys(folder.filePath("lotes.pdf"));
    screen.press("Return");
    screen.expectMessage("El reporte quedó en " + QDir::toNativeSeparators(folder.filePath("lotes.pdf"))
                         + ".");
    EXPECT_TRUE(contentOf(folder.filePath("lotes.pdf")).startsWith("%PDF"));
}

TEST(Report, ThePrinterGetsThePagesAskedFor)
{
    const QTemporaryDir folder;
    const ReportDocument document{.pages = std::deque<ReportPage>(4)};
    QPrinter printer;
    printer.setOutputFileName(folder.filePath("paginas.pdf"));
    preparePrinter(printer, document);
    // The range counts from 1 and includes both ends, so 2 to 3 of the four blank pages is two
    // pages.
    printer.setFromTo(2, 3);

    printDocument(printer, document);

    // The newline keeps the page tree's /Type /Pages entry out of the count.
    EXPECT_EQ(contentOf(printer.outputFileName()).count("/Type /Page\n"), 2);
}

TEST(Report, TheFacesOfTheLayoutsHaveStandInsThatFitTheirBoxes)
{
    struct Case {
        QString text;
        ReportFont font;
        int room;
    };
    for (const Case& c :
         {Case{"31/12/24", ReportFont::data(), 55}, Case{"1234567890", ReportFont::data(), 69},
          Case{"9.999.999,99", ReportFont::data(), 83}, Case{"999999", ReportFont::data(), 41},
          Case{"2023", ReportFont::data(), 27}, Case{"Total ( lts.)", {"Tahoma", 10}, 63},
          Case{"Subtotal ( lts.)", {"Tahoma", 9}, 79},
          Case{"Cantidad perdida ( litros)", ReportFont::label(), 139},
          Case{"Recipiente ( ó ubicación)", ReportFont::label(), 143}}) {
        if (QFontDatabase::hasFamily(c.font.family))
            continue;
        EXPECT_LE(textWidth(c.text, c.font), c.room) << c.text.toStdString();
        // Not so narrow that the page looks empty.
        EXPECT_GE(textWidth(c.text, c.font), c.room * 0.85) << c.text.toStdString();
    }
}

using ReportCancel = ScreenTest;

// The first Esc is answered No, giving false. The second is answered Yes, giving true, and the
// third gives true with no question. After that cancelled, stopped after finish, and the negated
// wait each add a true. The report is still delivered, with the line drawn before the cancel.
TEST_F(ReportCancel, AYesStopsEveryLoopStillToRunWithoutAskingAgain)
{
    CaughtReports reports;
    std::vector<bool> answers;
    auto screen = open([&] {
        Report report({.name = "Lotes"});
        report.band(22).text(27, 90, "Uno");
        for (int check = 0; check < 3; ++check) {
            noteEscape();
            answers.push_back(report.stopped());
        }
        answers.push_back(report.cancelled());
        report.finish();
        answers.push_back(report.stopped());
        // The last Esc found a stopped report, which did not take it: a wait does, and leaves none behind.
        answers.push_back(!waitForLock());
    });
    screen.answer("Cancela el programa (S/N)?", Answer::No);
    screen.answer("Cancela el programa (S/N)?", Answer::Yes);

    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, true, true}));
    // Neither check drew a word about the cancel.
    EXPECT_THAT(reports.last().lines(), ElementsAre("Uno"));
}

} // namespace
} // namespace talmira
