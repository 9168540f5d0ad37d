/*
 * Drives the export cursor as a report would: define columns, index, seek, append, replace and
 * export, then read the files back. The cursor is global, so calls act on whatever was opened
 * last, until xuse closes it. The later tests run the modal form editor, which blocks its caller,
 * so their key presses are queued on timers before it opens.
 */
#include "platform/files/whole_file.h"
#include "runtime/export/export_fixture.h"
#include "ui/format_editor.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace talmira {

using ExportCursorTest = ExportTest;

namespace {

/// The words with which a step on the cursor fails; empty when it does not.
std::string failureOf(const std::function<void()>& step)
{
    // Only runtime errors are turned into text; another kind of exception still fails the test.
    try {
        step();
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return {};
}

} // namespace

TEST_F(ExportCursorTest, AccumulatesByKeyAndExportsInTheLastOrder)
{
    xbegin();
    xnewatt("Uva", chars(6));
    xnewatt("Kilos", digits(4, 1));
    xend();
    EXPECT_EQ(failureOf([] { xseek("SYRAH"); }), "La exportación no tiene un orden por el cual buscar.");
    // xseek looks in the current order, so there must be one before the first search.
    xindexon("uva");
    for (const auto& [grape, kilos] :
         {std::pair("SYRAH", 1.26_d), {"MALBEC", 2}, {"SYRAH", 3}, {"BONARDA", 2}}) {
        // A grape not found gets a new row, and one already there is added to. The two SYRAH rows
        // thus become one, whose 1.26 + 3 is exported as 4,3 with one decimal.
        if (!xseek(grape)) {
            xappe();
            xreplace("UVA", grape);
        }
        xaddrepl("KILOS", kilos);
    }
    QStringList grapes;
    for (xgoTop(); !xeof(); xskip())
        grapes << xvalue("UVA").toText();
    // The column is six characters wide, so BONARDA is kept as BONARD.
    EXPECT_THAT(grapes, ElementsAre("BONARD", "MALBEC", "SYRAH"));

    xindexon("KILOS", Qt::DescendingOrder);
    // Two grapes have 2 kilos. The search stops at MALBEC, which was appended before BONARDA.
    EXPECT_TRUE(xseek(2));
    EXPECT_EQ(xvalue("UVA"), "MALBEC");
    // The column has room for four digits before the decimal sign, and 10000 needs five.
    EXPECT_THAT(failureOf([] { xreplace("KILOS", 10000); }), HasSubstr(" no cabe en la columna Kilos."));
    EXPECT_EQ(failureOf([] { xreplace("KILOS", "mucho"); }),
              "El valor mucho no es del tipo de la columna Kilos.");
    EXPECT_EQ(failureOf([] { xvalue("GRADO"); }), "La exportación no tiene la columna GRADO.");

    xaddatt("FECHA", date());
    EXPECT_EQ(findAtt("kil"), "KILOS");
    EXPECT_TRUE(assertAtt("fecha", Mask::Kind::Date));
    EXPECT_FALSE(assertAtt("fecha", Mask::Kind::Text));
    // The text file holds just the listed columns, in the order of the list and sorted by the last
    // index, so FECHA is left out.
    EXPECT_TRUE(xexport(path("uvas"), "txt", {"kilos", "uva"}));
    EXPECT_EQ(readWholeFile(path("uvas")), "4,3\t\"SYRAH\"\r\n2,0\t\"MALBEC\"\r\n2,0\t\"BONARD\"\r\n");
    EXPECT_THROW(xexport(path("uvas"), "PDF"), FileError);
}

TEST_F(ExportCursorTest, KeepsAQuerysRowsAndLoadsLocalTables)
{
    openExportCursor(awkwardTable());
    // Beginning and ending a definition without columns keeps the rows and columns of the query
    // already open.
    xbegin();
    xend();
    xexport(path("tabla.dbf"), "DBF");
    xexport(path("tabla.xls"));
    // xlrd reports 70 for a workbook in the BIFF7 format.
    EXPECT_THAT(python("import xlrd\nprint(xlrd.open_workbook(path).biff_version)", path("tabla.xls")),
                ElementsAre("70"));

    EXPECT_TRUE(xDBFtoCursor(path("tabla"), [](const CursorRow& row) { return row["LITROS"] > 0; }));
    // A condition on a column that does not exist makes the load fail, and so does a file that is
    // no DBF. Neither disturbs the two rows loaded before, those with LITROS above zero.
    EXPECT_FALSE(xDBFtoCursor(path("tabla"), [](const CursorRow& row) { return row["NADA"] > 0; }));
    EXPECT_FALSE(xDBFtoCursor(path("tabla.xls")));
    EXPECT_EQ(micursor().snapshot().rowCount(), 2);
    // With true as the last argument the table opens without rows, so the cursor is at its end at
    // once.
    EXPECT_TRUE(xDBFtoCursor(path("tabla"), {}, true));
    EXPECT_TRUE(xeof());
    xuse();
    EXPECT_FALSE(xSelect());
}

TEST(ColumnNames, AreMadeFromCaptions)
{
    // Captions are trimmed and put in capitals, and characters outside plain letters and digits
    // become "_". A name that would be empty or start with a digit or "_" gets an X in front: "1ª
    // Fecha" gives X1__FECHA.
    for (const auto& [caption, name] :
         {std::pair("", "X"), {" Opción ", "OPCI_N"}, {"1ª Fecha", "X1__FECHA"}, {"Ñu", "X_U"}})
        EXPECT_EQ(xvalatt(caption), name);
}

using FormatEditorTest = ExportTest;

TEST_F(FormatEditorTest, InsertsATokenAsLongAsThePrintedField)
{
    const DataTable fields{
        {{"CODIGO", digits(3)}, {"B", chars(1)}, {"C", chars(1)}, {"D", chars(1)}, {"LARGO", digits(2)}},
        {{7, "", "", "", 3}, {12, "", "", "", 6}}};
    // The byte D1 is Ñ in Windows-1252 and must come through the editor unchanged.
    replaceFile(path("remito.fmt"), "\xD1\r\n");
    const auto front = [] { return QApplication::activeModalWidget(); };
    const auto then = [](const std::function<void()>& step) { QTimer::singleShot(0, step); };
    then([&] {
        QWidget* editor = front();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        // Each step is queued before the key that opens the next window, because that key press
        // does not return until the window closes.
        then([&] {
            QTest::keyClick(front()->findChild<QTableView*>(), Qt::Key_Down);
            then([&] { QTest::keyClick(front(), 's'); });
            QTest::keyClick(front()->findChild<QTableView*>(), Qt::Key_Return);
        });
        QTest::keyClick(editor->findChild<QPlainTextEdit*>(), Qt::Key_F4);
        static_cast<QDialog*>(editor)->accept();
    });
    xEditFmt(path("remito"), fields);

    // The second row was picked, with code 12 and length 6, so the token is padded to six
    // characters, brackets included.
    EXPECT_EQ(readWholeFile(path("remito.fmt")), "[12  ]\xD1\r\n");
    EXPECT_EQ(fieldToken(7, 3, false), "(7)");
    xEditFmtWithLocalTable(path("remito"), path("sin-tabla"));
    EXPECT_THAT(boxes, ElementsAre("No se pudo traer la información"));
}

// The form is kept one byte a character: a character that Windows-1252 lacks would be printed as "?".
TEST_F(FormatEditorTest, RefusesACharacterTheFormCannotHoldAndKeepsTheText)
{
    replaceFile(path("remito.fmt"), "Se\xF1or\r\n");
    QString shown;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* editor = static_cast<QDialog*>(QApplication::activeModalWidget());
        auto* text = editor->findChild<QPlainTextEdit*>();
        text->moveCursor(QTextCursor::End);
        text->insertPlainText("Total 🍇 €");
        // Accepting is refused and the editor stays open, so the text can be read afterwards. The
        // test must then close it itself, or xEditFmt would not return.
        editor->accept();
        shown = text->toPlainText();
        stillOpen = editor->isVisible();
        editor->done(QDialog::Rejected);
    });
    xEditFmt(path("remito"), {});

    // The euro sign exists in Windows-1252, so the grapes are the character named.
    EXPECT_THAT(boxes, ElementsAre("El formato remito.fmt no admite el carácter «🍇» que tiene la línea 2."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shown, "Señor\nTotal 🍇 €");
    EXPECT_EQ(readWholeFile(path("remito.fmt")), "Se\xF1or\r\n");
}

} // namespace talmira
