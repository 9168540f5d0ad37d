/*
 * Runs random orders one step at a time: a step either cancels a recent order or programs a new
 * one and fulfils it, wholly or in part. Orders that went through wait in `started` for a later
 * step to cancel, and the counters record how each attempt ended.
 */
#include "support/random_orders.h"

#include "database/tables/cellar.h"
#include "orders/order_records.h"

namespace talmira {

SampleLine RandomOrdersTest::anyLine()
{
    const std::vector containers = {tank1, tank2, tank3, tank4, store, barrel1, barrel2};
    if (dice.below(5) == 0)
        return transfer(dice.below(2) ? barrel1 : barrel2, location(1 + dice.below(2), 1 + dice.below(3)));
    const auto full = from(LOTDEP).orderBy({LOTDEP.LoteNro}).values(LOTDEP.LoteNro);
    const Lot lot = findLot(full[dice.below(full.size())]).value();
    // A lot with no container is racked from `tank1`.
    const qint64 origin = lot.container ? lot.container : tank1;
    const qint64 destination = containers[dice.below(containers.size())];
    // Half the rackings take the whole lot; the others take a random amount below 2 hectolitres,
    // as 1234567 / 1000000 = 1.234567.
    SampleLine line =
        dice.below(2) ? racking(origin, destination, lot.quantity.amount)
                      : racking(origin, destination, Decimal(dice.below(2'000'000)) / 1'000'000, hectolitres);
    line.work.lot = dice.below(2) ? lot.number : 0;
    return line;
}

void RandomOrdersTest::step()
{
    int error = 0;
    if (!started.empty() && dice.below(3) == 0) {
        // Picks the last order or the one before it; with a single order the range is 1, which
        // leaves only the last.
        const auto order = started.end() - 1 - dice.below(std::min<size_t>(started.size(), 2));
        panularorden(*order, error);
        ++(error ? kept : cancelled);
        // An order whose cancellation is refused stays in the list and may be tried again.
        if (!error)
            started.erase(order);
        return;
    }
    std::vector<SampleLine> lines(1 + dice.below(3));
    std::ranges::generate(lines, [&] { return anyLine(); });
    const OrderKey order = programmedOrder(lines);
    if (dice.below(4) == 0)
        pcumplelinea({order, 1}, now(), LineFulfilment::Alone, error);
    else
        fulfilOrderAndCommit(order, now(), PendingLines::Fulfil, error);
    ++(error ? failed : fulfilled);
    if (!error)
        started.push_back(order);
}

QString RandomOrdersTest::totals()
{
    const auto total = [](const char* product) {
        return from(LOTES).where(LOTES.ElabNro == product).value(sumOf(LOTES.LoteCant)).toString();
    };
    return total("MALBEC") + u' ' + total("SYRAH");
}

} // namespace talmira
