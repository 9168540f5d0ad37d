/*
 * Assembles maps in memory, from the whole system down to one leg of barrels. Each function
 * creates a parent object and adds children with fixed codes, names and places, so equal calls
 * give equal maps. The winery map combines tanks, legs, presses, vessels and stores, whose codes
 * keep to separate ranges because the lot numbers are derived from them.
 */
#include "support/sample_maps.h"

#include "runtime/map_objects/map_objects.h"

namespace talmira {

namespace {

constexpr qint64 companyCode = 1'000'000'000;
constexpr qint64 wineryCode = 1'010'000'000;

// `wine` is an index from 0 to 5 into the names.
void pour(MapContainer& container, int wine, int litres)
{
    static const QStringList names{"Malbec", "Chardonnay", "Syrah", "Rosado", "Tempranillo", "Verdejo"};
    // The container's code is followed by the count of lots already in it, read before this one is
    // added: store 30 gets lots 300 and 301. An eleventh lot would take the first number of the
    // next code.
    const qint64 number = container.code * 10 + std::ssize(container.children);
    auto lot = crearLote(container.code, {}, miColor(wine), number, QString("L-%1").arg(number),
                         names[wine].toUpper(), 2023 + wine % 2, {}, {});
    lot->productName = names[wine];
    lot->quantity = litres;
    container.add(lot);
}

std::shared_ptr<MapContainer> container(qint64 code, const QString& name, MapContainerType type, QRect rect,
                                        int capacity)
{
    auto result = crearDeposito(code, rect, 0, 1, type == MapContainerType::Store, name, 0);
    result->type = type;
    result->capacity = capacity;
    return result;
}

void addTanks(MapObject& winery)
{
    struct Tank {
        int wine;
        int litres;
    };
    // The order matters: the first five tanks fall inside the upper group of the winery map and
    // the last five inside the lower one. The fifth has 0 litres and so gets no lot.
    const Tank tanks[] = {{0, 18'500}, {0, 12'000}, {2, 19'200}, {4, 7400}, {0, 0},
                          {1, 16'000}, {1, 9800},   {5, 14'250}, {3, 5600}, {3, 17'900}};
    for (int index = 0; const Tank& tank : tanks) {
        // The place uses the index before it is raised, and the code the one after. The eighth
        // tank has index 7, so x = 12 + 2 * 60 = 132 and y = 22 + 1 * 116 = 138, and it becomes
        // T-08 with code 8.
        const QRect rect(12 + index % 5 * 60, 22 + index / 5 * 116, 0, 0);
        ++index;
        auto object = container(index, QString("T-%1").arg(index, 2, 10, QChar('0')), MapContainerType::Tank,
                                rect, 20'000);
        if (tank.litres > 0)
            pour(*object, tank.wine, tank.litres);
        winery.add(object);
    }
}

} // namespace

MapObjectPtr sampleSystemMap()
{
    auto map = crearObjeto(1, MapKind::System, "Orvenda Selvar");
    // `companyCode` makes the product 64 bits wide; the fourth code, 4'000'000'000, would not fit
    // in an int.
    for (int number = 0; const char* name : {"Bodegas del Valle", "Viñas Altas S.A.", "Los Cerros", ""})
        map->add(crearObjeto(++number * companyCode, MapKind::Company, name, {}, {1, 1, 50, 50}, 1));
    return map;
}

MapObjectPtr sampleCompanyMap()
{
    auto map = crearObjeto(companyCode, MapKind::Company, "Bodegas del Valle");
    // The first winery gets 1'000'000'000 + 10'000'000, which is `wineryCode`, the code that
    // `sampleWineryMap` uses.
    for (int number = 0;
         const char* name : {"Bodega Central", "Finca La Loma", "Planta de fraccionamiento Norte"})
        map->add(crearObjeto(companyCode + ++number * 10'000'000, MapKind::Winery, name));
    return map;
}

MapObjectPtr sampleWineryMap()
{
    auto map = crearObjeto(wineryCode, MapKind::Winery, "Bodega Central");
    map->add(crearObjeto(101, MapKind::Group, "Nave de tintos", {}, {4, 4, 308, 106}));
    map->add(crearObjeto(102, MapKind::Group, "Blancos y rosados", {}, {4, 120, 308, 106}));
    addTanks(*map);

    map->add(crearObjeto(103, MapKind::Label, "Sala de crianza", {}, {330, 4, 0, 0}));
    int top = 24;
    for (int number = 0; const auto& lengths :
                         std::vector<std::vector<int>>{{20, 19, 18, 17}, {20, 20, 20}, {20, 19, 18, 17}}) {
        auto leg = sampleLegMap(++number, lengths);
        leg->x = 330;
        leg->y = top;
        // A leg takes 31 plus 10 for each level, so the tops are 24, 95 and 156, and the last
        // leg's share ends at 227, above the stores at 238.
        top += 31 + 10 * int(lengths.size());
        map->add(leg);
    }

    map->add(crearObjeto(104, MapKind::Press, "Prensa 1", {}, {4, 252, 0, 0}));
    map->add(crearObjeto(105, MapKind::Press, "Prensa 2", {}, {84, 252, 0, 0}));
    for (int index = 0; index < 3; ++index) {
        auto vessel = container(20 + index, QString("V-%1").arg(index + 1), MapContainerType::Vessel,
                                {172 + index * 48, 252, 0, 0}, 500);
        // The first vessel gets 480 l of Chardonnay and the second 250 l of Malbec; the third
        // stays empty.
        if (index < 2)
            pour(*vessel, 1 - index, 480 - index * 230);
        map->add(vessel);
    }
    auto store = container(30, "ALM-1", MapContainerType::Store, {330, 238, 110, 70}, 9000);
    pour(*store, 0, 4200);
    pour(*store, 1, 2400);
    map->add(store);
    map->add(container(31, "ALM-2", MapContainerType::Store, {454, 238, 88, 70}, 0));
    return map;
}

std::shared_ptr<MapLeg> sampleLegMap(int number, const std::vector<int>& lengths)
{
    auto leg = crearPierna(wineryCode + number * 10'000, {}, lengths, wineryCode);
    int count = 0;
    for (int level = 1; level <= std::ssize(lengths); ++level) {
        for (int position = 1; position <= lengths[level - 1]; ++position) {
            // `count` is raised before the test can skip, so a free location still uses up its
            // number. With lengths 20, 19, 18 and 17 the top level has numbers 58 to 74, and 60
            // and 70 stay free.
            if (++count % 10 == 0 && level == std::ssize(lengths))
                continue;
            // The names leave room for 99 locations in a leg: number 101 of leg 1 would be B-201,
            // like the first barrel of leg 2.
            auto barrel = container(number * 10'000 + count, QString("B-%1").arg(number * 100 + count),
                                    MapContainerType::Vessel, {}, 225);
            const int wines[] = {0, 2, 4, 1};
            // Every thirteenth barrel stays empty, and a seventh one holds 110 l. The integer
            // division gives 0 in the first half of a level and 1 in the second, so leg 1 holds
            // Malbec and then Syrah, and leg 3 Tempranillo and then Chardonnay.
            if (count % 13 != 0)
                pour(*barrel, wines[(number - 1 + (position - 1) * 2 / lengths[level - 1]) % 4],
                     count % 7 == 0 ? 110 : 225);
            leg->put({level, position}, barrel);
        }
    }
    return leg;
}

} // namespace talmira
