#include "bench/measure.h"
#include "database/tables/products.h"
#include "forms/rules/listing.h"
#include "products/programs.h"
#include "support/screen_fixture.h"

#include <QSqlQueryModel>
#include <QTableView>

namespace talmira {

namespace {

class ProductList : public SeededTest {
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
        std::optional<ScreenDriver> screen;
        const double taken = millisecondsOf([&] { screen.emplace([] { wproductos(u'P'); }); });
        if (!warning.isEmpty())
            screen->expectMessage(warning);
        EXPECT_EQ(screen->window().findChild<QTableView*>()->model()->rowCount(), Listing::limit);
        m_size = screen->window().size();
        return taken;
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
        QSqlQueryModel model;
        std::optional<QTableView> view;
        const double taken = bareMillisecondsOf([&] {
            model.setQuery(bareQuery(statement, false));
            while (model.canFetchMore())
                model.fetchMore();
            view.emplace().setModel(&model);
            showBare(*view, m_size);
        });
        EXPECT_EQ(model.rowCount(), Listing::limit);
        return taken;
    }

private:
    QSize m_size;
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
