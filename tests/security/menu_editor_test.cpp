#include "database/connection.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "forms/action.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "support/link_faults.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

class MenuEditor : public SeededTest {
protected:
    static ScreenDriver edit(int menu)
    {
        return open([menu] {
            int code = menu;
            tmenus3(code);
        });
    }

    std::vector<std::vector<Value>> optionsOf(int menu)
    {
        return committed({OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom, OPCION.MenuOptMod,
                          OPCION.MenuOptKey, OPCION.MenuOptHlp},
                         OPCION.MenuCod == menu);
    }
};

} // namespace

TEST_F(MenuEditor, ANewMenuGetsItsOptionsEachGrantedToTheAdministratorAndCommittedAsItIsWritten)
{
    auto screen = edit(500);
    EXPECT_EQ(screen.text("Código"), "500");
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("Menú de prueba");
    screen.press("Alt+C");
    // A submenu of type M takes no shortcut: the cursor passes its two cells by.
    screen.keys("1\tM501\tSubmenú\t");
    EXPECT_EQ(screen.focus(), "Detalle");
    screen.keys("Abre el submenú\t");
    screen.keys("2\ttplantilla\tPlantillas\t");
    EXPECT_EQ(screen.focus(), "Modificador");
    screen.choose("MenuOptMod", "CTRL");
    screen.keys("\tP\tDefinición de plantillas\t");

    EXPECT_EQ(committed({DAXMEN.MenuCod, DAXMEN.MenuNom}, DAXMEN.MenuCod == 500),
              (Rows{{500, "Menú de prueba"}}));
    EXPECT_EQ(optionsOf(500), (Rows{{1, "M501", "Submenú", 0, "", "Abre el submenú"},
                                    {2, "tplantilla", "Plantillas", 1, "P", "Definición de plantillas"}}));
    EXPECT_EQ(committed({RIGHTS.MenuOpt, RIGHTS.UsuaCod}, RIGHTS.MenuCod == 500), (Rows{{1, 1}, {2, 1}}));
}

// A new option's row is written and committed as it is left. Whether the link drops the commit, loses its
// reply or goes silent as the row is written, one box at most says truly what became of the work: the menu
// and its option stay as typed, the menu still new, and the next steps write them again, with the grant.
TEST_F(MenuEditor, ANewOptionThatTheLinkTakesStaysAndTheNextStepsStoreIt)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    const struct {
        LinkFault fault;
        QStringList shown; ///< The options' names after the box: the row written, or still being typed.
        QStringList then;  ///< What stores it, once the link is back.
    } cases[] = {
        {commitDropped, {"Submenú", ""}, {"Esc"}},
        {commitsReplyLost, {}, {}},
        {linkSilent, {"Submenú"}, {"Tab", "Esc"}},
    };
    int menu = 510;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fault.name);
        ProxiedStation station(settings());
        const auto stored = [&] {
            return QList<Rows>({committed({DAXMEN.MenuNom}, DAXMEN.MenuCod == menu), optionsOf(menu),
                                committed({RIGHTS.MenuOpt, RIGHTS.UsuaCod}, RIGHTS.MenuCod == menu)});
        };
        const QList<Rows> typed = {
            {{"Menú de prueba"}}, {{1, "M501", "Submenú", 0, "", "Abre el submenú"}}, {{1, 1}}};

        auto screen = edit(++menu);
        screen.keys("Menú de prueba");
        screen.press("Alt+C");
        screen.keys("1\tM501\tSubmenú\t");
        each.fault.arm(station.proxy);
        screen.keys("Abre el submenú\t"); // the new row is written and committed as it is left
        if (each.fault.storesTheCommit) {
            EXPECT_EQ(screen.message(), "");
            EXPECT_EQ(stored(), typed);
            continue;
        }
        expectToldOnce(screen, each.fault, station.proxy);
        ASSERT_TRUE(screen.isOpen());
        EXPECT_EQ(screen.text("Descripción"), "Menú de prueba");
        EXPECT_EQ(screen.column(" Nombre "), each.shown);
        EXPECT_EQ(stored(), QList<Rows>({{}, {}, {}}));

        for (const QString& key : each.then) {
            screen.press(key);
            EXPECT_EQ(screen.message(), "");
        }
        EXPECT_EQ(QStringList({screen.text("Descripción"), screen.mode()}),
                  QStringList({"Menú de prueba", "Modificar"}));
        EXPECT_EQ(stored(), typed);
    }
}

// A code whose options are stored without their menu row opens on those options, to make the row.
TEST_F(MenuEditor, OptionsWithoutTheirMenuRowShowAtOnceAndTheFirstMoveMakesTheRow)
{
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom},
          {{600, 1, "tplantilla", "Plantillas"}, {600, 2, "wviticu", "Viñedos"}});
    auto screen = edit(600);
    EXPECT_EQ(screen.mode(), "Insertar");
    EXPECT_EQ(screen.text("Descripción"), "");
    EXPECT_EQ(screen.column("Nombre").mid(0, 2), QStringList({"Plantillas", "Viñedos"}));
    screen.press("Tab");
    EXPECT_EQ(screen.column("Nombre").mid(0, 2), QStringList({"Plantillas", "Viñedos"}));
    screen.press("Esc");
    EXPECT_EQ(committed({DAXMEN.MenuCod, DAXMEN.MenuNom}, DAXMEN.MenuCod == 600), (Rows{{600, ""}}));
}

TEST_F(MenuEditor, AnOptionThatSomeoneHoldsAndAMenuWithOptionsAreNotDeleted)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{500, "Prueba"}});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom},
          {{500, 1, "tplantilla", "Plantillas"}});
    given({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod}, {{500, 1, 1}});
    auto screen = edit(500);
    EXPECT_EQ(screen.mode(), "Modificar");
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Opciones ");

    screen.press("Alt+C");
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Permisos ");
    EXPECT_EQ(optionsOf(500).size(), 1U);
}

TEST_F(MenuEditor, TheMovesReadItsOneMenuAgainAndShowWhatAnotherStationStored)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{500, "Prueba"}});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom},
          {{500, 1, "tplantilla", "Plantillas"}});
    commit();
    auto screen = edit(500);
    const auto elsewhere = [this](const QString& name) {
        atOtherStation([&] {
            update(DAXMEN, {{DAXMEN.MenuNom, name}}, DAXMEN.MenuCod == 500);
            commit();
        });
    };
    const auto shown = [&screen] {
        return QStringList({screen.text("Descripción"), screen.mode()}) + screen.column("Nombre");
    };
    elsewhere("Renombrado");
    atOtherStation([] {
        insert(OPCION, {{OPCION.MenuCod, 500}, {OPCION.MenuOpt, 2}, {OPCION.MenuOptNom, QString("Viñedos")}});
        commit();
    });
    // Before any move has read the menu, "Anterior" has nothing to show again; "Siguiente" never has.
    screen.press("Ctrl+PgUp");
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(shown(), QStringList({"Prueba", "Modificar", "Plantillas", ""}));
    screen.press("Ctrl+Home");
    EXPECT_EQ(shown(), QStringList({"Renombrado", "Modificar", "Plantillas", "Viñedos", ""}));
    elsewhere("Otra vez");
    screen.press("Ctrl+PgUp");
    EXPECT_EQ(screen.text("Descripción"), "Otra vez");

    elsewhere("Última");
    screen.type("Descripción", "Mía");
    screen.press("Ctrl+End");
    screen.answer("Descarta modificaciones (S/N)", Answer::No);
    EXPECT_EQ(screen.text("Descripción"), "Mía");
    screen.press("Ctrl+End");
    screen.answer("Descarta modificaciones (S/N)", Answer::Yes);
    EXPECT_EQ(shown(), QStringList({"Última", "Modificar", "Plantillas", "Viñedos", ""}));

    // In the grid they do nothing.
    screen.press("Tab");
    screen.keys("\t");
    screen.press("Ctrl+Home");
    EXPECT_EQ(QStringList({screen.focus(), screen.mode()}), QStringList({"Programa", "Modificar"}));
}

TEST_F(MenuEditor, AnOptionsPictureChangedElsewhereDoesNotStopItsEdit)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer: the menu written on entering the grid holds the file.";
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{500, "Prueba"}});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom, OPCION.MenuOptKey,
           OPCION.MenuOptMod},
          {{500, 1, "tplantilla", "Plantillas", "P", 1}});
    commit();
    auto screen = edit(500);
    screen.press("Alt+C");
    screen.keys("\t\tModelos");
    atOtherStation([] {
        update(OPCION, {{OPCION.MenuBitmap, QString("OTRA")}}, OPCION.MenuCod == 500);
        commit();
    });
    screen.press("Down");
    screen.press("Esc");
    EXPECT_EQ(optionsOf(500), (Rows{{1, "tplantilla", "Modelos", 1, "P", ""}}));
    EXPECT_EQ(committed({OPCION.MenuBitmap}, OPCION.MenuCod == 500), (Rows{{"OTRA"}}));
}

TEST_F(MenuEditor, TheNewMenuEditorWalksTheMenusAndGivesUpALockedMenuAtOnceWhenAnotherStationChangedIt)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{9998, "Primero"}, {9999, "Segundo"}});
    auto screen = open([] {
        int unused = 0;
        tmenus2(unused);
    });
    // The seed's menus come first; the last is the highest code.
    screen.press("Ctrl+End");
    EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Descripción"), screen.mode()}),
              QStringList({"9999", "Segundo", "Modificar"}));
    // Its grid leaves the shortcuts out: number, program, name and detail.
    EXPECT_EQ(screen.row(0).size(), 4);

    // Refusing to lose what was typed keeps the menu being edited, code and all.
    screen.type("Descripción", "CAMBIADO");
    screen.enter("Código", "9998");
    screen.answer("Descarta modificaciones (S/N)", Answer::No);
    EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Descripción")}),
              QStringList({"9999", "CAMBIADO"}));

    atOtherStation([] {
        update(DAXMEN, {{DAXMEN.MenuNom, QString("AJENO")}}, DAXMEN.MenuCod == 9999);
        commit();
    });
    // No was the last word: the confirm asks nothing more.
    screen.press("Alt+C");
    screen.expectMessage("DAXMEN fue modificada.");
    EXPECT_EQ(screen.text("Descripción"), "AJENO");
    // Nothing is pending, so nothing stays locked for the other stations.
    EXPECT_TRUE(database().isIdle());
    atOtherStation([] {
        update(DAXMEN, {{DAXMEN.MenuNom, QString("OTRA VEZ")}}, DAXMEN.MenuCod == 9999);
        commit();
    });

    // A code that no menu has starts a new one; the moves go on from that code to stored menus.
    screen.enter("Código", "9997");
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("Nuevo");
    screen.press("Alt+C");
    screen.keys("1\tM9998\tPrimero\tAbre el primero\t");
    screen.press("Esc");
    EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Descripción"), screen.mode()}),
              QStringList({"0", "", "Insertar"}));
    EXPECT_EQ(committed({DAXMEN.MenuNom}, DAXMEN.MenuCod == 9997), (Rows{{"Nuevo"}}));
    screen.enter("Código", "9997");
    EXPECT_EQ(screen.mode(), "Modificar");
    screen.enter("Código", "9996");
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(QStringList({screen.text("Código"), screen.mode()}), QStringList({"9997", "Modificar"}));
    screen.press("Ctrl+PgDown");
    screen.press("Ctrl+PgUp");
    screen.press("Ctrl+PgUp");
    EXPECT_EQ(screen.text("Código"), "9590");
    screen.press("Ctrl+Home");
    screen.press("Ctrl+PgUp");
    EXPECT_EQ(QStringList({screen.text("Código"), screen.mode()}), QStringList({"1", "Modificar"}));
}

// Cleared for the next new menu, the header's code 0 is a stored menu once menu 0 was the one inserted.
TEST_F(MenuEditor, AfterMenuZeroIsInsertedTheClearedHeaderShowsItToChange)
{
    auto screen = open([] {
        int unused = 0;
        tmenus2(unused);
    });
    screen.enter("Código", "0");
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("Raíz");
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_EQ(committed({DAXMEN.MenuNom}, DAXMEN.MenuCod == 0), (Rows{{"Raíz"}}));
    EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Descripción"), screen.mode()}),
              QStringList({"0", "Raíz", "Modificar"}));
}

TEST_F(MenuEditor, TheNewMenuEditorChangesAnOptionAndLeavesItsShortcutAsStored)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{9999, "Prueba"}});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom, OPCION.MenuOptKey,
           OPCION.MenuOptMod},
          {{9999, 1, "tplantilla", "Plantillas", "P", 1}});
    auto screen = open([] {
        int unused = 0;
        tmenus2(unused);
    });
    screen.press("Ctrl+End");
    screen.press("Alt+C");
    screen.keys("\t\tModelos\tDe órdenes\t");
    screen.press("Esc");
    EXPECT_EQ(optionsOf(9999), (Rows{{1, "tplantilla", "Modelos", 1, "P", "De órdenes"}}));
}

} // namespace talmira

namespace talmira {

using MenuList = SeededTest;

TEST_F(MenuList, TheLetterOneOpensTheEditorOnEachMarkedMenuInTurnAndModifyNeedsAMenu)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{9998, "Primero"}, {9999, "Segundo"}});
    auto screen = open([] { runProgram("WMENUS"); });
    screen.enter("Código >=", "9998");
    screen.clickCell(0, "Op.");
    screen.keys("1");
    screen.press("Down");
    screen.keys("1");
    screen.press("Return");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Código")}), QStringList({"Modificar menú", "9998"}));
    screen.type("Descripción", "PRIMERO CAMBIADO");
    screen.press("Alt+C");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(screen.text("Código"), "9999");
    screen.press("Esc");
    EXPECT_EQ(screen.column("Nombre de Menú"), QStringList({"PRIMERO CAMBIADO", "Segundo"}));

    screen.enter("Código >=", "0");
    screen.enter("Nombre : :", "Nada");
    screen.click("modificar");
    screen.expectMessage("Debe seleccionar un menú");
}

} // namespace talmira
