#include "cellar/objects.h"
#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/tables/companies.h"
#include "database/tables/orders.h"
#include "forms/action.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"

namespace talmira {

using NewWineryScreens = SeededTest;
using CellarScreens = SampleWineryTest;

TEST_F(NewWineryScreens, AWineryGetsTanksALegAndBarrels)
{
    auto screen = open([] { tbodegas(0, sample::company); });
    screen.type("Nombre", "Bodega Central");
    screen.press("Alt+C");
    EXPECT_EQ(committed({BODEGAS.bodeNro, BODEGAS.bodeAbrv, BODEGAS.ObjCod}),
              (Rows{{1, "CEN", sample::winery}}));

    for (const QChar type : {u'D', u'V'}) {
        screen.run([&] { precipiente(0, sample::winery, type); });
        screen.press("Alt+C");
    }
    screen.run([] { wcrearndepositos(sample::winery, sample::container("TK01")); });
    screen.type("Cantidad", "2");
    screen.press("Alt+C");
    screen.run([] { wpiernas(0, sample::winery); });
    screen.type("Niveles", "2");
    screen.type("Ubicaciones en el suelo", "2");
    screen.press("Alt+C");
    screen.run([] { wocupapierna(sample::leg(1), sample::container("B001")); });
    screen.answer("Se crearán 3 vasijas vacías como CEN B001. ¿Continuar?", Answer::Yes);

    EXPECT_EQ(committed({DEPOSITO.PileCod}),
              (Rows{{"TK01"}, {"B001"}, {"TK02"}, {"TK03"}, {"B002"}, {"B003"}, {"B004"}}));
    EXPECT_TRUE(freeLocationsIn(sample::leg(1)).empty());

    // Renamed, the winery renames its place on the map.
    screen.run([] { tbodegas(1, sample::company); });
    screen.type("Nombre", "Bodega Vieja");
    screen.press("Alt+C");
    EXPECT_EQ(committed({OBJETOS.objDesV}, OBJETOS.ObjCod == sample::winery), (Rows{{"Bodega Vieja"}}));
}

// A new winery is numbered as it is written: another station that stored that number first leaves it the
// next, and a winery that is its own CR stays its own.
TEST_F(NewWineryScreens, TwoStationsAddingAWineryAtOnceBothSucceed)
{
    auto screen = open([] { tbodegas(0, sample::company); });
    EXPECT_EQ(screen.text("Número"), "");
    screen.type("Nombre", "Bodega Central");
    atOtherStation([] {
        insert(BODEGAS, {{BODEGAS.bodeNro, 1}, {BODEGAS.bodeNom, "Bodega Norte"}, {BODEGAS.bodeCTM, 1}});
        commit();
    });
    screen.press("Alt+C");
    EXPECT_EQ(committed({BODEGAS.bodeNro, BODEGAS.bodeNom, BODEGAS.bodeCTM}),
              (Rows{{1, "Bodega Norte", 1}, {2, "Bodega Central", 2}}));
}

TEST_F(CellarScreens, ManyCopiesOfATankKeepClearOfEverything)
{
    auto screen = open([] { wcrearndepositos(sample::winery, sample::container("TK01")); });
    screen.type("Cantidad", "300");
    screen.press("Alt+C");

    std::vector<QRect> tanks;
    for (const Row& row :
         from(OBJETOS).where(OBJETOS.objPadre == sample::winery && OBJETOS.objTipo == "D").all()) {
        const QRect bounds(row[OBJETOS.objX], row[OBJETOS.objY], row[OBJETOS.objAncho], row[OBJETOS.objAlto]);
        ASSERT_TRUE(std::ranges::none_of(tanks, [&](QRect other) { return other.intersects(bounds); }));
        tanks.push_back(bounds);
    }
    EXPECT_GT(tanks.size(), 300u);

    // The copies' numbers follow one another, and the numerators stand at the last of them.
    const Rows numbers = committed({DEPOSITO.PileNro});
    for (size_t copy = numbers.size() - 300; copy < numbers.size(); ++copy)
        EXPECT_EQ(numbers.at(copy).at(0).toInteger(), numbers.at(copy - 1).at(0).toInteger() + 1);
    EXPECT_EQ(committed({NUMERA.NumUlt}, NUMERA.NumCod == int(Numerator::Container)), (Rows{numbers.back()}));
    const qint64 lastObject = from(OBJETOS).where(OBJETOS.objTipo == "D").value(maximumOf(OBJETOS.ObjCod));
    EXPECT_EQ(committed({NUMERA.NumUlt}, NUMERA.NumCod == int(Numerator::MapObject)), (Rows{{lastObject}}));
}

TEST_F(CellarScreens, NothingIsChangedUnderWhatItHolds)
{
    auto screen = open([] { precipiente(sample::container("TK01"), 0, u'D'); });
    screen.enter("Código", "TK02");
    screen.expectMessage("Ya hay un recipiente con ese código en la bodega.");
    screen.type("Código", "TK21");
    screen.type("Capacidad", "18000");
    screen.press("Alt+C");
    screen.expectMessage("El recipiente ya contiene 18.500 l.");
    screen.type("Capacidad", "19000");
    screen.press("Alt+C");
    EXPECT_EQ(placeName(sample::container("TK21")), "CEN TK21");

    screen.run([] { wpiernas(sample::leg(2), 0); });
    screen.type("Ubicaciones en el suelo", "8");
    screen.press("Alt+C");
    screen.expectMessage("Las ubicaciones que se quitarían tienen vasijas.");
    screen.type("Ubicaciones en el suelo", "12");
    screen.press("Alt+C");
    EXPECT_EQ(containersIn(sample::leg(2)).size(), 10U);
    EXPECT_EQ(freeLocationsIn(sample::leg(2)).size(), 13U);
}

// What a container, a leg or a company cannot hold is refused in its words before anything is written.
TEST_F(CellarScreens, WhatAPlaceCannotHoldIsRefused)
{
    const qint64 leg = sample::leg(1);
    auto screen = open([] { precipiente(sample::container("ALM1"), 0, u'A'); });
    screen.rightClick("Capacidad"); // the calculator
    screen.keys("5-9=");
    screen.expectMessage("El resultado no cabe en el campo.");
    screen.click("Admite varios lotes");
    screen.press("Alt+C");
    screen.expectMessage("El recipiente contiene varios lotes.");
    screen.press("Esc");

    screen.run([&] { wocupanpiernas({leg}, sample::container("TK01")); });
    screen.expectMessage("En una pierna sólo se colocan vasijas.");
    screen.run([&] { wocupanpiernas({leg}, sample::container("B101")); });
    screen.answer("Se crearán 8 vasijas vacías como CEN PNA 1 E1   1. ¿Continuar?", Answer::Yes);
    screen.run([&] { wocupanpiernas({leg}, sample::container("B101")); });
    screen.expectMessage("No hay ubicaciones libres.");

    // An order that names a place keeps it on the map.
    const qint64 named = mapcode::ofLocation(sample::leg(2), 2, 9);
    ASSERT_EQ(freeLocationsIn(sample::leg(2)).back(), named);
    insert(TOBJETOS, {{TOBJETOS.trabNro, 1},
                      {TOBJETOS.trabSNro, 0},
                      {TOBJETOS.TrabLin, 1},
                      {TOBJETOS.tobjNro, 99},
                      {TOBJETOS.tobjRol, "D"},
                      {TOBJETOS.ObjCod, named}});
    commit();
    screen.run([] { wpiernas(sample::leg(2), 0); });
    screen.type("Niveles", "1");
    screen.press("Alt+C");
    screen.expectMessage("Las ubicaciones que se quitarían figuran en órdenes de trabajo.");
    screen.press("Esc");

    // A company holds 99 wineries.
    for (int winery = 3; winery <= 99; ++winery) {
        insert(OBJETOS, {{OBJETOS.ObjCod, sample::company + winery * mapcode::wineryStep},
                         {OBJETOS.objTipo, "B"},
                         {OBJETOS.objPadre, sample::company},
                         {OBJETOS.objEmpr, 1}});
    }
    commit();
    screen.run([] { tbodegas(0, sample::company); });
    screen.type("Nombre", "Bodega Alta");
    screen.press("Alt+C");
    screen.expectMessage("No quedan números libres en Bodega Cerro del Ñandú.");
    screen.press("Esc");
    EXPECT_EQ(committed({DEPOSITO.PileMulti}, DEPOSITO.PileCod == "ALM1"), (Rows{{"S"}}));
    EXPECT_EQ(from(BODEGAS).count(), 2);
    EXPECT_EQ(from(OBJETOS).where(OBJETOS.objPadre == sample::leg(2) && OBJETOS.objTipo == "E").count(), 2);
}

// A winery's CR is the winery itself or one that is its own CR, never a winery that answers to another.
TEST_F(CellarScreens, AWinerysCrMustBeItsOwnCr)
{
    given({BODEGAS.bodeNro, BODEGAS.bodeNom, BODEGAS.bodeCTM}, {{77, "ANEXO", 1}});
    auto screen = open([] { tbodegas(0, sample::company); });
    screen.type("Nombre", "Bodega Alta");
    screen.enter("Bodega CR", "77");
    screen.expectMessage("Debe ser esta misma bodega, u otra que sea su propia CR.");
    screen.enter("Bodega CR", "1");
    EXPECT_EQ(screen.message(), "");
}

TEST_F(CellarScreens, WineIsBoughtSoldAndLost)
{
    const qint64 tank = sample::container("TK05");
    auto screen = open([&] { wentrar(tank); });
    screen.keys("rosado\t2024\t1000");
    screen.press("Alt+C");
    const qint64 lot = sample::lotIn("TK05");

    screen.run([&] { wdarsalida(lot); });
    screen.type("Cantidad", "300");
    screen.press("Alt+C");

    // A confirm with no loss typed is refused, and nothing is booked.
    screen.run([&] { wajustemultiple({tank}, u'O'); });
    screen.enter("Causa", "1");
    screen.press("Alt+C");
    screen.expectMessage("Indique alguna merma.");
    screen.press("Esc");
    EXPECT_EQ(contentsOf(tank).amount, 700_d);

    screen.run([&] { wajustemultiple({tank, sample::container("TK06")}, u'O'); });
    screen.clickCell(1, "Merma");
    screen.keys("12,5\t");
    screen.enter("Causa", "1");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(contentsOf(tank).amount, 687.5_d);

    screen.run([lot] {
        qint64 shown = lot;
        wverlote(shown);
    });
    EXPECT_EQ(screen.column("Movimiento"), QStringList({"Entrada", "Venta", "Merma"}));
}

// The cause and the date above the losses are what the confirm books, not filters: changing either and
// clicking a row's loss puts the cursor in that row, and what is typed there stays with it.
TEST_F(CellarScreens, ALossClickedInAfterTheDateOrTheCauseGoesIntoTheRowClicked)
{
    const qint64 first = sample::container("TK05"), second = sample::container("TK06");
    ScreenDriver intake([first] { wentrar(first); });
    intake.keys("rosado\t2024\t1000");
    intake.press("Alt+C");
    for (const QString field : {"Fecha", "Causa"}) {
        SCOPED_TRACE(field.toStdString());
        auto screen = open([&] { wajustemultiple({first, second}, u'O'); });
        screen.type(field, field == "Fecha" ? today().addDays(-1).toString("dd/MM/yyyy") : "1");
        screen.clickCell(1, "Merma");
        EXPECT_EQ(screen.currentRow(), 1);
        screen.keys("12,5\t");
        EXPECT_EQ(screen.column("Merma").mid(0, 2), QStringList({"", "12,50"}));
        screen.press("Esc");
    }
}

TEST_F(CellarScreens, AnIntakeOffersTheUnitOfWhatItTakes)
{
    auto screen = open([] { wentrar(sample::container("TK02")); });
    EXPECT_EQ(screen.text("ElabNro"), "TANNAT");
    EXPECT_EQ(screen.text("LoteMed"), "Litros");
    screen.type("Producto", "BENTONITA");
    screen.press("Tab");
    EXPECT_EQ(screen.text("LoteMed"), "Kilogramos");
}

TEST_F(CellarScreens, PermanentSetsDoNotOverlap)
{
    const auto at = [](int position) { return mapcode::ofLocation(sample::leg(1), 1, position); };
    qint64 set = 0, other = 0, found = 0;
    pcrearpermanente(at(5), at(2), set);
    pcrearpermanente(at(5), at(7), other);
    pgetpermanente(at(3), found);
    EXPECT_NE(set, 0);
    EXPECT_EQ(found, set);
    EXPECT_EQ(other, 0);
}

// A dialog that renames what the map shows writes only over the name that it showed: another station's
// rename since is told, the stored name takes the typed one's place, and the next confirm writes what is
// shown.
TEST_F(CellarScreens, ARenameWritesOnlyOverTheNameThatWasShown)
{
    const qint64 tank = sample::container("TK01");
    const qint64 group = createMapObject(u'G', sample::winery, "GRUPO");
    commit();
    const Condition container =
        DEPOSITO.PileNro == from(OBJETOS).where(OBJETOS.ObjCod == tank).value(OBJETOS.PileNro);
    const struct {
        const char* name;
        std::function<void()> program;
        QString field, message;
        Assignment theirs;
        std::function<Rows()> stored;
    } dialogs[] = {
        {"a container's code",
         [=] { wsetcoddep(tank); },
         "Código",
         "DEPOSITO fue modificada.",
         {DEPOSITO.PileCod, QString("SUYO")},
         [=, this] { return committed({DEPOSITO.PileCod}, container); }},
        {"a group's name",
         [=] { wgrupos(group, sample::winery); },
         "Nombre",
         "OBJETOS fue modificada.",
         {OBJETOS.objDesV, QString("SUYO")},
         [=, this] { return committed({OBJETOS.objDesV}, OBJETOS.ObjCod == group); }},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        auto screen = open(dialog.program);
        screen.type(dialog.field, "MIO");
        atOtherStation([&] {
            update(*dialog.theirs.term.table(), {dialog.theirs},
                   dialog.theirs.term.table() == &OBJETOS ? OBJETOS.ObjCod == group : container);
            commit();
        });
        screen.press("Alt+C");
        screen.expectMessage(dialog.message);
        EXPECT_EQ(screen.text(dialog.field), "SUYO");
        EXPECT_EQ(dialog.stored(), (Rows{{"SUYO"}}));
        screen.type(dialog.field, "OTRO");
        screen.press("Alt+C");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(dialog.stored(), (Rows{{"OTRO"}}));
    }
}

// A rename of what another station removed meanwhile is told as a removal, once, and the dialog closes with
// nothing written: no confirm meets the same refusal again.
TEST_F(CellarScreens, ARenameOfWhatAnotherStationRemovedSaysSoOnceAndCloses)
{
    const qint64 tank = sample::container("TK01");
    const qint64 group = createMapObject(u'G', sample::winery, "GRUPO");
    commit();
    const Condition container =
        DEPOSITO.PileNro == from(OBJETOS).where(OBJETOS.ObjCod == tank).value(OBJETOS.PileNro);
    const struct {
        const char* name;
        std::function<void()> program, removal;
        QString field, message;
    } dialogs[] = {
        {"a container's code", [=] { wsetcoddep(tank); },
         [=] {
             removeWhere(DEPOSITO, container);
             removeWhere(OBJETOS, OBJETOS.ObjCod == tank);
         },
         "Código", "No se guardó el código: otro usuario eliminó el recipiente."},
        {"a group's name", [=] { wgrupos(group, sample::winery); },
         [=] { removeWhere(OBJETOS, OBJETOS.ObjCod == group); }, "Nombre",
         "No se guardó el cambio: otro usuario eliminó el grupo."},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        auto screen = open(dialog.program);
        screen.type(dialog.field, "MIO");
        atOtherStation([&] {
            dialog.removal();
            commit();
        });
        screen.press("Alt+C");
        screen.expectMessage(dialog.message);
        EXPECT_FALSE(screen.isOpen());
    }
    EXPECT_EQ(committed({OBJETOS.ObjCod}, OBJETOS.ObjCod == tank || OBJETOS.ObjCod == group), Rows{});
}

} // namespace talmira

namespace talmira {

// A leg is built again only over the shape its dialog showed: another station's reshape meanwhile takes the
// typed shape's place with the message, and the next confirm builds what is then shown; a removal is told
// once.
TEST_F(CellarScreens, ALegIsBuiltAgainOnlyOverTheShapeItShowed)
{
    const qint64 leg = createLeg({.winery = sample::winery, .levels = {4, 4}});
    commit();
    const auto levels = [&] {
        std::map<int, int> counts;
        for (const auto& row :
             committed({OBJETOS.ObjCod}, liesIn(OBJETOS.ObjCod, leg) && OBJETOS.objTipo == "U"))
            ++counts[mapcode::levelNumber(row.at(0).toInteger())];
        std::vector<int> shape;
        for (const auto& [level, count] : counts)
            shape.push_back(count);
        return shape;
    };

    auto screen = open([=] { wpiernas(leg, 0); });
    screen.type("Ubicaciones en el suelo", "6");
    // The other station holds the leg while it takes a location off its top: the confirm waits for it.
    const int waits = whileAnotherStationHolds(
        [&] {
            update(OBJETOS, {{OBJETOS.objDesV, "PIERNA"}}, OBJETOS.ObjCod == leg);
            removeWhere(OBJETOS, OBJETOS.ObjCod
                                     == from(OBJETOS)
                                            .where(liesIn(OBJETOS.ObjCod, leg) && OBJETOS.objTipo == "U")
                                            .orderBy({descending(OBJETOS.ObjCod)})
                                            .value(OBJETOS.ObjCod));
        },
        [&] { screen.press("Alt+C"); });
    EXPECT_GE(waits, 1) << "the leg was not waited for";
    screen.expectMessage("OBJETOS fue modificada.");
    EXPECT_EQ(screen.text("Ubicaciones en el suelo"), "4");
    EXPECT_EQ(levels(), (std::vector{4, 3}));

    screen.type("Ubicaciones en el suelo", "6");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(levels(), (std::vector{6, 5})); // the stored shape steps, and so does what was shown

    auto again = open([=] { wpiernas(leg, 0); });
    again.type("Niveles", "3");
    atOtherStation([&] {
        removeWhere(OBJETOS, liesIn(OBJETOS.ObjCod, leg) || OBJETOS.ObjCod == leg);
        commit();
    });
    again.press("Alt+C");
    again.expectMessage("No se guardó el cambio: otro usuario eliminó la pierna.");
    EXPECT_FALSE(again.isOpen());
    EXPECT_EQ(levels(), std::vector<int>{});
}

} // namespace talmira
