/*
 * Runs the stock catalogue screens over rows stored beforehand. The selection screens write the
 * accepted row into the caller's variables, so the tests read the outcome there; the reasons grid
 * writes to its table, so its outcome is read from committed rows.
 */
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "stock/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

using StockCatalogues = ScreenTest;

TEST_F(StockCatalogues, OnlyAWineryThatNamesItselfIsACr)
{
    // Winery 2 has 1 in bodeCTM, not its own number, so the CR list shows just 1 and 3.
    given({BODEGAS.bodeNro, BODEGAS.bodeNom, BODEGAS.bodeCTM},
          {{1, "CENTRAL", 1}, {2, "ANEXO", 1}, {3, "NORTE", 3}});
    int winery = 77;
    // The two programs run in turn: Esc ends the first with winery still 77, and the second then
    // opens.
    auto screen = open([&] {
        wselctm(winery);
        wselbodega(winery);
    });
    EXPECT_EQ(screen.column("CR"), QStringList({"1", "3"}));
    screen.press("Esc");
    EXPECT_EQ(winery, 77);

    screen.enter("Bodega >=", "2");
    EXPECT_EQ(screen.column("Nombre"), QStringList({"ANEXO", "NORTE"}));
    screen.press("Alt+C");
    EXPECT_EQ(winery, 2);
}

TEST_F(StockCatalogues, AnElaborationIsListedOncePerLotOfTheCompanyFromThisYearOn)
{
    given({PRODUCTO.ElabNro, PRODUCTO.ElabNom}, {{"TAN", "Tannat"}, {"MER", "Merlot"}});
    // Company 2 from 2024 on leaves lots 2 and 3, hence TAN twice; lot 1 is from 2023, lot 4
    // belongs to company 1 and NADA has no product row.
    given({LOTES.LoteNro, LOTES.EmprNro, LOTES.ElabFch, LOTES.ElabNro}, {{1, 2, 2023, "MER"},
                                                                         {2, 2, 2024, "TAN"},
                                                                         {3, 2, 2024, "TAN"},
                                                                         {4, 1, 2024, "MER"},
                                                                         {5, 2, 2024, "NADA"}});
    int vintage = 0;
    QString product = "TAN";
    auto screen = open([&] { wselelab(2, vintage, product); });
    EXPECT_EQ(screen.column("Código de producto"), QStringList({"TAN", "TAN"}));

    screen.enter("Fecha  >=", "2020");
    screen.press("Alt+C");
    EXPECT_EQ(vintage, 2023);
    EXPECT_EQ(product, "MER");
}

TEST_F(StockCatalogues, ReasonsAreChangedOneAfterAnotherAndAdded)
{
    given({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Venta"}, {2, "Uso"}});
    auto screen = open(trazres);
    screen.keys("\tExportación\t");
    screen.clickCell(1, "Descripción");
    screen.keys("Crianza\t");
    // Index 2 is the blank row below the two stored reasons; code 0 is refused there, and 9 cannot
    // be left without a description.
    screen.clickCell(2, "Código");
    screen.keys("0\t");
    screen.expectMessage("Campo Razón de la Reserva fuera del rango");
    screen.keys("9\t\t");
    screen.expectMessage("No se permite dejar la Descripción vacía");
    screen.keys("Cata\t");

    EXPECT_EQ(screen.column("Abreviada"), QStringList({"EXPOR", "CRIAN", "CATA", ""}));
    EXPECT_EQ(committed({RAZRES.ResDes}), (Rows{{"Exportación"}, {"Crianza"}, {"Cata"}}));
}

TEST_F(StockCatalogues, AReasonInUseStays)
{
    given({RAZRES.ResNro}, {{1}, {2}});
    given({PREFEREN.PrfResNro}, {{1}});
    // Reason 1 is used in both tables and the preferences are reported; reason 2 is used by a lot
    // alone.
    given({LOTRES.LoteNro, LOTRES.ResNro}, {{1, 1}, {2, 2}});
    auto screen = open(trazres);
    screen.click("Elimina la información seleccionada");
    screen.expectMessage("Eliminacion invalida, hay informacion en Preferencias de Orvenda ");
    screen.press("Down");
    screen.click("Elimina la información seleccionada");
    screen.expectMessage("Eliminacion invalida, hay informacion en Reserva de lote ");
}

} // namespace talmira
