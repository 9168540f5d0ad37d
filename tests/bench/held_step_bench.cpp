#include "bench/measure.h"
#include "support/link_faults.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

/// A clerk between two buildings: one station whose link to the server adds 5 ms each way.
class HeldStep : public ScreenTest, public SampleCellar {};

/// What a step costs at the least over such a link: each of its statements once, its own savepoints, and a
/// savepoint made and undone for each stretch of reads between its writes.
int leastRoundTrips(const LinkProxy::Traffic& traffic)
{
    int own = 0;
    int stretches = 0;
    for (const QString& text : traffic.texts) {
        if (text == "SAVEPOINT talmira_lectura")
            ++stretches;
        else if (!text.contains("talmira_lectura") && text.contains("SAVEPOINT"))
            ++own;
    }
    return traffic.distinctStatements + own + 2 * stretches;
}

} // namespace

// The order's unit is held while its lines are entered, and the step's reads let go of what they read. A
// read asked again, or a savepoint for each read, passes the limit.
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
