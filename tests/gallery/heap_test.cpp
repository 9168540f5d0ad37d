#include "gallery/gallery.h"
#include "support/screen_fixture.h"

#include <QPixmapCache>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>

#include <malloc.h>

#include <map>
#include <ranges>

namespace talmira {

namespace {

using GalleryOverADay = SampleWineryTest;

qint64 heap()
{
    // What waits to be deleted is not kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

/// Qt draws on threads of its global pool, which it starts as the machine's load asks and which keep what
/// they were given until they have idled 30 s: every thread that it may start is started before the heap is
/// measured, and stays until the end.
auto keepingEveryPoolThread()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int expiry = pool.expiryTimeout();
    pool.waitForDone(); // those that would expire in the measure
    pool.setExpiryTimeout(-1);
    const int threads = pool.maxThreadCount();
    QSemaphore started, going, done;
    for (int thread = 0; thread < threads; ++thread) {
        pool.start([&] {
            started.release();
            going.acquire();
            done.release();
        });
    }
    started.acquire(threads); // each task on a thread of its own
    going.release(threads);
    done.acquire(threads);
    return qScopeGuard([expiry] {
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setExpiryTimeout(expiry);
    });
}

} // namespace

// Every exhibit of the gallery, the reports' previews and the map console among them, round after round as a
// long day opens them.
TEST_F(GalleryOverADay, ScreensOpenedAgainAndAgainLeaveTheHeapSettled)
{
    if (!onSqlite())
        GTEST_SKIP() << "What a screen keeps as it is drawn is the same on every engine.";
    const auto threads = keepingEveryPoolThread();
    // What each exhibit's openings added to the heap in the later rounds, with an entry for each before the
    // first measure.
    std::map<QString, qint64> kept;
    for (const Exhibit& exhibit : exhibits())
        kept[exhibit.name] = 0;
    const auto openEveryScreen = [&](bool measured) {
        for (const Exhibit& exhibit : exhibits()) {
            SCOPED_TRACE(exhibit.name.toStdString());
            const qint64 before = measured ? heap() : 0;
            {
                auto screen = open(exhibit.open);
                if (exhibit.pose)
                    exhibit.pose(screen);
                screen.window().grab();
            }
            if (measured)
                kept[exhibit.name] += heap() - before;
        }
    };
    // A small pixmap cache is full at once and gives its pixmaps back as it goes; what it keeps then is the
    // names that it was given, for good, so that a picture drawn anew at each opening shows as growth.
    const int limit = QPixmapCache::cacheLimit();
    const auto restore = qScopeGuard([&] { QPixmapCache::setCacheLimit(limit); });
    QPixmapCache::setCacheLimit(256);
    // The first rounds fill the caches of fonts, icons and statements.
    openEveryScreen(false);
    openEveryScreen(false);
    // Some caches still fill and give back over a few rounds: the least heap of the later rounds is set
    // against the least of the earlier ones.
    const int window = 3;
    std::vector<qint64> heaps;
    for (int round = 0; round < 2 * window; ++round) {
        openEveryScreen(round >= window);
        heaps.push_back(heap());
    }
    const qint64 grown = std::ranges::min(heaps | std::views::drop(window))
                         - std::ranges::min(heaps | std::views::take(window));
    std::vector<std::pair<qint64, QString>> keepers;
    for (const auto& [name, bytes] : kept)
        keepers.emplace_back(bytes / window, name);
    std::ranges::sort(keepers, std::greater<>());
    QStringList most;
    for (const auto& [bytes, name] : keepers | std::views::take(8))
        most << QString("%1 %2").arg(name).arg(bytes);
    // Less than a few dozen bytes an opening: the ups and downs of the allocator and of Qt's own caches.
    EXPECT_LT(grown, 24 * 1024) << "bytes that the heap grew by over " << window << " rounds of "
                                << exhibits().size()
                                << " openings; by opening, most: " << most.join(", ").toStdString();
}

} // namespace talmira
