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

    double openBareList() const
    {
        const Statement statement =
            from(PRODUCTO)
                .select({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.FamiCod1, PRODUCTO.SFamCod1,
                         PRODUCTO.IncETess, PRODUCTO.SpecNro, PRODUCTO.ElabElabs})
                .where(PRODUCTO.ElabTipo == "P" && PRODUCTO.ElabBaja != "S")
                .orderBy({PRODUCTO.ElabNro})
                .limit(Listing::limit + 1)
                .statement(database().dialect());
        const BareGrid grid = showBareGrid(statement, windowSize());
        EXPECT_EQ(grid.rows, Listing::limit);
        return grid.milliseconds;
    }
};

TEST_F(ProductList, Opens)
{
    // Qt's model converts only the rows in view and keeps its cursor open for as long as the view lives. A
    // list reads and converts all of its rows first: other statements run while it is open, and a server may
    // allow one open result a connection. Over ODBC converting 70,000 values costs more than the limit
    // leaves beside the statement itself.
    measure({.name = onSqlite() ? "list_sqlite" : "list_odbc",
             .limit = 1.2,
             .work = [&] { return openList(); },
             .floor = [&] { return openBareList(); },
             .outOfReach = onSqlite()
                               ? nullptr
                               : "every row is read and converted before the list is shown, for no result "
                                 "may stay open while other statements run"});
}

TEST_F(ProductList, Growth)
{
    const auto large = anotherDatabase("products", [] { addProducts(1'000'000); });
    const auto openLargeList = [&] {
        const UsingConnection other(*large);
        return openList("Numero de lineas excedio el limite de 10000");
    };
    measure(
        {.name = "list_growth", .limit = 1.3, .work = openLargeList, .floor = [&] { return openList(); }});
}

} // namespace

} // namespace talmira
