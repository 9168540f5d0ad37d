#include "bench/measure.h"
#include "support/link_faults.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"

#include <QRegularExpression>

namespace talmira {

namespace {

/// A clerk between two buildings: one station whose link to the server adds 5 ms each way.
class HeldStep : public ScreenTest, public SampleCellar {};

/// What a step costs at the least over such a link: each of its statements once, its own savepoints, and the
/// letting go of a stretch of reads where nothing else can carry it, as the program waits for its user. The
/// savepoint of a stretch goes in the text of its first read, and its letting go in that of the statement
/// after it.
int leastRoundTrips(const LinkProxy::Traffic& traffic)
{
    static const QRegularExpression ownSavepoint(
        "(^|; )(SAVEPOINT|RELEASE SAVEPOINT|ROLLBACK TO SAVEPOINT) (?!talmira_)\\w+");
    const QString lettingGoAlone = "ROLLBACK TO SAVEPOINT talmira_lectura; RELEASE SAVEPOINT talmira_lectura";
    int own = 0;
    int alone = 0;
    for (const QString& text : traffic.texts) {
        own += text.contains(ownSavepoint);
        alone += text == lettingGoAlone;
    }
    return traffic.distinctStatements + own + alone;
}

} // namespace

// The order's unit is held while its lines are entered, and the step's reads let go of what they read. A
// read asked again, or the reads' savepoint sent on its own, passes the limit.
TEST_F(HeldStep, AnOrdersCorrectionLineOverADelayedLink)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link.";
    LinkProxy::Traffic last;
    const auto work = [&] {
        const OrderKey order = draftOrder({});
        ProxiedStation station(settings());
        station.proxy.delay(std::chrono::milliseconds(5));
        auto screen = open([=] { torden(order); });
        screen.press("Alt+C");
        station.proxy.countAfresh();
        screen.keys("sulfit\tcen tk1\t2,5\t\t");
        last = station.proxy.traffic();
        screen.press("Esc");
        screen.press("Esc");
        EXPECT_FALSE(screen.isOpen());
        return double(last.roundTrips);
    };
    measure({.name = "order_line_round_trips",
             .limit = 1.1,
             .work = work,
             .floor = [&] { return double(leastRoundTrips(last)); },
             .rounds = 5,
             .unit = "round trips"});
}

} // namespace talmira
