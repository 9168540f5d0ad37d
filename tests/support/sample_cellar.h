#pragma once

#include "orders/programs.h"
#include "support/database_fixture.h"

namespace talmira {

/// A small winery, stored and committed on construction, with user 1 of company 1 logged in.
///
/// Tank 1 holds 1000 l of MALBEC and tank 2 500 l of SYRAH, both of 2023; the rest is empty. The tanks take
/// 2000 l and the barrels 225 l; the store has no limit and takes several lots. The leg has two levels of
/// three locations, with a barrel in each of the first two. The operations are MOVLOT, MOVVAS, the correction
/// SULFIT and the task LAVADO.
struct SampleCellar {
    static constexpr int litres = 1;
    static constexpr int kilos = 2;
    static constexpr int hectolitres = 4;

    SampleCellar();
    ~SampleCellar();

    qint64 location(int level, int position) const { return mapcode::ofLocation(leg, level, position); }

    qint64 winery, tank1, tank2, tank3, tank4, store, leg, barrel1, barrel2;
    qint64 malbec, syrah; ///< The lots.
};

struct SampleLine {
    QString operation;
    LineWork work = {};
};
SampleLine racking(qint64 origin, qint64 destination, Decimal amount, int unit = SampleCellar::litres);
SampleLine transfer(qint64 vessel, qint64 destination);

// These store and commit an order of winery 1.
OrderKey draftOrder(const std::vector<SampleLine>& lines, LineKey parent = {});
OrderKey programmedOrder(const std::vector<SampleLine>& lines, LineKey parent = {});

/// "MALBEC 600, SYRAH 20": what a container holds.
QString held(qint64 container);
/// Every row of every table.
std::map<QString, Rows> everyTable();
/// Checks that lots, containers, locations and stock movements agree.
void expectSoundBooks();

class CellarTest : public DatabaseTest, public SampleCellar {};

} // namespace talmira
