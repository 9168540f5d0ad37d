#include "runtime/system/prompts.h"

#include "support/screen_fixture.h"

#include <QLabel>

namespace talmira {
namespace {

using Prompts = ScreenTest;

TEST_F(Prompts, TheExportDialogOffersItsSecondConfirmationAfterRefrescar)
{
    QString file, format;
    auto dialog = open([&] { wexporta(file, format); });
    EXPECT_EQ(dialog.menuEntries({"Acciones"}), QStringList({"Confirmar", "Cerrar", "Refrescar", "confirmar",
                                                             "panel id on/off", "seleccionar"}));
    // Confirmed without a file, it asks for one and stays.
    dialog.press("Alt+C");
    dialog.expectMessage("Indique el nombre del archivo.");
    EXPECT_TRUE(dialog.isOpen());
    dialog.press("Esc");
    EXPECT_TRUE(file.isEmpty());
}

// The question's lines are 20 pixels each, whatever the font, so that the year keeps its place below.
TEST_F(Prompts, TheVintageMovesDownByTwentyPixelsForEachLineOfTheQuestionBeyondTheFirst)
{
    const auto yearAt = [&](const QString& question) {
        int year = 0;
        auto dialog = open([&] { waskanio(question, year); });
        const auto labels = dialog.window().findChildren<QLabel*>();
        const auto label = std::ranges::find(labels, "Añada", &QLabel::text);
        EXPECT_NE(label, labels.end());
        const int top = label == labels.end() ? 0 : (*label)->mapTo(&dialog.window(), QPoint()).y();
        dialog.press("Esc");
        return top;
    };
    const QString line = QString(55, u'x');
    EXPECT_EQ(yearAt(line + " " + line + " " + line) - yearAt("Indique añada a explorar"), 40);
    EXPECT_EQ(yearAt(line + "\n" + line) - yearAt(line), 20);
}

} // namespace
} // namespace talmira
