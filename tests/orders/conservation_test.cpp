#include "database/tables/cellar.h"
#include "orders/order_records.h"
#include "support/sample_cellar.h"

#include <random>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace talmira {
namespace {

/// Orders drawn at random, of which many fail, fulfilled and cancelled in any order.
class Conservation : public CellarTest {
protected:
    int below(size_t limit) { return int(random() % limit); }

    SampleLine anyLine()
    {
        const std::vector containers = {tank1, tank2, tank3, tank4, store, barrel1, barrel2};
        if (below(5) == 0)
            return transfer(below(2) ? barrel1 : barrel2, location(1 + below(2), 1 + below(3)));
        const auto full = from(LOTDEP).orderBy({LOTDEP.LoteNro}).values(LOTDEP.LoteNro);
        const Lot lot = findLot(full[below(full.size())]).value();
        const qint64 origin = lot.container ? lot.container : tank1;
        const qint64 destination = containers[below(containers.size())];
        SampleLine line =
            below(2) ? racking(origin, destination, lot.quantity.amount)
                     : racking(origin, destination, Decimal(below(2'000'000)) / 1'000'000, hectolitres);
        line.work.lot = below(2) ? lot.number : 0;
        return line;
    }

    void step()
    {
        int error = 0;
        if (!started.empty() && below(3) == 0) {
            const auto order = started.end() - 1 - below(std::min<size_t>(started.size(), 2));
            panularorden(*order, error);
            ++(error ? kept : cancelled);
            if (!error)
                started.erase(order);
            return;
        }
        std::vector<SampleLine> lines(1 + below(3));
        std::ranges::generate(lines, [&] { return anyLine(); });
        const OrderKey order = programmedOrder(lines);
        if (below(4) == 0)
            pcumplelinea({order, 1}, now(), LineFulfilment::Alone, error);
        else
            fulfilOrderAndCommit(order, now(), PendingLines::Fulfil, error);
        ++(error ? failed : fulfilled);
        if (!error)
            started.push_back(order);
    }

    static QString totals()
    {
        const auto total = [](const char* product) {
            return from(LOTES).where(LOTES.ElabNro == product).value(sumOf(LOTES.LoteCant)).toString();
        };
        return total("MALBEC") + u' ' + total("SYRAH");
    }

    std::mt19937 random{2024};
    std::vector<OrderKey> started;
    int fulfilled = 0, failed = 0, cancelled = 0, kept = 0;
};

TEST_F(Conservation, NoSequenceOfOrdersChangesAProductsTotal)
{
    for (int turn = 0; turn < 250; ++turn) {
        step();
        ASSERT_EQ(totals(), "1000 500") << "turn " << turn;
    }
    expectSoundBooks();
    EXPECT_GT(std::min({fulfilled, failed, cancelled, kept}), 3);
}

TEST_F(Conservation, CancellingEverythingLatestFirstRestoresTheCellar)
{
    random.seed(7);
    for (int turn = 0; turn < 100; ++turn)
        step();
    for (; !started.empty(); started.pop_back()) {
        int error = 0;
        panularorden(started.back(), error);
        ASSERT_EQ(error, 0) << qPrintable(xgetError()->context);
    }
    EXPECT_EQ(committed({LOTDEP.LoteNro, LOTDEP.ObjCod}), (Rows{{malbec, tank1}, {syrah, tank2}}));
    EXPECT_EQ(totals(), "1000 500");
    EXPECT_EQ(freeLocationsIn(leg).front(), location(1, 3));
}

#ifdef Q_OS_UNIX
TEST_F(Conservation, SixteenStationsAtOnceNeitherLoseWineNorDeadlock)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite serves one station.";
    for (int station = 0; station < 16; ++station) {
        if (fork() != 0)
            continue;
        // The child must not return into the test runner, nor close the connection that it inherited.
        [&]() noexcept {
            Connection connection(settings());
            const UsingConnection own(connection);
            random.seed(station);
            for (int turn = 0; turn < 15; ++turn)
                step();
        }();
        _exit(HasFailure());
    }
    for (int status = 0; wait(&status) > 0;)
        EXPECT_EQ(status, 0);

    EXPECT_EQ(totals(), "1000 500");
    expectSoundBooks();
    EXPECT_TRUE(from(TMOVIM).exists());
}
#endif

} // namespace
} // namespace talmira
