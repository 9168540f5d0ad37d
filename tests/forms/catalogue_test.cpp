/*
 * Runs the cork catalogue's picker and the editor behind it while a second station adds corks to
 * the same table, and checks the number that each new cork gets and the row where the cursor ends.
 * A new cork shows no number while it is typed, as the number is drawn when the row is written.
 */
#include "forms/catalogue.h"
#include "forms/corks.h"

namespace talmira {

namespace {

class Catalogues : public CorksTest {
protected:
    ~Catalogues() override
    {
        // A test may leave behind a wait that refers to its own local variables. This one gives up
        // at once and refers to nothing.
        Connection::setLockWait([] { return false; });
    }

    ScreenDriver pick()
    {
        return open([this] {
            pickFromCatalogue({.name = "WSelCorcho", .title = "Seleccionar Corcho"}, CORCHOS.CorcNro,
                              CORCHOS.CorcNom, chosen,
                              CatalogueEditor{.info = {.name = "TCorchos", .title = "Corcho"},
                                              .usedBy = {{BOTELLAS.CorcNro, "Botella"}},
                                              .afterConflict = AfterConflict::keepTypedReadAgain()});
        });
    }

    int chosen = 0;
};

} // namespace

TEST_F(Catalogues, StationsAddingAtOnceEachGetANumberOfTheirOwn)
{
    auto screen = pick();
    const auto add = [&](const QString& name) {
        screen.click("Ingresar Datos");
        EXPECT_EQ(screen.text("Número"), "");
        screen.type("Nombre", name);
    };

    // The other station stores first the number that this one would have shown.
    add("SINTÉTICO");
    atOtherStation([] {
        insert(CORCHOS, {{CORCHOS.CorcNro, 8}, {CORCHOS.CorcNom, "COLMATADO"}});
        commit();
    });
    screen.press("Alt+C");
    EXPECT_EQ(screen.title(), "Seleccionar Corcho");
    // 7 was the highest at first and the other station has just stored 8, so this cork becomes 9.
    EXPECT_EQ(screen.row(screen.currentRow()).first(), "9");

    // Or holds it uncommitted as this one writes: this one waits, then takes the next.
    add("TÉCNICO");
    atOtherStation([] { insert(CORCHOS, {{CORCHOS.CorcNro, 10}, {CORCHOS.CorcNom, "MICRO"}}); });
    // Commits the other station's 10 from inside the wait, which ends the lock. Returning true has
    // the write go on, and it then draws 11.
    Connection::setLockWait([&] {
        atOtherStation(commit);
        return true;
    });
    screen.press("Alt+C");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(chosen, 11);
    EXPECT_EQ(corks(), (Rows{{1, "NATURAL"},
                             {3, "ÑANDÚ"},
                             {7, "AGLOMERADO"},
                             {8, "COLMATADO"},
                             {9, "SINTÉTICO"},
                             {10, "MICRO"},
                             {11, "TÉCNICO"}}));
}

TEST_F(Catalogues, ARenamedRowKeepsItsNumberAndAFullCatalogueSaysSo)
{
    auto screen = pick();
    screen.click("Modificar");
    EXPECT_EQ(screen.text("Número"), "1");
    screen.type("Nombre", "NATURAL COLMATADO");
    screen.press("Alt+C");
    EXPECT_EQ(screen.row(screen.currentRow()).first(), "1");

    // Back from the editor the cursor stays on the cork changed, though another station stored one above it
    // meanwhile.
    screen.clickCell(1, "Número");
    screen.click("Modificar");
    EXPECT_EQ(screen.text("Número"), "3");
    atOtherStation([] {
        insert(CORCHOS, {{CORCHOS.CorcNro, 2}, {CORCHOS.CorcNom, "COLMATADO"}});
        commit();
    });
    screen.press("Esc");
    EXPECT_EQ(screen.row(screen.currentRow()).first(), "3");

    // Numbers are drawn above the highest stored, so 999 leaves none to give, although gaps such
    // as 4 are free.
    given({CORCHOS.CorcNro, CORCHOS.CorcNom}, {{999, "ÚLTIMO"}});
    screen.click("Ingresar Datos");
    screen.type("Nombre", "OTRO");
    screen.press("Alt+C");
    screen.expectMessage("No quedan números libres.");
    screen.press("Esc");
    EXPECT_EQ(
        corks(),
        (Rows{{1, "NATURAL COLMATADO"}, {2, "COLMATADO"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}, {999, "ÚLTIMO"}}));
}

} // namespace talmira
