/*
 * Tests the books of a cellar: the codes and names of places, wine that enters, moves and leaves,
 * and the undoing of moves by the order that caused them. The tests start from the sample cellar
 * and drive it mostly through move, undo and refusalOf. A refusal is checked twice over, by its
 * code and by comparing all tables before and after the step. Once a test ends, the books are
 * checked as a whole.
 */
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/stock.h"
#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"
#include "runtime/session/session.h"
#include "support/sample_cellar.h"

#include <QScopeGuard>

namespace talmira {
namespace {

class Books : public CellarTest {
protected:
    // Runs after every test here, so a step that leaves the books unsound fails its test even if
    // no expectation looked at it.
    void TearDown() override { expectSoundBooks(); }

    // The text "OT" is the one that undo passes to undoMoves; with the order's number it ties a
    // move to its undoing.
    static MoveCause byOrder(int order) { return {order, 0, 1, now(), "OT"}; }
    // Names no lot (0), so the amount concerns whatever the origin holds. The order is 1 unless
    // given, so several moves can share it.
    static void move(qint64 origin, qint64 destination, Decimal amount, int order = 1)
    {
        rack({origin, 0, destination, {amount, litres}}, byOrder(order));
    }

    /// The code with which a step is refused. It must leave everything as it was, pending work included.
    static int refusalOf(const std::function<void()>& step)
    {
        // Taken before the step and compared with the tables as this connection sees them, so the
        // test need not commit first. Exceptions other than a refusal pass through and fail the
        // test.
        const auto before = everyTable();
        try {
            step();
        } catch (const CellarRefusal& refusal) {
            EXPECT_EQ(everyTable(), before);
            return refusal.code();
        }
        // Reached when nothing was refused, so 0 stands for a step that was done; undo relies on
        // this too.
        return 0;
    }
    static int undo(int order)
    {
        return refusalOf([&] { undoMoves(order, "OT"); });
    }
};

TEST_F(Books, PlacesGetTheirCodesNamesAndRoomOnTheMap)
{
    EXPECT_EQ(winery, 1'010'000'000);
    // The codes nest: a leg adds 10,000 to its winery, a level 1,000 and a position 1, so leg 1,
    // level 2, position 3 adds 12,003.
    EXPECT_EQ(location(2, 3), 1'010'012'003);
    // The second winery takes the next code, 10,000,000 further on; its number, 500, plays no
    // part.
    EXPECT_EQ(createWinery({.company = 1, .number = 500}), 1'020'000'000);
    EXPECT_EQ(createLeg({.winery = winery, .levels = {1}}), 1'010'020'000);
    EXPECT_EQ(wineryHolding(barrel1), winery);
    for (const auto& [object, name] : {std::pair{winery, "BODEGA CENTRAL"},
                                       {tank1, "CEN TK1"},
                                       {leg, "CEN PNA 1"},
                                       {location(2, 0), "CEN PNA 1 E2"},
                                       {barrel2, "CEN PNA 1 E1   2"},
                                       {999, "<sin descripción>"}})
        EXPECT_EQ(placeName(object), name);
    // The name has room for one digit of level and three of position. Level 12 and position 1000
    // do not fit and show as stars.
    update(OBJETOS, {{OBJETOS.objX, 1000}, {OBJETOS.objY, 12}}, OBJETOS.ObjCod == location(2, 3));
    EXPECT_EQ(placeName(location(2, 3)), "CEN PNA 1 E* ***");

    // Containers made without a position must find room by themselves: the rectangles of the
    // winery's children are gathered one by one, and none may touch the area covered so far.
    for (int tank = 0; tank < 12; ++tank)
        createContainer({.parent = winery});
    QRegion covered;
    for (const Row& row : from(OBJETOS).where(OBJETOS.objPadre == winery).all()) {
        const QRect bounds(row[OBJETOS.objX], row[OBJETOS.objY], row[OBJETOS.objAncho], row[OBJETOS.objAlto]);
        EXPECT_FALSE(covered.intersects(bounds));
        covered += bounds;
    }

    EXPECT_EQ(refusalOf([&] { createLeg({.winery = winery, .number = 1, .levels = {1}}); }),
              ErrorCode::NoMapCode);
    EXPECT_EQ(refusalOf([&] { createLeg({.winery = winery, .levels = {1000}}); }), ErrorCode::NoMapCode);
    EXPECT_EQ(refusalOf([&] {
                  createContainer({location(1, 1), ContainerType::Vessel});
              }),
              ErrorCode::LocationTaken);
    // The location is free, so it is the type that is refused: a tank does not go on a leg.
    EXPECT_EQ(refusalOf([&] {
                  createContainer({location(2, 1), ContainerType::Tank});
              }),
              ErrorCode::WrongPlace);
}

// A place that cannot be made says why, and nothing of it is written.
TEST_F(Books, APlaceThatCannotBeMadeSaysWhy)
{
    // Like refusalOf, but gives the message in place of the code, and an empty text if the step
    // went through.
    const auto said = [](const std::function<void()>& step) {
        const auto before = everyTable();
        try {
            step();
        } catch (const CellarRefusal& refusal) {
            EXPECT_EQ(everyTable(), before);
            return QString::fromUtf8(refusal.what());
        }
        return QString();
    };
    const struct {
        std::function<void()> step;
        QString refusal;
    } cases[] = {
        {[] { createWinery({.company = 0, .number = 7}); }, "Una bodega debe pertenecer a un núcleo."},
        {[] { createWinery({.company = 1, .number = 1}); }, "Ya existe la bodega 1."},
        {[&] { createLeg({.winery = winery, .number = 1, .levels = {1}}); }, "Ya existe la pierna 1."},
        {[&] { createLeg({.winery = tank1, .levels = {1}}); }, "CEN TK1 no es una bodega."},
        {[&] { createContainer({.parent = winery, .capacity = -1}); }, "La capacidad no puede ser negativa."},
        {[&] {
             createContainer({location(1, 1), ContainerType::Vessel});
         },
         placeName(location(1, 1)) + " no es una ubicación libre."},
    };
    for (const auto& [step, refusal] : cases)
        EXPECT_EQ(said(step), refusal);

    // A step that needs the one container of a place says whether it found none or several.
    const qint64 empty = createWinery({.company = 1, .number = 500, .name = "VACIA"});
    EXPECT_EQ(said([&] { soleContainerIn(empty); }), "No hay ningún recipiente en VACIA.");
    EXPECT_EQ(said([&] { soleContainerIn(winery); }),
              "Hay varios recipientes en BODEGA CENTRAL: indique uno.");

    // A permanent set lies within one leg and overlaps no other; what stops it is recorded.
    const qint64 otherLeg = createLeg({.winery = winery, .levels = {2}});
    qint64 set = 0;
    // This program does not throw its refusals; the reason is read from the current error after
    // the call.
    const auto recorded = [&](qint64 first, qint64 last) {
        pcrearpermanente(first, last, set);
        return xgetError()->context;
    };
    EXPECT_EQ(recorded(location(1, 1), mapcode::ofLocation(otherLeg, 1, 1)),
              "Las dos ubicaciones deben ser de la misma pierna.");
    // Sets up the overlap: the set takes positions 1 and 2, and the next attempt, 2 to 3, shares
    // position 2.
    pcrearpermanente(location(1, 1), location(1, 2), set);
    ASSERT_NE(set, 0);
    EXPECT_EQ(recorded(location(1, 2), location(1, 3)),
              "Alguna de las ubicaciones ya está en un conjunto permanente.");
}

TEST_F(Books, WineEntersInBaseUnitsAndLeavesBySaleOrLoss)
{
    // The same wine and year join the lot already there: 2.5 hl are 250 l, on top of 1000. The
    // same wine of 2024 is refused below.
    EXPECT_EQ(enterLot({tank1, "MALBEC", 2023, {2.5_d, hectolitres}}), malbec);
    const qint64 lot = enterLot({tank3, "SYRAH", 2024, {3, hectolitres}});
    EXPECT_EQ(held(tank1), "MALBEC 1250");
    EXPECT_EQ(quantityText(contentsOf(tank3)), "300 l");
    EXPECT_EQ(refusalOf([&] { enterLot({tank1, "MALBEC", 2024, {1}}); }), ErrorCode::ContainerTaken);
    EXPECT_EQ(refusalOf([&] { enterLot({tank4, "NADA", 2024, {1}}); }), ErrorCode::UnknownProduct);

    // Leaves 299.5 l of 300, so a sale of 3 hl is refused and one of 2.995 hl takes exactly the
    // rest. After that the lot is in no container.
    lowerLot({.lot = lot, .kind = Outflow::Loss, .quantity = {0.5_d}, .cause = 7});
    EXPECT_EQ(refusalOf([&] { lowerLot({lot, Outflow::Sale, {3, hectolitres}}); }), ErrorCode::NotEnoughWine);
    lowerLot({lot, Outflow::Sale, {2.995_d, hectolitres}});
    EXPECT_EQ(held(tank3), "");
    EXPECT_EQ(refusalOf([&] { lowerLot({lot, Outflow::Sale, {1}}); }), ErrorCode::LotNotThere);

    // The losses and sales stay pending until the caller commits.
    EXPECT_EQ(committed({MERMAS.MermNro}), Rows());
    commit();
    EXPECT_EQ(committed({MERMAS.mermtipo, MERMAS.mermcod, MERMAS.mermcant}),
              (Rows{{"M", 7, 0.5_d}, {"V", 0, 299.5_d}}));
}

TEST_F(Books, ARackingRelocatesSplitsOrAddsUpAndCanBeUndone)
{
    // The whole content moves, so the lot keeps its number and only changes container.
    move(tank1, tank3, 1000, 1);
    EXPECT_EQ(findLot(malbec)->container, tank3);

    // A part moves, so it becomes a lot of its own and the rest keeps the old number.
    move(tank3, tank4, 400, 2);
    const qint64 part = lotsIn(tank4).at(0).number;
    EXPECT_NE(part, malbec);
    EXPECT_EQ(held(tank3), "MALBEC 600");

    // 6 hl are the 600 l left: they join the 400 of the part, and the first lot ends in no
    // container.
    rack({tank3, malbec, tank4, {6, hectolitres}}, byOrder(3));
    EXPECT_EQ(findLot(part)->quantity.amount, 1000);
    EXPECT_EQ(findLot(malbec)->container, 0);
    expectSoundBooks();

    EXPECT_EQ(undo(2), ErrorCode::LaterMoves);
    // Undone from the last to the first, since an order with later moves on its wine is refused,
    // as just seen.
    for (const int order : {3, 2, 1})
        EXPECT_EQ(undo(order), 0);
    EXPECT_EQ(findLot(malbec)->container, tank1);
    // Empty tanks add nothing to the text, so this also shows that the other two hold no wine.
    EXPECT_EQ(held(tank1) + held(tank3) + held(tank4), "MALBEC 1000");
}

TEST_F(Books, RackingsThatCannotBeDoneAreRefused)
{
    // Amounts that are too large exceed the limit by 0.01: the tank holds 1000 and the barrel
    // takes 225. As none of the cases is carried out, they do not affect one another.
    const std::pair<Racking, int> cases[] = {
        {{tank1, 0, tank3, {1000.01_d, litres}}, ErrorCode::NotEnoughWine},
        {{tank3, 0, tank4, {1, litres}}, ErrorCode::NotEnoughWine},
        {{tank1, 0, tank2, {10, litres}}, ErrorCode::ContainerTaken},
        {{tank1, 0, barrel1, {225.01_d, litres}}, ErrorCode::OverCapacity},
        {{tank1, 0, tank3, {10, kilos}}, ErrorCode::UnitsDoNotConvert},
        {{tank1, 0, tank3, {0, litres}}, ErrorCode::WrongQuantity},
        {{tank1, 0, tank3, {-5, litres}}, ErrorCode::WrongQuantity},
        {{tank1, syrah, tank3, {10, litres}}, ErrorCode::LotNotThere},
        {{tank1, 0, tank1, {10, litres}}, ErrorCode::WrongPlace},
        {{tank1, 0, leg, {10, litres}}, ErrorCode::WrongPlace},
        {{tank1, 0, 0, {10, litres}}, ErrorCode::WrongPlace},
    };
    enterLot({store, "SYRAH", 2020, {5}});
    // The number printed on failure is the position of the case in the list.
    for (const auto& test : cases)
        EXPECT_EQ(refusalOf([&] { rack(test.first, byOrder(1)); }), test.second) << &test - cases;

    // Exactly the barrel's capacity, which is accepted; the wine is sent to the location and
    // reaches the barrel that stands there.
    move(tank1, location(1, 1), 225);
    setLocals("chequearcap", "N");
    move(tank1, barrel1, 5);
    setLocals("chequearcap", "S");
    move(barrel1, tank3, 230, 2);
    // The check of capacity is on again, yet the barrel gets back its 230 l: undoing restores what
    // was there.
    EXPECT_EQ(undo(2), 0);
    EXPECT_EQ(held(barrel1), "MALBEC 230");
}

TEST_F(Books, LotsOfDifferentUnitsAddUpOnlyWithoutRounding)
{
    const qint64 lot = enterLot({tank3, "MALBEC", 2023, {2}});
    // Changes the unit alone, so the 2 litres become 2 hectolitres. 10.5 l would be 0.105 hl and
    // is refused, while 10 l are 0.10 hl and bring the lot to 2.1.
    update(LOTES, {{LOTES.LoteMed, hectolitres}}, LOTES.LoteNro == lot);

    EXPECT_EQ(refusalOf([&] { move(tank1, tank3, 10.5_d); }), ErrorCode::UnitsDoNotConvert);
    move(tank1, tank3, 10);
    EXPECT_EQ(quantityText(contentsOf(tank3)), "2,1 hl");
    EXPECT_EQ(undo(1), 0);
    EXPECT_EQ(held(tank1) + ", " + held(tank3), "MALBEC 1000, MALBEC 2");
}

TEST_F(Books, AStoreKeepsElaborationsApartAndGivesOneLotOrAll)
{
    move(tank1, store, 100);
    move(tank2, store, 50);
    move(tank1, store, 100);
    EXPECT_EQ(held(store), "MALBEC 200, SYRAH 50");

    const qint64 other = createContainer({.parent = winery, .multiLot = true});
    // With two lots in the store and none named, an amount must be the whole content: 200 of 250
    // is refused, while 230 passes further down, once 20 have been taken out.
    EXPECT_EQ(refusalOf([&] { move(store, other, 200); }), ErrorCode::WrongQuantity);
    // The amount is right here, but a tank takes one lot only and the store would send two.
    EXPECT_EQ(refusalOf([&] { move(store, tank3, 250); }), ErrorCode::ContainerTaken);
    rack({store, lotsIn(store).back().number, tank3, {20}}, byOrder(1));
    move(store, other, 230);
    EXPECT_EQ(held(other), "MALBEC 200, SYRAH 30");
}

TEST_F(Books, AVesselTakesItsWineToAFreeLocation)
{
    move(tank1, barrel1, 200);
    EXPECT_EQ(refusalOf([&] { transferVessel(barrel1, location(1, 2), byOrder(2)); }),
              ErrorCode::LocationTaken);
    EXPECT_EQ(refusalOf([&] { transferVessel(tank1, location(2, 1), byOrder(2)); }), ErrorCode::WrongPlace);

    // Position 0 stands for the level as a whole, and the barrel gets its first free location.
    transferVessel(barrel1, location(2, 0), byOrder(2));
    EXPECT_EQ(soleContainerIn(location(2, 1)), barrel1);
    expectSoundBooks();

    // Given only the leg, the second barrel lands on the location that the first has just left,
    // which blocks the undoing of order 2 until it moves on.
    transferVessel(barrel2, leg, byOrder(3));
    EXPECT_EQ(undo(2), ErrorCode::LocationTaken);
    transferVessel(barrel2, location(2, 3), byOrder(4));
    EXPECT_EQ(undo(3), ErrorCode::LaterMoves);
    EXPECT_EQ(undo(2), 0);
    EXPECT_EQ(soleContainerIn(location(1, 1)), barrel1);
}

TEST_F(Books, AMoveStaysOnceItsWineIsSoldOrItsTankRefilled)
{
    move(tank1, tank3, 1000, 1);
    // Refills the emptied tank with another wine, so the first move has nowhere to return its own.
    move(tank2, tank1, 100, 2);
    EXPECT_EQ(undo(1), ErrorCode::ContainerTaken);

    // A sale counts as a later move of the wine, so the racking before it can no longer be undone.
    lowerLot({syrah, Outflow::Sale, {1}});
    EXPECT_EQ(undo(2), ErrorCode::LaterMoves);
}

TEST_F(Books, AContainerThatAnotherStationHoldsIsBookedOnlyOnceItLetsGo)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer: any station's write holds the whole file, numerator and all.";
    // As the container's editor holds its row while it stores a new code.
    atOtherStation([&] { update(OBJETOS, {{OBJETOS.ObjAlt, "TQ3"}}, OBJETOS.ObjCod == tank3); });
    int waits = 0;
    // The handlers below refer to locals of this test, so the handler is cleared however the test
    // ends.
    const auto noWait = qScopeGuard([] { Connection::setLockWait({}); });
    const auto before = everyTable();

    // Returning false gives up the wait: the entry fails after one call, with nothing written.
    Connection::setLockWait([&] {
        ++waits;
        return false;
    });
    EXPECT_THROW(enterLot({tank3, "SYRAH", 2024, {100}}), DatabaseError);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(everyTable(), before);
    // Ends the failed transaction before the second attempt.
    rollback();

    // Here the other station commits during the wait, which frees the row, and true asks to try
    // again. The count goes on from 1 to 2, so one wait was enough.
    Connection::setLockWait([&] {
        ++waits;
        atOtherStation(commit);
        return true;
    });
    enterLot({tank3, "SYRAH", 2024, {100}});
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(held(tank3), "SYRAH 100");
}

} // namespace
} // namespace talmira
