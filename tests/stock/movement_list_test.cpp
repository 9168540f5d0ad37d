#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "products/programs.h"
#include "stock/programs.h"
#include "support/screen_fixture.h"

#include <QTableView>

namespace talmira {

class MovementList : public ScreenTest {
protected:
    MovementList()
    {
        given({MEDIDA.Cod_medida, MEDIDA.MediSimb}, {{1, "L"}});
        reloadUnits();
        // The fixture's clock stands at 15/03/2024.
        given({STOCK.stkmNro, STOCK.stkmFech, STOCK.stkmTipo, STOCK.stkmProd, STOCK.stkmRef, STOCK.stkmDepo,
               STOCK.stkmCant, STOCK.stkmMed, STOCK.stkmLote},
              {{9, QDate(2024, 3, 15), "VEN", "TAN", "remito 4", 0, 1250.0_d, 1, 0},
               {3, QDate(2024, 3, 15), "ENT", "", "", 77, 12.5_d, 7, 5},
               {5, QDate(2024, 3, 14), "ENT", "MER", "", 78, 1.0_d, 1, 6}});
    }
};

TEST_F(MovementList, ListsOneDateInNumberOrderAsStored)
{
    auto screen = open(wstock);
    EXPECT_EQ(screen.column("Número"), QStringList({"3", "9"}));
    EXPECT_EQ(screen.row(0), QStringList({"3", "ENT", "", "", "77", "12,50", "N/E", "5"}));
    EXPECT_EQ(screen.row(1), QStringList({"9", "VEN", "TAN", "REMITO 4", "0", "1250,00", "L", "0"}));

    screen.enter("Fecha =", "14/03/2024");
    EXPECT_EQ(screen.column("Número"), QStringList({"5"}));

    screen.enter("Fecha =", "01/01/2024");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    screen.menu({"Acciones", "ver lote"});
    screen.expectMessage("Debe seleccionar un movimiento.");
    screen.enter("Fecha =", "15/03/2024");
    EXPECT_EQ(screen.status(), "");
}

TEST_F(MovementList, WhatAViewerLeavesIsShownInTheRowOnly)
{
    auto screen = open(wstock);
    // The container viewer and the lot viewer show their object; the exploration is not installed.
    screen.menu({"Acciones", "ver depósito"});
    EXPECT_NE(screen.title(), "Movimientos de stock");
    screen.press("Esc");
    screen.menu({"Acciones", "ver lote"});
    EXPECT_NE(screen.title(), "Movimientos de stock");
    screen.press("Esc");
    screen.menu({"Acciones", "explorar"});
    screen.expectMessage("El programa pexplorarlote no está instalado.");
    screen.menu({"Acciones", "ver producto"}); // a blank code opens nothing
    EXPECT_EQ(screen.column("Número"), QStringList({"3", "9"}));
    EXPECT_EQ(from(STOCK).where(STOCK.stkmNro == 3).value(STOCK.stkmDepo), 77);
}

// Coming back from a row's program leaves the list as it was, the cursor on the movement it was on, whatever
// another station stored meanwhile.
TEST_F(MovementList, ARowsProgramLeavesTheListAsItWas)
{
    auto screen = open(wstock);
    screen.clickCell(1, "Número");
    atOtherStation([] {
        insert(STOCK, {{STOCK.stkmNro, 4}, {STOCK.stkmFech, QDate(2024, 3, 15)}, {STOCK.stkmTipo, "ENT"}});
        commit();
    });
    screen.menu({"Acciones", "explorar"});
    screen.expectMessage("El programa pexplorarlote no está instalado.");
    EXPECT_EQ(screen.column("Número"), QStringList({"3", "9"}));
    EXPECT_EQ(screen.currentRow(), 1);
}

TEST_F(MovementList, ShowsAPageAtATimeAndTheRestWhenTheWholeListIsWanted)
{
    std::vector<std::vector<Value>> many;
    for (int number = 100; number < 250; ++number)
        many.push_back({number, QDate(2024, 3, 15), "ENT", "", 1, 1.0_d, 1});
    given({STOCK.stkmNro, STOCK.stkmFech, STOCK.stkmTipo, STOCK.stkmProd, STOCK.stkmDepo, STOCK.stkmCant,
           STOCK.stkmMed},
          many);
    auto screen = open(wstock);
    const int firstPage = int(screen.column("Número").size());
    EXPECT_LT(firstPage, 152);
    EXPECT_EQ(screen.column("Número").first(), "3");

    // Moving down past the page shows the next rows, in the same order.
    for (int row = 1; row <= firstPage; ++row)
        screen.press("Down");
    EXPECT_EQ(screen.currentRow(), firstPage);
    EXPECT_EQ(screen.row(firstPage).first(), QString::number(100 + firstPage - 2));
    EXPECT_EQ(screen.row(firstPage).at(6), "L");

    screen.press("Ctrl+End");
    EXPECT_EQ(screen.column("Número").size(), 152);
    EXPECT_EQ(screen.currentRow(), 151);
    // and the grid shows it, though its rows came with the same key
    const auto* grid = screen.window().findChild<QTableView*>();
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(151, 0)).center()));
    EXPECT_EQ(screen.row(151).first(), "249");

    // A reload starts from a page again; sorting needs every row.
    screen.press("F5");
    EXPECT_LT(screen.column("Número").size(), 152);
    screen.clickHeader("Número");
    screen.clickHeader("Número");
    EXPECT_EQ(screen.column("Número").size(), 152);
    EXPECT_EQ(screen.column("Número").first(), "249");
}

} // namespace talmira
