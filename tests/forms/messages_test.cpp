#include "forms/messages.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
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

} // namespace
} // namespace talmira
