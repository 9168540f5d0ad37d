/*
 * Drives the winery and product selection screens and checks the integer each leaves in the
 * caller's variable. That integer stands for the whole selection: cumpleBodega and cumpleProducto
 * take it with a record's codes and tell whether the record passes. The second test covers what
 * the screens refuse to accept.
 */
#include "stock/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

using StockFilters = ScreenTest;

TEST_F(StockFilters, TheSelectionsStartFromTheFilterGivenAndLeavingKeepsIt)
{
    int wineries = 0;
    auto screen = open([&] { wfiltrobodega(wineries); });
    screen.type("Desde", "3");
    screen.type("Hasta", "2");
    screen.press("Alt+C");
    screen.expectMessage("Revise el rango de bodegas");
    // Only the upper end is retyped, so the 3 in Desde has to survive the refusal.
    screen.type("Hasta", "5");
    screen.press("Alt+C");
    ASSERT_GT(wineries, 0);
    // Both ends of 3 to 5 belong to the range, so 2 and 6 fail; 6 passes with filter 0, which
    // restricts nothing.
    EXPECT_EQ(std::vector<bool>({cumpleBodega(2, wineries), cumpleBodega(3, wineries),
                                 cumpleBodega(5, wineries), cumpleBodega(6, wineries), cumpleBodega(6, 0)}),
              std::vector<bool>({false, true, true, false, true}));

    const int kept = wineries;
    screen.run([&] { wfiltrobodega(wineries); });
    EXPECT_EQ(screen.text("Desde"), "3");
    screen.press("Esc");
    EXPECT_EQ(wineries, kept);

    int products = 0;
    screen.run([&] { wfiltroproducto(products); });
    screen.choose("Según", "Tipo");
    screen.choose("Seleccionar por", "Lista");
    // Lower case and the space after the comma must not matter: the entries have to match VI and
    // ES.
    screen.type("Valores", "vi, es");
    screen.press("Alt+C");
    EXPECT_TRUE(cumpleProducto("TAN", "VI", "TI", "N", products));
    EXPECT_TRUE(cumpleProducto("CAVA", "ES", "", "N", products));
    EXPECT_FALSE(cumpleProducto("MOSTO", "MO", "", "N", products));
    EXPECT_TRUE(cumpleProducto("MOSTO", "MO", "", "N", 0));
}

// Each selection refuses a range that ends before it starts and a list with nothing in it, in its words.
TEST_F(StockFilters, ASelectionRefusesAReversedRangeAndAnEmptyList)
{
    int filter = 0;
    const struct {
        std::function<void()> program;
        QString kind, fromField, from, to, refusal;
    } cases[] = {
        {[&] { wfiltrobodega(filter); }, "Lista", "", "", "", "Indique al menos una bodega."},
        {[&] { wfiltroproducto(filter); }, "Lista", "", "", "", "Indique al menos un valor."},
        {[&] { wfiltroproducto(filter); }, "", "Desde", "TINTO", "BLANCO", "Revise el rango de productos"},
    };
    // An empty kind or fromField skips that step; TINTO sorts after BLANCO, which makes the last
    // range reversed.
    for (const auto& [program, kind, fromField, from, to, refusal] : cases) {
        auto screen = open(program);
        if (!kind.isEmpty())
            screen.choose("Seleccionar por", kind);
        if (!fromField.isEmpty()) {
            screen.type(fromField, from);
            screen.type("Hasta", to);
        }
        screen.press("Alt+C");
        screen.expectMessage(refusal);
        EXPECT_TRUE(screen.isOpen()) << refusal.toStdString();
    }
}

} // namespace talmira
