#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/vineyard.h"
#include "forms/action.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "support/link_faults.h"
#include "support/screen_fixture.h"
#include "vineyard/programs.h"

namespace talmira {

using NewVineyard = SeededTest;
using Vineyard = SampleWineryTest;

TEST_F(NewVineyard, IsEnteredByKeyboardAloneAndThenGuardsWhatItUses)
{
    auto screen = open(tsuelos);
    screen.keys("1\t\t");
    screen.expectMessage("No se puede Ingresar Descripción Vacía");
    screen.keys("Arcilloso\t");
    screen.press("Esc");

    screen.run([] { runProgram("paltavaried"); });
    screen.keys("1\ttan\t\ttannat\t\t2\tmer\t\tmerlot\t\t");
    screen.press("Esc");

    screen.run([] { tviticu(0); });
    screen.keys("7\tpérez\t\t\tA-1\t\t");
    screen.expectMessage("No existe Grupo Viticultor.");
    screen.press("F4");
    screen.press("F6");
    screen.keys("Sur\n\n");
    screen.press("Alt+C");
    screen.press("Esc");

    screen.run([] { wcuadros(7); });
    screen.press("F6");
    screen.keys("\t3\tLa Loma\t1\t");
    screen.press("Alt+C");
    screen.keys("1\t1\t4000\t1,25\t2000");
    screen.press("Alt+C");
    screen.keys("2\t2\t1000\t0,5");
    screen.press("Alt+C");
    EXPECT_EQ(screen.column("Edad"), QStringList({"24", "0", ""}));
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(screen.row(0), QStringList({"", "3", "La Loma", "1,7500", "5000"}));
    EXPECT_EQ(screen.status(), "Viticultor:          7 - PÉREZ");
    screen.press("Esc");
    const qint64 object = committed({CUADROS.ObjCod}).at(0).at(0).toInteger();
    EXPECT_EQ(committed({OBJETOS.objTipo}, OBJETOS.ObjCod == object), (Rows{{"A"}}));

    int grower = 0, plot = 0, ownPlot = 0, variety = 0;
    screen.run([&] {
        wselcuad(grower, plot);
        wselvipa(grower, ownPlot);
        wselvacu(grower, plot, variety);
    });
    screen.keys("\n\n");
    screen.doubleClickCell(1, "Nombre");
    EXPECT_EQ((Key{grower, plot, ownPlot, variety}), (Key{7, 3, 3, 2}));

    Mode mode = Mode::Delete;
    screen.run([&] { tvaried(2, mode); });
    screen.expectMessage("Eliminacion invalida, hay informacion en Bancal ");
    EXPECT_EQ(mode, Mode::Update);
    for (const Hook& editor : {Hook([] { tviticu(7); }), Hook(tsuelos)}) {
        screen.run(editor);
        screen.click(Actions::erase);
        screen.expectMessage("Eliminacion invalida, hay informacion en Parcela ");
        screen.click(Actions::leave);
    }
}

// In insert mode the icon "uva" belongs to a new number: one that is taken, typed or chosen, blanks it.
TEST_F(Vineyard, ATakenVarietyNumberInInsertModeLeavesTheIconBlank)
{
    Mode mode = Mode::Insert;
    auto screen = open([&] { tvaried(0, mode); });
    EXPECT_EQ(screen.text("Icono"), "uva");
    screen.menu({"Ver", "Elegir"});
    screen.press("Alt+C");
    screen.press("Tab");
    screen.expectMessage("Ya existe el registro");
    EXPECT_EQ(screen.text("Icono"), "");
    EXPECT_EQ(screen.text("Nombre"), "");

    screen.enter("Variedad", "1");
    screen.expectMessage("Ya existe el registro");
    EXPECT_EQ(screen.text("Icono"), "");
    screen.enter("Variedad", "99");
    EXPECT_EQ(screen.text("Icono"), "uva");
    screen.keys("MAL\t\tmalbec\t");
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_EQ(committed({VARIED.VariIcono}, VARIED.VariNro == 99), (Rows{{"uva"}}));
}

// After a variety is stored the next one starts blank, and its number, once accepted, gives it "uva" again.
TEST_F(Vineyard, EachNewVarietyInARowStartsWithTheDefaultIcon)
{
    Mode mode = Mode::Insert;
    auto screen = open([&] { tvaried(0, mode); });
    for (const int number : {98, 97}) {
        SCOPED_TRACE(number);
        screen.type("Variedad", QString::number(number));
        screen.press("Tab");
        EXPECT_EQ(screen.text("Icono"), "uva");
        screen.keys("MAL\t\tmalbec\t");
        screen.press("Alt+C");
        EXPECT_EQ(screen.text("Variedad"), "0");
    }
    screen.press("Esc");
    EXPECT_EQ(committed({VARIED.VariIcono}, VARIED.VariNro >= 97 && VARIED.VariNro <= 98),
              (Rows{{"uva"}, {"uva"}}));
}

// A variety to change that another station removed: the first confirm tells the change, and the next one
// tells the removal, never the same refusal again.
TEST_F(Vineyard, AVarietyRemovedElsewhereWhileChangedIsToldOnceAsChangedThenAsGone)
{
    Mode mode = Mode::Update;
    auto screen = open([&] { tvaried(1, mode); });
    atOtherStation([] {
        removeWhere(CUAVAR, CUAVAR.VariNro == 1);
        removeWhere(VARIED, VARIED.VariNro == 1);
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("VARIED fue modificada.");
    screen.press("Alt+C");
    screen.expectMessage("No se encontro el registro");
    EXPECT_EQ(committed({VARIED.VariNro}, VARIED.VariNro == 1), Rows{});
}

// A number given by the caller is checked as the screen opens: one that is taken, or not there to change,
// is told and the screen closes, having written nothing.
TEST_F(Vineyard, AVarietyNumberGivenByTheCallerThatTheModeCannotTakeClosesTheScreen)
{
    const struct {
        int number;
        Mode mode;
        QString message;
    } cases[] = {{1, Mode::Insert, "Ya existe el registro"},
                 {98, Mode::Update, "No se encontro el registro"}};
    for (const auto& [number, given, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        Mode mode = given;
        auto screen = open([&] { tvaried(number, mode); });
        screen.expectMessage(message);
        EXPECT_FALSE(screen.isOpen());
    }
    EXPECT_EQ(committed({VARIED.VariNro}, VARIED.VariNro == 98), Rows{});
}

// The code in the field is the one the user means to delete, typed or not yet left: one that no department
// has is told, and nothing is deleted.
TEST_F(NewVineyard, DeletingADepartmentByACodeNotYetLeftTakesThatCode)
{
    given({DEPART.DepaCod, DEPART.DepaNom}, {{10, "Mendoza"}, {20, "San Juan"}});
    auto screen = open(tdepart);
    screen.type("Provincia", "15");
    screen.click(Actions::erase);
    screen.expectMessage("DEPART fue modificada.");
    screen.type("Provincia", "20");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    screen.press("Esc");
    EXPECT_EQ(committed({DEPART.DepaCod}), (Rows{{10}}));
}

// A code that no record has blanks what was typed without a question, and takes the changed marks with it:
// passing on to a stored record then asks nothing, for nothing typed is left to lose.
TEST_F(NewVineyard, WhatACodeWithoutRecordBlankedIsNotAskedAboutAgain)
{
    given({DEPART.DepaCod, DEPART.DepaNom}, {{2, "SALTO"}, {7, "CANELONES"}});
    given({GRPVITI.GrpVitiNro, GRPVITI.GrpVitiNom}, {{0, "SIN GRUPO"}});
    given({VITICU.VitiNro, VITICU.VitiNom, VITICU.VitInv, VITICU.VitiPob},
          {{10, "PÉREZ", "A-1", "SALTO"}, {30, "GÓMEZ", "A-3", "RIVERA"}});
    struct Walk {
        std::function<void()> program;
        QString key, field;
        QString stored, blank, other, otherShows;
    };
    const std::vector<Walk> walks{
        {tdepart, "Provincia", "Nombre", "2", "5", "7", "CANELONES"},
        {[] { tviticu(0); }, "VitiNro", "Localidad", "10", "15", "30", "RIVERA"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.key.toStdString());
        auto screen = open(walk.program);
        screen.enter(walk.key, walk.stored);
        screen.type(walk.field, "TECLEADO");
        screen.enter(walk.key, walk.blank);
        EXPECT_EQ(screen.text(walk.field), "");
        EXPECT_EQ(screen.mode(), "Insertar");
        screen.enter(walk.key, walk.other); // no question
        EXPECT_EQ(screen.text(walk.field), walk.otherShows);
        EXPECT_EQ(screen.mode(), "Modificar");
    }
}

TEST_F(Vineyard, TerracesAreRetiredByMouseNeverDeletedAndARepeatedCodeOnlyWarns)
{
    auto screen = open([] { tcuadros(1, 1); });
    screen.click("Bancales");
    screen.click(Actions::erase);
    screen.expectMessage("No se puede eliminar un bancal, márquelo en baja en su lugar");

    screen.clickCell(1, "En baja");
    screen.choose("En baja", "Si");
    screen.clickCell(2, "Bancal");
    screen.keys("11");
    screen.clickCell(2, "Plantas");
    screen.expectMessage("No existe Variedad.");
    screen.press("F4");
    screen.doubleClickCell(3, "Cod");
    screen.clickCell(2, "Plantas");
    screen.keys("100");
    screen.click(Actions::confirm);
    screen.expectMessage(
        "Ha repetido el bancal. Si no se trata de otra porción de terreno de ese mismo bancal debe "
        "marcar el bancal inicial de baja");
    screen.click(Actions::leave);

    // The stored counter was 0, which must not hand out line 1 again.
    EXPECT_EQ(committed({CUADROS.CuadPlnts, CUADROS.CuadUltLin}, hasKey(CUADROS, {1, 1})), (Rows{{8500, 4}}));
}

TEST_F(Vineyard, APlotReachedByMovingCanBeSavedAlthoughTheKeyIsFixed)
{
    auto screen = open([] { tcuadros(1, 2); });
    screen.press("Ctrl+PgDown");
    screen.keys("Los Talas");
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({CUADROS.CuadDes}), (Rows{{"La Loma"}, {"El Bajo"}, {"Los Talas"}}));

    screen.run([] { tcuadros(9, 1); });
    screen.expectMessage("No existe Viticultor.");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(Vineyard, ABlankInactiveFlagShowsUncheckedAndAnUpdateStoresIt)
{
    update(CUADROS, {{CUADROS.CuadBaja, ""}}, hasKey(CUADROS, {1, 2}));
    commit();
    auto screen = open([] { tcuadros(1, 2); });
    EXPECT_EQ(screen.text("Parcela inactiva"), "No");
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_EQ(committed({CUADROS.CuadBaja}, hasKey(CUADROS, {1, 2})), (Rows{{"N"}}));
}

// A stored orientation or maintenance flag that its control does not offer stays as stored until the cursor
// passes through the control, which then stores what it shows; the plot's inactive flag stays as stored until
// the user sets it.
TEST_F(Vineyard, AnUnofferedOrientationOrFlagIsStoredAsShownOnceTheCursorPassesThroughIt)
{
    update(CUADROS, {{CUADROS.CuadOrient, 9}, {CUADROS.CuadTrab, "X"}, {CUADROS.CuadBaja, "X"}},
           hasKey(CUADROS, {1, 2}));
    commit();
    const auto stored = [this] {
        return committed({CUADROS.CuadOrient, CUADROS.CuadTrab, CUADROS.CuadBaja}, hasKey(CUADROS, {1, 2}));
    };
    auto screen = open([] { tcuadros(1, 2); });
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_EQ(stored(), (Rows{{9, "X", "X"}}));

    screen.run([] { tcuadros(1, 2); });
    screen.click("Tipo de suelo");
    screen.keys("\t\t"); // through the orientation
    screen.click("Consejo Regulador");
    screen.keys("\t\t\t"); // through the maintenance box and the inactive flag
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_EQ(stored(), (Rows{{0, "N", "X"}}));
}

// A grower's stored inactive flag that the box does not offer stays as stored until the user sets the box.
TEST_F(Vineyard, AGrowersUnofferedInactiveFlagStaysUntilTheUserSetsIt)
{
    update(VITICU, {{VITICU.VitiBaja, "X"}}, VITICU.VitiNro == 1);
    commit();
    auto grower = open([] { tviticu(1); });
    grower.click("Sede Timbrado");
    grower.keys("\t\t"); // through the inactive flag, the last field, which stores the grower
    EXPECT_FALSE(grower.isOpen());
    EXPECT_EQ(committed({VITICU.VitiBaja}, VITICU.VitiNro == 1), (Rows{{"X"}}));
    grower.run([] { tviticu(1); });
    grower.click("Inactivo");
    grower.click("Inactivo");
    grower.press("Alt+C");
    EXPECT_EQ(committed({VITICU.VitiBaja}, VITICU.VitiNro == 1), (Rows{{"N"}})); // set by the user
}

// A new plot ticked inactive is warned about, and may still be stored so.
TEST_F(Vineyard, ANewPlotTickedInactiveIsWarnedAbout)
{
    auto screen = open([] { wcuadros(1); });
    screen.press("F6");
    screen.keys("\t9\tNueva\t");
    screen.click("Parcela inactiva");
    screen.press("Tab");
    screen.expectMessage("No debería crear una parcela en baja");
}

// Confirming at once after leaving a typed filter chooses from the rows that the filter lets through.
TEST_F(Vineyard, ThePlotPickerReadsEachFilterAgainAsItIsLeft)
{
    const struct {
        const char* filter;
        const char* typed;
        Key chosen;
    } cases[] = {
        {"Viticultor >=", "2", {2, 1}}, {"Parcela >=", "2", {1, 2}}, {"Descripción ::", "El", {1, 2}}};
    for (const auto& [filter, typed, chosen] : cases) {
        int grower = 9, plot = 9;
        auto screen = open([&] { wselcuad(grower, plot); });
        screen.enter(filter, typed);
        screen.press("Alt+C");
        EXPECT_EQ((Key{grower, plot}), chosen) << filter;
    }

    auto screen = open([] { tcuadros(1, 0); });
    screen.menu({"Ver", "Elegir"});
    screen.enter("Descripción ::", "Los");
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Viticultor"), "2");
    EXPECT_EQ(screen.text("Parcela"), "1");
}

TEST_F(Vineyard, TheGrowersPlotPickerReadsItsFilterAgainWhenEnterLeavesIt)
{
    auto screen = open([] { tcuadros(1, 0); });
    screen.press("F4");
    screen.type("Parcela >=", "2");
    screen.press("Return");
    EXPECT_EQ(screen.focus(), "Ver");
    EXPECT_EQ(screen.column("Descripción"), QStringList({"El Bajo"}));
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Parcela"), "2");
    screen.press("Esc");

    int plot = 9;
    screen.run([&] { wselvipa(1, plot); });
    screen.type("Parcela >=", "3");
    screen.press("Return");
    screen.press("Alt+C");
    EXPECT_EQ(plot, 0);
}

TEST_F(Vineyard, ThePlotListIsReadAgainAsSoonAsAnyChangedFilterIsLeft)
{
    auto screen = open([] { wcuadros(1); });
    screen.enter("Parcela ::", "El");
    EXPECT_EQ(screen.column("Nombre"), QStringList({"El Bajo"}));
    screen.choose("Ver", "Inactivos");
    screen.press("Shift+Tab");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
}

TEST_F(Vineyard, ScreensUseTheCompanysOwnWordAndAnInactiveGrowerHidesItsPlots)
{
    update(EMPRESA, {{EMPRESA.EmprDenVitiN, "Viñedo"}}, {});
    auto screen = open(wviticu);
    EXPECT_EQ(screen.title(), "Mantenimiento de Viñedos");
    screen.keys("1");
    screen.press("Alt+C");
    screen.click("Inactivo");
    screen.press("Alt+C");
    EXPECT_EQ(screen.column("Viñedo"), QStringList({"2", "3"}));
    screen.press("Esc");

    screen.run([] { wcuadros(0); });
    EXPECT_EQ(screen.column("Nombre"), QStringList({"Los Ceibos"}));
    screen.press("F6");
    screen.expectMessage("Debe seleccionarse un Viñedo para ingresar Parcelas");
}

TEST_F(Vineyard, ThePlotPickersJoinTheCompanysWordTrimmed)
{
    update(EMPRESA, {{EMPRESA.EmprDenVitiN, "Socio"}}, {});
    int grower = 0, plot = 0;
    auto screen = open([&] { wselcuad(grower, plot); });
    screen.enter("Socio >=", "2");
    screen.press("Alt+C");
    EXPECT_EQ((Key{grower, plot}), (Key{2, 1}));

    screen.run([&] { wselvipa(1, plot); });
    EXPECT_EQ(screen.text("Socio ="), "1");
    screen.press("Esc");
}

// The cells of the grower list take typing on the screen alone, and the actions take the row as it stands.
TEST_F(Vineyard, AGrowerNumberTypedOverARowIsTheOneThatTheActionsTake)
{
    update(EMPRESA, {{EMPRESA.EmprDenVitiN, "Viticultor"}}, {});
    auto screen = open(wviticu);
    screen.clickCell(0, "Viticultor");
    screen.keys("3");
    EXPECT_EQ(screen.column(" Op "), QStringList({"", "", ""}));
    screen.click("Modifica el item seleccionado (1)");
    EXPECT_EQ(screen.text("Nombre"), "HERMANOS PEIRANO");
    screen.press("Esc");
    EXPECT_EQ(screen.column("Viticultor"), QStringList({"1", "2", "3"}));

    // Enter goes from cell to cell, and in the last one runs the letters.
    screen.clickCell(1, " Op ");
    screen.keys("1\n");
    EXPECT_EQ(screen.focus(), "Viticultor");
    screen.keys("\n\n\n");
    EXPECT_EQ(screen.focus(), "Nombre Grupo");
    screen.keys("\n");
    EXPECT_EQ(screen.text("Nombre"), "IBÁÑEZ, MARÍA ELENA");
    screen.press("Esc");
    EXPECT_EQ(screen.title(), "Mantenimiento de Viticultores");
    EXPECT_EQ(screen.column(" Op "), QStringList({"", "", ""}));
}

TEST_F(Vineyard, AMessageTakesTheCompanysWordAsItIsKept)
{
    update(EMPRESA, {{EMPRESA.EmprDenVitiN, "Productor"}}, {});
    auto screen = open([] { tviticu(0); });
    screen.keys("9\t");
    screen.type("Grupo", "1");
    screen.click("Inactivo");
    screen.press("Tab");
    screen.expectMessage("No debería crear un Productor  en baja");
    screen.expectMessage("No se permite dejar el Nombre Vacío");
}

TEST_F(Vineyard, AVarietyIsLookedAtOrChangedByItsTypedNumber)
{
    auto screen = open([] { runProgram("pvervaried"); });
    screen.keys("3\t");
    EXPECT_EQ(screen.text("Nombre"), "CHARDONNAY");
    EXPECT_FALSE(screen.isEnabled("Nombre"));
    screen.press("Esc");

    screen.run([] { runProgram("pmodvaried"); });
    screen.keys("9\t");
    screen.expectMessage("No se encontro el registro");
    screen.keys("2\t");
    screen.enter("Icono", "nada");
    screen.expectMessage("No existe el ícono indicado.");
    screen.enter("Icono", "parcela");
    EXPECT_EQ(committed({VARIED.VariIcono}, VARIED.VariNro == 2), (Rows{{"parcela"}}));

    // A colour stored that the list does not offer is refused as the user passes through it.
    update(VARIED, {{VARIED.VariColor, "R"}}, VARIED.VariNro == 3);
    commit();
    screen.run([] { runProgram("pmodvaried"); });
    screen.keys("3\t\t\t");
    screen.expectMessage("Campo VariColor fuera del rango");
}

// The write of a terrace, or the commit made as the terraces are left, whose link drops it, loses its reply
// or goes silent: one box at most, the plot and its terrace as typed, and the next steps write them again.
TEST_F(Vineyard, TerracesThatTheLinkTakesAreKeptAndWrittenAgain)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    commit();
    const struct {
        LinkFault fault;
        bool atTheWrite;  ///< As the terrace is written, not as the terraces are left.
        QStringList then; ///< What stores it, once the link is back.
    } cases[] = {
        {commitDropped, false, {"Esc"}},
        {commitsReplyLost, false, {}},
        {linkSilent, false, {"Esc"}},
        {linkSilent, true, {"Alt+C", "Esc"}},
    };
    int plants = 9000;
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.fault.name) + (each.atTheWrite ? " at the write" : " at the commit"));
        ProxiedStation station(settings());
        const QString name = QString("La Loma ") + QString::number(plants);
        const auto stored = [this] {
            return QList<Value>({committed({CUADROS.CuadDes}, hasKey(CUADROS, {1, 1})).at(0).at(0),
                                 committed({CUAVAR.CuaVPlnts}, hasKey(CUAVAR, {1, 1, 1})).at(0).at(0)});
        };

        auto screen = open([] { tcuadros(1, 1); });
        const QList<Value> before = stored();
        screen.type("CuadDes", name);
        screen.press("Alt+C"); // the plot is written, and the cursor goes into its terraces
        screen.clickCell(0, "Plantas");
        screen.keys(QString::number(++plants));
        if (each.atTheWrite)
            each.fault.arm(station.proxy);
        screen.press("Alt+C"); // the terrace is written
        if (!each.atTheWrite) {
            each.fault.arm(station.proxy);
            screen.press("Esc"); // back to the plot, which commits
        }
        if (each.fault.storesTheCommit) {
            EXPECT_EQ(screen.message(), "");
            EXPECT_FALSE(screen.isOpen());
            EXPECT_EQ(stored(), QList<Value>({name, plants}));
            continue;
        }
        expectToldOnce(screen, each.fault, station.proxy);
        EXPECT_EQ(QStringList({screen.text("CuadDes"), screen.column("Plantas").at(0), screen.mode()}),
                  QStringList({name, QString::number(plants), "Modificar"}));
        EXPECT_EQ(stored(), before);

        for (const QString& key : each.then) {
            screen.press(key);
            EXPECT_EQ(screen.message(), "");
        }
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(stored(), QList<Value>({name, plants}));
    }
}

} // namespace talmira
