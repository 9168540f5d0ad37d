#include "forms/messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace talmira {
namespace {

QList<QLabel*> noticesShown()
{
    QList<QLabel*> shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && label->objectName() == "waitNotice" && label->isVisible())
            shown.push_back(label);
    }
    return shown;
}

// Between windows, as when a login waits for another station's write, the wait still shows, and one notice
// stands through the waits that follow one another.
TEST(WaitNotice, ShowsWithoutAWindowAndLastsThroughRepeatedWaits)
{
    ASSERT_EQ(frontWindow(), nullptr);
    xwait("Esperando datos reservados por otro usuario. Esc cancela.");
    ASSERT_EQ(noticesShown().size(), 1);
    QLabel* const first = noticesShown().front();
    EXPECT_TRUE(first->isWindow());
    for (int wait = 0; wait < 3; ++wait) {
        xwait();
        xwait("Esperando datos reservados por otro usuario. Esc cancela.");
    }
    EXPECT_EQ(noticesShown(), QList<QLabel*>{first});

    xwait();
    EXPECT_TRUE(QTest::qWaitFor([] { return noticesShown().isEmpty(); }, 2000));
}

// A screen narrower than what the wait says shows it whole within the screen, on as many lines as it takes.
TEST(WaitNotice, FitsANarrowWindow)
{
    QDialog window;
    window.resize(360, 300);
    window.setModal(true);
    window.show();
    ASSERT_EQ(frontWindow(), &window);
    xwait("Esperando la respuesta del servidor de la base de datos. Esc abandona la espera.");
    ASSERT_EQ(noticesShown().size(), 1);
    const QLabel* notice = noticesShown().front();
    EXPECT_TRUE(window.rect().contains(notice->geometry())) << notice->geometry().width();
    EXPECT_GE(notice->height(), 2 * notice->fontMetrics().height());
    xwait();
}

// A title bar holds the box's buttons and often a bolder type than the box's own: the box leaves room for
// its title whole, however short its text.
TEST(MessageBox, LeavesRoomForItsWholeTitle)
{
    const QString title = "Etapas de especificación de campo";
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QFont bold = box->font();
        bold.setBold(true);
        needed = QFontMetrics(bold).horizontalAdvance(title) + 100;
        width = box->width();
        box->close();
    });
    warn("Ya existe el registro", title);
    EXPECT_GE(width, needed);
}

} // namespace
} // namespace talmira
