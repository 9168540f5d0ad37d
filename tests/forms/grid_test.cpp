#include "forms/corks.h"
#include "forms/transaction.h"

namespace talmira {

namespace {

void corksInAGrid()
{
    auto& grid = Screen::modeless<GridEditor>(ScreenInfo{.name = "TCorchos", .title = "Corchos"}, CORCHOS);
    grid.key("Código", CORCHOS.CorcNro).requiredOnInsert("Sin código");
    grid.column("Nombre", CORCHOS.CorcNom).required("Sin nombre");
    grid.run();
}

void corkWithBottles(int number)
{
    Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
    form.page("Datos");
    form.key("Número", CORCHOS.CorcNro);
    form.field("Nombre", CORCHOS.CorcNom).required("Sin nombre");
    form.page("Notas");
    form.field({}, CORCHOS.CorcObs).notes();
    form.page("Botellas");
    Grid& bottles = form.grid(BOTELLAS);
    bottles.numberRows(CORCHOS.CorcProx, Grid::Counter::HoldsNextNumber);
    bottles.key("#", BOTELLAS.BoteLin).readOnly();
    bottles.column("Botella", BOTELLAS.BoteNom);
    bottles.column("Otro", BOTELLAS.BoteAlt).lookUp(CORCHOS, "No existe Corcho.").prompt([](int& cork) {
        cork = 7;
    });
    bottles.column("Corcho", CORCHOS.CorcNom).readOnly();
    form.run(number);
}

using GridAlone = CorksTest;
using HeaderAndGrid = CorksTest;

} // namespace

TEST_F(GridAlone, ATypedKeyJumpsOrStartsARowButNeverRenames)
{
    auto screen = open(corksInAGrid);
    screen.keys("7\t");
    EXPECT_EQ(screen.currentRow(), 2);
    screen.keys("otro\t2\t");
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("nuevo\t");

    EXPECT_EQ(screen.column("Código"), QStringList({"1", "3", "7", "2", ""}));
    EXPECT_EQ(corks(), (Rows{{1, "NATURAL"}, {2, "nuevo"}, {3, "ÑANDÚ"}, {7, "otro"}}));
    screen.keys("5\ta medias");
    screen.press("Up");
    EXPECT_EQ(screen.row(4), QStringList({"", ""}));
    EXPECT_EQ(corks().size(), 4u);
}

TEST_F(GridAlone, ARowIsReadAgainAtItsFirstKeystrokeAndAFailedRuleHoldsTheCursor)
{
    auto screen = open(corksInAGrid);
    renameAtOtherStation(3, "AJENO");
    screen.clickCell(1, "Nombre");
    screen.press("Del");
    screen.clickCell(0, "Código");
    screen.expectMessage("Sin nombre");
    EXPECT_EQ(screen.currentRow(), 1);

    screen.keys("mío");
    screen.press("Down");
    EXPECT_EQ(corks().at(1), (Key{3, "mío"}));

    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.currentRow(), 1);
    EXPECT_EQ(corks().size(), 2u);
    screen.run(corksInAGrid);
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(HeaderAndGrid, TheHeaderIsWrittenOnEnteringAndAllIsCommittedOnComingBack)
{
    auto screen = open([] { corkWithBottles(4); });
    screen.click("Botellas");
    screen.expectMessage("Sin nombre");
    screen.keys("nuevo\tuna nota que no cabe entera\t");
    EXPECT_EQ(find(CORCHOS, {4}).value()[CORCHOS.CorcObs], "una nota que no cabe");

    screen.keys("Borgoña\t9\t");
    screen.expectMessage("No existe Corcho.");
    screen.press("F4");
    screen.keys("\ta medias");
    screen.press("Up");
    screen.press("Down");
    screen.keys("Rin\t1\t");
    EXPECT_EQ(screen.row(0), QStringList({"1", "Borgoña", "7", "AGLOMERADO"}));
    EXPECT_EQ(screen.column("#"), QStringList({"1", "2", ""}));
    EXPECT_EQ(corks().size(), 3u);

    screen.press("Esc");
    EXPECT_EQ(committed({CORCHOS.CorcProx}, CORCHOS.CorcNro == 4), (Rows{{3}}));
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), (Rows{{"Borgoña"}, {"Rin"}}));
    EXPECT_EQ(screen.focus(), "Número");
}

TEST_F(HeaderAndGrid, LineNumbersStayAboveTheStoredOnesAndQuittingCommits)
{
    given({BOTELLAS.CorcNro, BOTELLAS.BoteLin}, {{1, 8}});
    auto screen = open([] { corkWithBottles(1); });
    screen.press("Alt+C");
    screen.press("Down");
    screen.keys("última\t1\tx");
    screen.expectMessage("No se pueden ingresar más de 9 líneas.");

    screen.run([] { Screen::active()->dispatch(Actions::quit); });
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({BOTELLAS.BoteLin}), (Rows{{8}, {9}}));
}

} // namespace talmira
