#include "bench/opening.h"
#include "database/tables/products.h"
#include "forms/rules/listing.h"
#include "products/programs.h"
#include "support/screen_fixture.h"

#include <QTableView>

namespace talmira {

namespace {

class ProductList : public OpeningBench<SeededTest> {
protected:
    ProductList() { addProducts(Listing::limit); }

    static void addProducts(int count)
    {
        insertSeries(
            count,
            "INSERT INTO PRODUCTO (ElabNro, ElabNom, FamiCod1, SFamCod1, ElabTipo, ElabBaja, IncETess, "
            "ElabElabs) SELECT 'P' || (10000000 + n), 'VINO TINTO RESERVA ' || n, 'VI', 'TI', 'P', "
            "'N', 'N', 'S' FROM series");
    }

    double openList(const QString& warning = {})
    {
        return timeOpening([] { wproductos(u'P'); },
                           [&](ScreenDriver& screen) {
                               if (!warning.isEmpty())
                                   screen.expectMessage(warning);
                               EXPECT_EQ(screen.window().findChild<QTableView*>()->model()->rowCount(),
                                         Listing::limit);
                           });
    }

    Statement listStatement() const
    {
        return from(PRODUCTO)
            .select({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.FamiCod1, PRODUCTO.SFamCod1,
                     PRODUCTO.IncETess, PRODUCTO.SpecNro, PRODUCTO.ElabElabs})
            .where(PRODUCTO.ElabTipo == "P" && PRODUCTO.ElabBaja != "S")
            .orderBy({PRODUCTO.ElabNro})
            .limit(Listing::limit + 1)
            .statement(database().dialect());
    }

    double openWholeBareList() const
    {
        const BareGrid grid = showWholeBareGrid(listStatement(), windowSize());
        EXPECT_EQ(grid.rows, Listing::limit);
        return grid.milliseconds;
    }

    double openBareList() const
    {
        const BareGrid grid = showBareGrid(listStatement(), windowSize());
        EXPECT_EQ(grid.rows, Listing::limit);
        return grid.milliseconds;
    }
};

TEST_F(ProductList, Opens)
{
    // Qt's model reads only the rows in view and keeps its cursor open for as long as the view lives. A list
    // loads and counts every row of its one statement, and closes the result before it shows: other
    // statements run while it is open, and a server may allow one open result a connection. A row's values
    // are made only when it is drawn, but over ODBC the driver's own work of handing 70,000 values over costs
    // more than the limit leaves beside the statement; the second floor pays that too and nothing else.
    measure({.name = onSqlite() ? "list_sqlite" : "list_odbc",
             .limit = 1.2,
             .work = [&] { return openList(); },
             .floor = [&] { return openBareList(); },
             .outOfReach = onSqlite() ? nullptr
                                      : "every row is loaded, counted and taken out of the driver before the "
                                        "list shows, for no result may stay open while the screen runs",
             .floorUnderRule = onSqlite() ? Trial() : [&] { return openWholeBareList(); }});
}

TEST_F(ProductList, Growth)
{
    const auto large = anotherDatabase("products", [] { addProducts(1'000'000); });
    const auto openLargeList = [&] {
        const UsingConnection other(*large);
        return openList(); // the limit is told only at the end of the list
    };
    measure(
        {.name = "list_growth", .limit = 1.3, .work = openLargeList, .floor = [&] { return openList(); }});
}

} // namespace

} // namespace talmira
