#include "gallery/gallery.h"
#include "platform/desktop.h"
#include "stress/stray_user.h"
#include "stress/stress.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

#include <QDir>

namespace talmira {

void PrintTo(const Exhibit& exhibit, std::ostream* out)
{
    *out << exhibit.name.toStdString();
}

namespace {

class StressScreens : public SampleWineryTest, public testing::WithParamInterface<Exhibit> {
protected:
    StressScreens()
    {
        QDir::setCurrent(QDir::tempPath());
        qputenv("HOME", QDir::tempPath().toLocal8Bit());
        qputenv("PATH", "/nonexistent");
    }

    /// From the opening until the screen closes or the inputs run out.
    void visit()
    {
        auto screen = open(GetParam().open);
        try {
            if (GetParam().pose && !dice.oneIn(4))
                GetParam().pose(screen);
        } catch (const std::runtime_error&) {
            // Earlier visits may have changed what the pose counts on.
        }
        StrayUser user(screen, dice);
        for (--inputsLeft; inputsLeft > 0 && screen.isOpen() && !HasFailure(); --inputsLeft)
            user.act();
        user.leave();
    }

    const CaughtReports reports;
    const DocumentInterceptor documents{[](const QString&) { return true; }};
    Dice dice = diceOfThisTest();
    int inputsLeft = strayInputs();
};

TEST_P(StressScreens, StrayInput)
{
    while (inputsLeft > 0 && !HasFailure()) {
        visit();
        EXPECT_FALSE(database().hasPendingWrites()) << "The screen left writes uncommitted.";
        EXPECT_TRUE(database().isIdle()) << "The screen left a transaction open.";
    }
}

INSTANTIATE_TEST_SUITE_P(, StressScreens, testing::ValuesIn(exhibits()), [](const auto& test) {
    return QString(test.param.name).replace(u'-', u'_').toStdString();
});

} // namespace
} // namespace talmira
