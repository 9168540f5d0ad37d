#include "forms/dialog.h"
#include "forms/rules/conversation.h"
#include "platform/report/delivery.h"
#include "support/screen_fixture.h"
#include "ui/error_window.h"
#include "ui/small_dialogs.h"

#include <QDialog>
#include <QPointer>

namespace talmira {

namespace {

using ClosedBehind = ScreenTest;

// The program closes the window behind a dialog that is waiting for the user, as a session that ends closes
// its main window: the dialog goes with it, what asked for it hears that it was left, and nothing is freed
// twice.
TEST_F(ClosedBehind, ADialogThatGoesWithTheWindowBehindItEndsAsLeftAndIsNotFreedAgain)
{
    const Variable<int> amount(digits(3));
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a report's output", [] { EXPECT_EQ(askReportOutput("Listar"), std::nullopt); }},
        {"a question", [] { EXPECT_EQ(askOrCancel("Continúa?"), Answer::Cancel); }},
        {"the error window", [] { showErrorWindow({.code = 7, .text = "Falló"}); }},
        {"a file to choose", [] { EXPECT_EQ(chooseFile({"Texto (*.txt)"}), QString()); }},
        {"a screen",
         [&] {
             Dialog dialog({.name = "WCantidad", .title = "Cantidad"});
             dialog.field("Cantidad", amount);
             EXPECT_FALSE(dialog.run());
         }},
    };
    for (const auto& [name, asking] : cases) {
        SCOPED_TRACE(name);
        QPointer<QDialog> behind = new QDialog;
        bool returned = false;
        auto screen = open([&] {
            behind->setWindowModality(Qt::ApplicationModal);
            behind->show();
            asking();
            returned = true;
        });
        ASSERT_NE(ScreenDriver::front(), behind.data()) << "nothing stands over the window behind";
        screen.run([&] { delete behind.data(); });
        EXPECT_TRUE(returned);
        EXPECT_FALSE(screen.isOpen());
    }
}

} // namespace

} // namespace talmira
