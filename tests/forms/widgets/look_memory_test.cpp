#include "gallery/gallery.h"
#include "support/screen_fixture.h"

#include <QPixmapCache>
#include <QScopeGuard>

#include <malloc.h>

namespace talmira {

namespace {

using LookOverADay = SampleWineryTest;

qint64 heap()
{
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

} // namespace

TEST_F(LookOverADay, ScreensOpenedAgainAndAgainLeaveTheHeapAsItWas)
{
    if (!onSqlite())
        GTEST_SKIP() << "What a screen keeps as it is drawn is the same on every engine.";
    const auto openEveryScreen = [] {
        for (const Exhibit& exhibit : exhibits()) {
            SCOPED_TRACE(exhibit.name.toStdString());
            auto screen = open(exhibit.open);
            if (exhibit.pose)
                exhibit.pose(screen);
            screen.window().grab();
        }
    };
    // A small pixmap cache is full at once and gives its pixmaps back as it goes; what it keeps then is the
    // names that it was given, for good, about a kilobyte an opening where they never repeat.
    const int limit = QPixmapCache::cacheLimit();
    const auto restore = qScopeGuard([&] { QPixmapCache::setCacheLimit(limit); });
    QPixmapCache::setCacheLimit(256);
    // The first rounds fill the caches of fonts, icons and statements.
    openEveryScreen();
    openEveryScreen();
    const int rounds = 4;
    const qint64 before = heap();
    for (int round = 0; round < rounds; ++round)
        openEveryScreen();
    const qint64 perOpening = (heap() - before) / qint64(rounds * exhibits().size());
    EXPECT_LT(perOpening, 400) << "bytes kept by each opening of a screen";
}

} // namespace talmira
