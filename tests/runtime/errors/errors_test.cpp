/*
 * Follows an error from being recorded to being logged or shown in a window. recordError sets one
 * current error, which perror then reports or clears, and perrorx records and reports in a single
 * call. Because that error and the log file outlive a test, the fixture resets both before each
 * one.
 */
#include "runtime/errors/errors.h"

#include "runtime/errors/error_log.h"
#include "runtime/system/files.h"
#include "support/printers.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace talmira {
namespace {

struct CurrentError : testing::Test {
    CurrentError()
    {
        xNoError();
        QFile::remove(errorLogPath());
    }

    /// The texts of the window that `step` opens, which is then closed with a key.
    static QString shownBy(const std::function<void()>& step)
    {
        QStringList texts;
        QTimer reader;
        // The timer fires once an event loop runs, which happens inside the window that the step
        // opens. A step that opens none returns first, so the result is empty.
        reader.callOnTimeout([&] {
            QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                : QApplication::activeModalWidget();
            // The timer repeats, so a tick that comes before the window is up is simply skipped.
            if (!window)
                return;
            for (const auto* label : window->findChildren<QLabel*>())
                texts << label->text();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        reader.start(0);
        step();
        return texts.join(u'\n');
    }

    static QString log() { return ReadStringfromFile(errorLogPath()); }
};

using testing::HasSubstr;

TEST_F(CurrentError, AnErrorOutlivesItsTurn)
{
    EXPECT_EQ(recordError(ErrorCode::TemplateNotFound, {" PleerPlantilla ", "Convierte "}, "X1"), 10264);
    const auto first = xgetError();
    // A second error replaces the current one without touching the object already handed out, so
    // `first` still describes 10264. Code 777 has no text of its own and gets a general sentence
    // with its number.
    recordError(777, {"Otro", ""});

    EXPECT_EQ(first->text, "No existe la plantilla.");
    EXPECT_EQ(first->creator.toString(), "PleerPlantilla Convierte");
    EXPECT_EQ(first->context, "X1");
    EXPECT_FALSE(first->notifier);
    EXPECT_EQ(xgetError()->text, "Se produjo el error 777.");
}

TEST_F(CurrentError, WithoutOneNothingIsLoggedAndTheAnswerIsUnknown)
{
    recordError(230, {});
    // Clearing drops error 230, so the request to log that follows has nothing to write.
    perror("W", "", ErrorReport::Clear);
    perror("W", "", ErrorReport::Log);
    EXPECT_FALSE(hasCurrentError());
    EXPECT_EQ(log(), "");
    EXPECT_EQ(xgetError()->code, 0);
    EXPECT_EQ(xgetError()->text, "Desconocido");
}

TEST_F(CurrentError, TheLogGetsOneLineAnErrorAndNothingIsShown)
{
    // The clock is fixed so that the time in the log line can be compared exactly, and is released
    // afterwards.
    setClock(DateTime(QDate(2024, 3, 5), QTime(9, 30)));
    recordError(231, {"Pcumple", "Cumplir"}, "Orden 5\nLínea\t2");
    EXPECT_EQ(shownBy([] { perror("WOrdenes", "Consola", ErrorReport::Log); }), "");
    perrorx(241, "P", "", {}, ErrorReport::Log);
    setClock({});

    // One error must stay on one line of tab-separated fields. The line break in the context
    // therefore becomes " | " and its tab a blank; otherwise the count would be three.
    EXPECT_EQ(log().count(u'\n'), 2);
    EXPECT_EQ(log().section(u'\n', 0, 0),
              "05/03/2024 09:30:00\t231\t0\tLa orden no está programada ni en curso.\t"
              "Orden 5 | Línea 2\tPcumple Cumplir\tWOrdenes Consola");
}

TEST_F(CurrentError, TheWindowShowsTheWholeError)
{
    // The context holds markup and line breaks, which the window must show literally and not
    // interpret as formatting.
    recordError(10260, {"PleerPlantilla", "Convierte plantilla a LI"},
                "Plantilla: <b>X1\nLínea:       3\nTarea:     TRAS");
    const std::string shown = shownBy([] { perror("WPlantillas", "Plantillas"); }).toStdString();
    for (const char* part :
         {"10260", "La operación no existe", "<b>X1\nLínea", "PleerPlantilla", "WPlantillas"})
        EXPECT_THAT(shown, HasSubstr(part));
    EXPECT_EQ(log(), "");
}

TEST_F(CurrentError, AnErrorCanBeBothLoggedAndShown)
{
    EXPECT_TRUE(shownBy([] {
                    perrorx(10381, "PambUsuario", "Prepara", {}, ErrorReport::LogAndWindow);
                }).contains("10381"));
    EXPECT_TRUE(log().contains("10381"));
}

TEST_F(CurrentError, ANoticeWaitsForAKey)
{
    EXPECT_EQ(shownBy([] { xnotify("Proceso terminado"); }), "Proceso terminado");
}

} // namespace
} // namespace talmira
