/*
 * Times the opening of a cellar map of 5,000 barrels against a bare QGraphicsView that draws one
 * dot for each barrel. The test fills the database once, then measure() runs openMap and
 * openBareMap by turns. The two share m_size: openMap stores the size of the program's map and
 * openBareMap shows its view at that size, so the program's map has to open first.
 */
#include "bench/measure.h"
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "mapconsole/programs.h"
#include "support/map_user.h"
#include "support/screen_fixture.h"

#include <QGraphicsView>

namespace talmira {

namespace {

constexpr int legs = 25;
constexpr int levels = 5;
constexpr int positions = 40;
constexpr int barrels = legs * levels * positions;

/// A winery whose legs are full of barrels, all with wine. Its map has most of them in view.
void addBarrelHall()
{
    const qint64 winery = createWinery({1, 1, "Crianza", "CRI"});
    insert(PRODUCTO, {{PRODUCTO.ElabNro, "TANNAT"},
                      {PRODUCTO.ElabTipo, "P"},
                      {PRODUCTO.ElabElabs, "S"},
                      {PRODUCTO.ElabLotes, "S"},
                      {PRODUCTO.Cod_medida, 1},
                      {PRODUCTO.ElabColor, 0x301070}});
    int count = 0;
    for (int number = 0; number < legs; ++number) {
        // Three legs stand side by side: number 4 falls in column 1 of row 1, at x 174 and y 50.
        // The steps of 170 and 46 leave a gap around its 164 by 42.
        const qint64 leg = createLeg({winery, number + 1, std::vector(levels, positions),
                                      QRect(4 + number % 3 * 170, 4 + number / 3 * 46, 164, 42)});
        // Places 0 to 39 fill level 1, and place 199 is position 40 of level 5.
        for (int place = 0; place < levels * positions; ++place) {
            const qint64 barrel = createContainer(
                {.parent = mapcode::ofLocation(leg, 1 + place / positions, 1 + place % positions),
                 .type = ContainerType::Vessel,
                 .code = QString("B%1").arg(++count),
                 .capacity = 225,
                 .unit = 1});
            enterLot({barrel, "TANNAT", 2023, {225}, QDate(2023, 4, 20)});
        }
    }
    // The floor reads over a connection of its own, which would not find uncommitted barrels.
    commit();
}

class Map : public SeededTest {
protected:
    double openMap()
    {
        auto screen = open(dare3);
        MapUser map(screen);
        screen.menu({"Mapa", "Abrir el núcleo actual"});
        const double taken = millisecondsOf([&] { map.open("Crianza"); });
        // B5000 is the last barrel made, so a map that stopped short of it fails here.
        EXPECT_NO_THROW(map.named(QString("B%1").arg(barrels)));
        // Only the first opening finds the size still empty, so one picture is saved for all the
        // rounds.
        if (m_size.isEmpty())
            savePicture(screen, "bench-map");
        m_size = map.control().size();
        return taken;
    }

    double openBareMap() const
    {
        const Statement statement = from(OBJETOS)
                                        .select({OBJETOS.ObjCod, OBJETOS.objPadre})
                                        .where(OBJETOS.objTipo == "D")
                                        .statement(database().dialect());
        QGraphicsScene scene;
        // Declared after the scene, so that it goes first, and outside the timed work, so that its
        // end costs the floor nothing.
        std::optional<QGraphicsView> view;
        const double taken = bareMillisecondsOf([&] {
            for (QSqlQuery query = bareQuery(statement, true); query.next();) {
                const qint64 place = query.value(1).toLongLong();
                const auto [row, column] = std::div(mapcode::legNumber(place) - 1, 3);
                // Position 40 begins 320 into a leg's 340, and level 5 begins 40 into its 92, so
                // dots of 7 never overlap.
                scene.addEllipse(column * 340 + mapcode::position(place) * 8,
                                 row * 92 + mapcode::levelNumber(place) * 8, 7, 7, Qt::NoPen, Qt::darkRed);
            }
            showBare(view.emplace(&scene), m_size);
        });
        EXPECT_EQ(scene.items().size(), barrels);
        return taken;
    }

private:
    QSize m_size;
};

TEST_F(Map, Opens)
{
    addBarrelHall();
    measure({.name = "map_open",
             .limit = 2,
             .work = [&] { return openMap(); },
             .floor = [&] { return openBareMap(); },
             .rounds = 31});
}

} // namespace

} // namespace talmira
