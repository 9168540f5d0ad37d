/*
 * Fills two wineries with tanks, barrels, a store and the lots of wine in them, then has some of
 * that wine lost and sold. Containers are built through addContainer, which also enters their
 * lots. The causes of loss and sale are stored first, since the lowerLot calls refer to them by
 * number. The movements of the day come last because they look up containers of both wineries by
 * code and take lots already in them.
 */
#include "cellar/programs.h"
#include "database/tables/losses.h"
#include "platform/map_control/map_geometry.h"
#include "sample_winery/parts.h"
#include "values/dates.h"

namespace talmira {

namespace {

constexpr int vintage = 2023;
// The code of the unit, not an amount; Filling::litres, which shares the name, is the amount.
constexpr int litres = 1;

struct Filling {
    QString wine;
    int litres = 0;
};

// The unit is set to litres whatever the caller passed. A filling of zero enters no lot, so a
// default Filling gives an empty container.
qint64 addContainer(NewContainer container, const std::vector<Filling>& fillings)
{
    container.unit = litres;
    const qint64 object = createContainer(container);
    for (const Filling& filling : fillings) {
        if (filling.litres > 0)
            enterLot({object, filling.wine, vintage, {filling.litres}, QDate(vintage, 4, 20)});
    }
    return object;
}

// Codes and places follow from the position in the list, five tanks to a row: index 7 with prefix
// TK gives TK08 at x = 12 + 2 * 60 = 132 and y = 22 + 1 * 116 = 138. The numbers come back in the
// order of the list.
std::vector<qint64> addTanks(qint64 winery, const QString& prefix, const std::vector<Filling>& tanks)
{
    std::vector<qint64> added;
    for (int index = 0; index < std::ssize(tanks); ++index) {
        added.push_back(addContainer({.parent = winery,
                                      .code = prefix + QString("%1").arg(index + 1, 2, 10, QChar('0')),
                                      .capacity = 20'000,
                                      .bounds = {12 + index % 5 * 60, 22 + index / 5 * 116, 52, 80}},
                                     {tanks[index]}));
    }
    return added;
}

/// The top level is left free; the last barrel of each of the others is empty.
void addBarrels(qint64 winery, int number, const std::vector<int>& levels, int top, const QString& wine)
{
    const QSize size = defaultLegSize(int(levels.size()), levels.front());
    const qint64 leg = createLeg({winery, number, levels, QRect(QPoint(330, top), size)});
    // Runs on from level to level, so that codes do not repeat within the leg: with levels of 10,
    // 9 and 8, the first holds B101 to B110 and the second B111 to B119.
    int count = 0;
    for (int level = 1; level < std::ssize(levels); ++level) {
        for (int position = 1; position <= levels[level - 1]; ++position) {
            addContainer({.parent = mapcode::ofLocation(leg, level, position),
                          .type = ContainerType::Vessel,
                          .code = QString("B%1").arg(number * 100 + ++count),
                          .capacity = 225},
                         {{wine, position < levels[level - 1] ? 225 : 0}});
        }
    }
}

void addMainWinery()
{
    const qint64 winery = createWinery({1, 1, "Bodega Central", "CEN"});
    createMapObject(u'G', winery, "Nave de tintos", {4, 4, 308, 106});
    createMapObject(u'G', winery, "Blancos y rosados", {4, 120, 308, 106});
    // TK05 and TK10 are the empty ones. Orders and samples name these tanks by code, so a tank put
    // in the middle would shift the wine they count on.
    addTanks(winery, "TK",
             {{"TANNAT", 18'500},
              {"TANNAT", 12'000},
              {"MERLOT", 19'200},
              {"MERLOT", 7400},
              {},
              {"CHARDO", 16'000},
              {"CHARDO", 9800},
              {"ALBARIÑO", 14'250},
              {"ROSADO", 5600},
              {}});

    createMapObject(u'T', winery, "Sala de crianza", {330, 4, 90, 14});
    addBarrels(winery, 1, {10, 9, 8}, 24, "TANNAT");
    addBarrels(winery, 2, {10, 9}, 94, "MERLOT");

    createMapObject(u'R', winery, "Prensa 1", {454, 24, 72, 56});
    addContainer({.parent = winery,
                  .type = ContainerType::Vessel,
                  .code = "V1",
                  .capacity = 500,
                  .bounds = {469, 94, 42, 56}},
                 {{"CHARDO", 480}});
    addContainer({.parent = winery,
                  .type = ContainerType::Store,
                  .code = "ALM1",
                  .multiLot = true,
                  .bounds = {330, 154, 110, 72}},
                 {{"TANNAT", 4200}, {"CHARDO", 2400}});
}

/// Losses and sales over two vintages: La Loma's tanks, and a lot of the next vintage in its empty one, lose
/// to evaporation and to lees, and sell in bulk.
void addLossesAndSales(const std::vector<qint64>& tanks)
{
    // Entered before the loop, so that the loop finds this lot too.
    enterLot({tanks.back(), "TANNAT", vintage + 1, {6000}, QDate(vintage + 1, 4, 22)});
    // Counts lots, not tanks, and sets the amounts: the third lot, the 6000 just entered, loses 35
    // and 180 and sells 3000, which leaves 2785.
    int turn = 0;
    for (const qint64 tank : tanks) {
        for (const Lot& lot : lotsIn(tank)) {
            ++turn;
            lowerLot({lot.number, Outflow::Loss, {Decimal(20 + 5 * turn)}, QDate(vintage + 1, 7, 10), 1});
            lowerLot({lot.number,
                      Outflow::Loss,
                      {Decimal(90 + 30 * turn)},
                      QDate(vintage + 1, 8, 5),
                      2,
                      "Trasiego de borras"});
            lowerLot({lot.number, Outflow::Sale, {Decimal(1000 * turn)}, QDate(vintage + 1, 9, 2), 3});
        }
    }
}

/// The day's work, so that the list of movements opens on something: a tank and the store sell, a barrel
/// and a tank of La Loma lose some wine.
void addTodaysMovements()
{
    const QDate day = today();
    // front() needs a lot to be there, so the codes have to be those of filled containers: B201
    // has wine, B210 has none.
    const auto firstLotOf = [](const QString& container) {
        return lotsIn(sampleContainer(container)).front();
    };
    lowerLot({firstLotOf("TK09").number, Outflow::Sale, {Decimal(1200)}, day, 3});
    lowerLot({lotsIn(sampleContainer("ALM1")).back().number, Outflow::Sale, {Decimal(400)}, day, 3});
    lowerLot({firstLotOf("B201").number, Outflow::Loss, {Decimal(1)}, day, 1, "Rellenos"});
    lowerLot({firstLotOf("LM02").number, Outflow::Loss, {Decimal(150)}, day, 2, "Trasiego de borras"});
}

} // namespace

void addSampleCellar()
{
    storeSample({CAUSAS.mermcod, CAUSAS.mermdes}, {{1, "Evaporación"}, {2, "Borras"}, {3, "Venta a granel"}});
    addMainWinery();
    addLossesAndSales(addTanks(createWinery({1, 2, "Finca La Loma", "LOM"}), "LM",
                               {{"TANNAT", 9000}, {"ROSADO", 11'300}, {}, {}}));
    addTodaysMovements();
}

} // namespace talmira
