/*
 * Drives the programs for units, types and products as a user would, with keys and clicks, and
 * checks the messages shown, the rows on screen and what was committed to the tables. Typed
 * strings follow the order of a form's fields, with a tab to leave each one, so a change in that
 * order changes what the tests enter. A program is left with Esc before the same screen runs
 * another, and a refusal leaves the form open for the keys that come next.
 */
#include "database/tables/products.h"
#include "forms/action.h"
#include "products/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

using NewProducts = SeededTest;
using SampleProducts = SampleWineryTest;

// The last tab moves on to an empty subtype row, and confirming from there must store the type and
// one subtype, not a blank second one. Codes typed in small letters are stored in capitals;
// descriptions stay as typed.
TEST_F(NewProducts, ConfirmingFromTheBlankSubtypeRowSavesTheType)
{
    QString type;
    auto screen = open([&] { tfamilias(type); });
    screen.keys("vi\tVinos\tti\tTintos\t");
    screen.press("Alt+C");
    EXPECT_EQ(committed({FAMILIAS.FamiCod, FAMILIAS.FamiDes}), (Rows{{"VI", "Vinos"}}));
    EXPECT_EQ(committed({SUBFAM.FamiCod, SUBFAM.SFamCod, SUBFAM.SFamDes}), (Rows{{"VI", "TI", "Tintos"}}));
}

TEST_F(NewProducts, AUnitATypeAndAWineAreAddedAndUsableAtOnce)
{
    auto screen = open(tmedidas);
    screen.clickCell(1, "Código");
    screen.click(Actions::erase);
    screen.expectMessage("Las unidades 0 a 3 no se pueden eliminar.");
    // Unit 4 is given base 1 and factor 100. Its symbol is read back straight after the form
    // closes, to show that the new unit needs no restart.
    screen.keys("4\tHectolitros\thl\t1\t100\ts");
    screen.press("Alt+C");
    screen.press("Esc");
    QString symbol;
    pgetsimbolo(4, symbol);
    EXPECT_EQ(symbol, "hl");

    screen.run([] { wproductos(u'P'); });
    screen.press("F6");
    screen.press("Alt+C");
    screen.expectMessage("Debe indicar un código.");
    screen.keys("tannat\tTannat\t");
    // The type is added from inside the unfinished wine. On return the form still holds its code
    // and description, and Enter takes the new type before the unknown subtype xx is tried.
    screen.press("F4");
    screen.press("F6");
    screen.keys("vi\tVinos\tti\tTintos\t");
    screen.click(Actions::leave);
    screen.keys("\n\txx\t");
    screen.expectMessage("No existe Subtipo.");
    screen.keys("ti");
    screen.choose("Se mide en", "Hectolitros");
    screen.press("Alt+C");
    screen.press("Esc");

    EXPECT_EQ(screen.row(0), QStringList({"", "TANNAT", "Tannat", "VI", "TI", "N"}));
    EXPECT_EQ(screen.status(), "");
    // The first row was there before the test. The new one has P, the kind that wproductos was
    // called with, and unit 4 from the choice of Hectolitros.
    EXPECT_EQ(committed({PRODUCTO.ElabTipo, PRODUCTO.Cod_medida}), (Rows{{"", 0}, {"P", 4}}));
}

// A unit's base must be a unit that is its own base, its factor above zero, and 1 where it is its own base;
// a type needs its description.
TEST_F(NewProducts, TheUnitsAndTheTypesRefuseWhatTheyCannotStore)
{
    // Each string stops after the field that is refused, so the check must come on leaving it and
    // not on confirming. A base of 0 with factor 100 is answered as a unit that is its own base,
    // whose factor can only be 1.
    const struct {
        QString typed, refusal;
    } units[] = {
        {"4\tHectolitros\thl\t9\t", "La unidad base debe ser una unidad que sea su propia base."},
        {"4\tHectolitros\thl\t1\t0\t", "El factor debe ser mayor que cero."},
        {"4\tHectolitros\thl\t0\t100\t", "El factor de una unidad base es 1."},
    };
    for (const auto& [typed, refusal] : units) {
        auto screen = open(tmedidas);
        // Rows count from 0, so this is the last one, where a new unit is typed.
        screen.clickCell(screen.column("Código").size() - 1, "Código");
        screen.keys(typed);
        screen.expectMessage(refusal);
    }
    EXPECT_EQ(committed({MEDIDA.Cod_medida}, MEDIDA.Cod_medida == 4), Rows{});

    QString type;
    auto screen = open([&] { tfamilias(type); });
    screen.keys("vi\t");
    screen.press("Alt+C");
    screen.expectMessage("Debe indicar una descripción.");
    EXPECT_EQ(committed({FAMILIAS.FamiCod}), Rows{});
}

TEST_F(SampleProducts, ThePickerNarrowsByEveryFilter)
{
    // Letters match in either case. From r onwards leaves ROSADO and TANNAT but not MERLOT, and a
    // search that finds nothing shows one blank row, hence the empty string in the last case.
    const struct {
        QString filter, typed;
        QStringList found;
    } cases[] = {
        {"Código >=", "r", {"ROSADO", "TANNAT"}},         {"Desc. ::", "Me", {"MERLOT", "METABISUL"}},
        {"Tipo", "en", {"BENTONITA", "METABISUL"}},       {"Subtipo", "ro", {"ROSADO"}},
        {"Súper", "Insumos", {"BENTONITA", "METABISUL"}}, {"ElabBaja", "Inactivos", {""}}};
    for (const auto& [filter, typed, found] : cases) {
        QString code;
        auto screen = open([&] { wselprod(code); });
        // The length decides how a filter is filled: up to two characters are typed, anything
        // longer is chosen from a list. A new case with longer typed text would need another way
        // to tell them apart.
        typed.size() > 2 ? screen.choose(filter, typed) : screen.type(filter, typed);
        screen.press("F5");
        EXPECT_EQ(screen.column("Código"), found) << filter;
    }
}

// A code typed in the products' form that belongs to a material, or the other way round, is refused.
TEST_F(SampleProducts, AProductsFormRefusesAMaterialsCodeAndTheOtherWayRound)
{
    for (const auto& [kind, code, refusal] :
         {std::tuple{u'P', "bentonita", "Ese código es de una materia auxiliar."},
          std::tuple{u'M', "tannat", "Ese código es de un producto."}}) {
        auto screen = open([kind] { wproductos(kind); });
        screen.press("F6");
        screen.keys(QString(code) + "\t");
        screen.expectMessage(refusal);
    }
}

TEST_F(SampleProducts, TheListsLettersAndButtonsDifferWithoutASpecification)
{
    auto screen = open([] { wproductos(u'M'); });
    screen.press("F3");
    screen.expectMessage("El programa rcostoprod no está instalado.");
    screen.keys("e\n");
    screen.menu({"Acciones", "etapas"});
    screen.expectMessage("El producto no tiene especificación asignada");
    screen.keys("x\n");
    screen.expectMessage("El producto seleccionado no abre por elaboraciones");

    screen.press("F6");
    screen.keys("tannat\t");
    screen.expectMessage("Ese código es de un producto.");
    // One Esc leaves the entry opened with F6, the other the list, so that the next program can
    // run.
    screen.press("Esc");
    screen.press("Esc");

    screen.run([] { wproductos(u'P'); });
    // No row is picked, so the button acts on the one where the list opens, ALBARIÑO. Unlike the
    // material refused above, it goes on to ask for the year; Enter leaves that question open and
    // F10 accepts it.
    screen.click("explorar");
    screen.keys("2023\n");
    EXPECT_EQ(screen.title(), "Pregunta añada");
    screen.press("F10");
    EXPECT_EQ(screen.title(), "Elaboración ALBARIÑO 2023");
}

} // namespace talmira
