/*
 * Takes orders through their whole life on a small sample cellar: created, programmed, advanced,
 * fulfilled, cancelled, returned to draft and deleted. The procedures are mostly called through
 * run, and the outcome is read from committed rows, from the wine held in a container, or by
 * comparing every table with a copy taken beforehand. Statuses appear as plain numbers: -2
 * cancelled, -1 draft, 0 programmed, 1 in progress, 2 finished. A refused step must leave the
 * tables as it found them, which is why many tests take that copy first.
 */
#include "database/tables/cellar.h"
#include "database/tables/security.h"
#include "database/tables/stock.h"
#include "orders/order_records.h"
#include "orders/order_tree.h"
#include "runtime/session/session.h"
#include "support/sample_cellar.h"

namespace talmira {
namespace {

class LifeCycle : public CellarTest {
protected:
    /// The error with which a procedure ends, which must be the current one.
    template <typename Procedure, typename... Arguments>
    static int run(Procedure procedure, Arguments&&... arguments)
    {
        xNoError();
        // No test expects -99, so a procedure that forgets to set its error fails the comparison
        // with the current error, which was cleared just before.
        int error = -99;
        procedure(arguments..., error);
        EXPECT_EQ(xgetError()->code, error);
        return error;
    }
    static int fulfil(OrderKey order, PendingLines lines = PendingLines::Fulfil)
    {
        return run(fulfilOrderAndCommit, order, now(), lines);
    }

    /// "1: 2 0", the committed statuses of the header and of its lines.
    QString statuses(OrderKey order)
    {
        QString text;
        // A missing order gives an empty text, and an order without lines gives its header alone,
        // as in "0:".
        for (const auto& row : committed({TRABAJOS.trabStat}, ofOrder(TRABAJOS, order)))
            text += row[0].display() + u':';
        for (const auto& row : committed({TLINEAS.trabLiStat}, ofOrder(TLINEAS, order)))
            text += u' ' + row[0].display();
        return text;
    }
    static Undoable undoable(OrderKey order)
    {
        Undoable answer;
        pislast(order.number, answer);
        // Asking whether an order can be undone must not leave a transaction open.
        EXPECT_TRUE(database().isIdle());
        return answer;
    }
    static void reserve(LineKey line)
    {
        given(LOTRES.columns(), {{1, line.order.number, line.order.sub, line.line}});
    }
};

TEST_F(LifeCycle, OrdersAreNumberedByClassAndCampaignAndSubOrdersByTheirParent)
{
    OrderKey order;
    pcreartrabvacio(OrderClass::Winery, OrderType::Order, {}, order);
    pcreartrabvacio(OrderClass::Field, OrderType::Part, {}, order);
    // A planned start on 1 May 2024 falls in campaign 2025, so the short number begins again at 1.
    // The field order also gets its own 1, while the next winery order of 2024 gets 2. The main
    // number runs on through all of them, from 1 to 4.
    pcrearorden({.plannedStart = DateTime(QDate(2024, 5, 1))}, order);
    pcrearorden({.winery = 1}, order);
    // The sub-order keeps its parent's number 4 and short number 2, takes sub-number 1, and stores
    // the 3 as the parent line it hangs from.
    pcreartrabvacio(OrderClass::Winery, OrderType::Order, {order, 3}, order);
    EXPECT_EQ(committed({TRABAJOS.trabNro, TRABAJOS.trabSNro, TRABAJOS.trabAbrv, TRABAJOS.trabCamp,
                         TRABAJOS.trabClas, TRABAJOS.trabCTM, TRABAJOS.trabLPadr}),
              (Rows{{1, 0, 1, 2024, "B", 0, 0},
                    {2, 0, 1, 2024, "C", 0, 0},
                    {3, 0, 1, 2025, "B", 0, 0},
                    {4, 0, 2, 2024, "B", 1, 0},
                    {4, 1, 2, 2024, "B", 1, 3}}));

    // No order 77 exists to be the parent, so the key comes back with number 0.
    pcreartrabvacio(OrderClass::Winery, OrderType::Order, {{77}}, order);
    EXPECT_EQ(order.number, 0);
    EXPECT_EQ(xgetError()->code, ErrorCode::OrderNotFound);

    // Late in 9999, past the closing date, a campaign of five digits would begin.
    pcrearorden({.plannedStart = DateTime(QDate(9999, 12, 31), QTime(23, 59))}, order);
    EXPECT_EQ(order.number, 0);
    EXPECT_EQ(xgetError()->code, ErrorCode::OrderNotCreated);
    EXPECT_EQ(xgetError()->context, "La fecha de inicio prevista cae en la campaña 10000, que no existe.");
    // The two refusals used up no number: this order gets 5, the one after 4.
    pcrearorden({.plannedStart = DateTime(QDate(9999, 1, 1))}, order);
    EXPECT_EQ(committed({TRABAJOS.trabNro, TRABAJOS.trabAbrv, TRABAJOS.trabCamp}, TRABAJOS.trabCamp == 9999),
              (Rows{{5, 1, 9999}}));
}

TEST_F(LifeCycle, FulfillingMovesTheWineAndCancellingBringsItBack)
{
    // Each line needs the one before it: 200 of the 400 l that reach tank3 go on to barrel1, and
    // the barrel is then carried, full, to another location. Fulfilling in any other order would
    // find too little wine or an empty barrel.
    const OrderKey order = programmedOrder({racking(tank1, tank3, 400),
                                            racking(tank3, barrel1, 200),
                                            transfer(barrel1, location(2, 2)),
                                            {"SULFIT"}});
    reserve({order, 1});
    // One row belongs to the order and one to sub-order 1 of the same number, so that the
    // cancellation can be seen to remove the first and spare the second.
    given(TRABCONS.columns(), {{order.number, 0, 4, "SO2"}, {order.number, 1, 1, "SO2"}});
    // A moment in the past shows that the dates stored are the ones passed in, not the time of the
    // call.
    const DateTime moment = now().addDays(-1);

    EXPECT_EQ(run(fulfilOrderAndCommit, order, moment, PendingLines::Fulfil), 0);
    EXPECT_EQ(statuses(order), "2: 2 2 2 2");
    EXPECT_EQ(committed({TRABAJOS.trabFHIniR, TRABAJOS.trabFHFinR}), (Rows{{moment, moment}}));
    // Moves are signed: tank3 receives 400 l by the first line and gives 200 l by the second, both
    // under the order's reference.
    EXPECT_EQ(committed({STOCK.stkmFech, STOCK.stkmRef, STOCK.stkmCant}, STOCK.stkmDepo == tank3),
              (Rows{{moment.date(), "OT 1", 400}, {moment.date(), "OT 1", -200}}));
    // Fulfilling the line has used up the reservation made for it.
    EXPECT_EQ(committed({LOTRES.LoteNro}), Rows());
    EXPECT_EQ(undoable(order), Undoable::Yes);
    EXPECT_EQ(held(soleContainerIn(location(2, 2))), "MALBEC 200");
    EXPECT_EQ(fulfil(order), ErrorCode::OrderNotActive);

    // The user is set only now, so the 7 in the header and in the audit text must come from the
    // cancellation.
    setLocals("usuario", 7);
    EXPECT_EQ(run(panularorden, order), 0);
    EXPECT_EQ(committed({TRABAJOS.trabStat, TRABAJOS.trabModiUs}), (Rows{{-2, 7}}));
    EXPECT_EQ(committed({AUDITO.UsuaCod, AUDITO.AudiTexto}), (Rows{{7, "Elimina Orden      1 {       1}"}}));
    EXPECT_EQ(committed({TRABCONS.trabSNro}), Rows{{1}});
    // The three texts are joined, so the sum matches only if tank3 and barrel1 are empty again and
    // tank1 holds all of its 1000 l.
    EXPECT_EQ(held(tank1) + held(tank3) + held(barrel1), "MALBEC 1000");
    EXPECT_EQ(soleContainerIn(location(1, 1)), barrel1);
    EXPECT_EQ(undoable(order), Undoable::NoLotRecord);
    expectSoundBooks();
}

TEST_F(LifeCycle, AnOrderWhoseSecondLineFailsLeavesEveryTableAsItWas)
{
    // The first line succeeds and leaves 600 l in tank1, so the second fails on its 700 l. What is
    // tested is that the first line's moves are taken back as well.
    const OrderKey order =
        programmedOrder({racking(tank1, tank3, 400), racking(tank1, tank4, 700), {"LAVADO"}});
    const auto before = everyTable();

    EXPECT_EQ(fulfil(order), ErrorCode::NotEnoughWine);
    EXPECT_EQ(xgetError()->context, "Línea 2: No se pueden sacar 700 l de CEN TK1: el lote 1 tiene 600 l.");
    EXPECT_TRUE(database().isIdle());
    EXPECT_EQ(everyTable(), before);
}

TEST_F(LifeCycle, AnOrderCanBeStoredProgrammedAndFulfilledInOneTransaction)
{
    const auto before = everyTable();
    // Tank1 holds 1000 l, so 400 succeeds and 4000 fails, in the latter case after the line from
    // tank2 has already gone through.
    for (const int amount : {400, 4000}) {
        OrderKey order;
        OrderDiagnostics diagnostics;
        createOrder({}, order);
        addLine(order, "MOVLOT", racking(tank2, tank4, 100).work);
        addLine(order, "MOVLOT", racking(tank1, tank3, amount).work);
        programmeOrder(order, diagnostics);
        // Taken inside the open transaction: a failed fulfilment must undo its own moves but keep
        // the order that the same transaction created and programmed. Only the rollback at the end
        // of the round removes that too.
        const auto programmed = everyTable();
        if (fulfilOrder(order, now()) == 0)
            EXPECT_EQ(held(tank3), "MALBEC 400");
        else
            EXPECT_EQ(everyTable(), programmed);
        rollback();
        EXPECT_EQ(everyTable(), before);
    }
}

TEST_F(LifeCycle, ARefusedCancellationLeavesNothingHalfUndone)
{
    const OrderKey order = programmedOrder({racking(tank1, tank3, 400), racking(tank2, tank4, 100)});
    fulfil(order);
    // Moves on 10 l of the wine that the first order brought to tank3. Its line into tank4 could
    // still be undone, but an order is cancelled whole or not at all.
    fulfil(programmedOrder({racking(tank3, store, 10)}));
    const auto before = everyTable();

    EXPECT_EQ(undoable(order), Undoable::LaterActions);
    EXPECT_EQ(run(panularorden, order), ErrorCode::LaterMoves);
    EXPECT_EQ(everyTable(), before);
}

TEST_F(LifeCycle, AMissingOrderIsAnErrorExceptToAdvanceDeleteCancelOrReturnItToDraft)
{
    const auto before = everyTable();
    EXPECT_EQ(run(pavanceorden, OrderKey{9}), 0); // and records nothing
    EXPECT_EQ(fulfil({9}), ErrorCode::OrderNotFound);
    EXPECT_EQ(run(pborraorden, OrderKey{9}), 0);
    EXPECT_EQ(everyTable(), before);

    // Another station deleted the header: what is left under its key goes, that key's and no other.
    given(TRABCONS.columns(), {{9, 0, 1, "SO2"}, {9, 1, 1, "SO2"}});
    given({TMOVIM.trabNro, TMOVIM.trabSNro, TMOVIM.TrabLin, TMOVIM.movNro}, {{9, 0, 1, 1}, {9, 1, 1, 2}});
    commit();
    setLocals("usuario", 7);
    EXPECT_EQ(run(panularorden, OrderKey{9}), 0);
    EXPECT_EQ(committed({TRABCONS.trabSNro}), Rows{{1}});
    // With no header left to read, the first number in the audit text is 0, and the order's own
    // number still appears in the braces.
    EXPECT_EQ(committed({AUDITO.UsuaCod, AUDITO.AudiTexto}), (Rows{{7, "Elimina Orden      0 {       9}"}}));
    EXPECT_EQ(run(ppasaborrador, OrderKey{9}), 0);
    // Returning the order to draft clears its moves even without a header, and those of sub-order
    // 1 stay.
    EXPECT_EQ(committed({TMOVIM.trabSNro}), Rows{{1}});
    EXPECT_EQ(committed({TRABAJOS.trabNro}), Rows());
}

TEST_F(LifeCycle, ProgrammingNamesEveryLineWithoutItsPlaces)
{
    const OrderKey order = draftOrder({racking(tank1, 0, 5), {"LAVADO"}, transfer(0, leg)});
    OrderDiagnostics diagnostics;
    EXPECT_EQ(run(pprogramar, order, CheckMode::Relaxed, diagnostics), ErrorCode::LineIncomplete);
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0].error->context, "Orden 1 (campaña 2024), línea 1: debe indicar el destino.");
    EXPECT_EQ(diagnostics[1].where.line, 3);
    EXPECT_EQ(statuses(order), "-1: -1 -1 -1");

    setLineWork({order, 1}, racking(tank1, tank3, 5).work);
    EXPECT_EQ(run(pborralinea, LineKey{order, 3}), 0);
    EXPECT_EQ(run(pprogramar, order, CheckMode::Normal, diagnostics), 0);
    // The same list is passed in again, so this also shows that the entries of the failed attempt
    // are cleared.
    EXPECT_TRUE(diagnostics.empty());
    EXPECT_EQ(statuses(order), "0: 0 0");
    EXPECT_EQ(run(pprogramar, order, CheckMode::Normal, diagnostics), ErrorCode::OrderNotProgrammable);
    // Once programmed, a line can be neither changed nor deleted until the order returns to draft.
    EXPECT_EQ(setLineWork({order, 1}, {}), ErrorCode::LineNotDraft);
    EXPECT_EQ(run(pborralinea, LineKey{order, 1}), ErrorCode::LineNotDraft);
}

TEST_F(LifeCycle, EachWayOfFulfillingTreatsPendingLinesAsItSays)
{
    // Advance and Ignore both finish the header. Advance puts the pending line in progress, Ignore
    // leaves it programmed, and Refuse returns an error and changes neither. No wine moves in any
    // of the three, which the empty tank3 confirms at the end.
    for (const auto& [lines, error, expected] : {std::tuple{PendingLines::Advance, 0, "2: 1"},
                                                 {PendingLines::Ignore, 0, "2: 0"},
                                                 {PendingLines::Refuse, 234, "0: 0"}}) {
        const OrderKey order = programmedOrder({racking(tank1, tank3, 5)});
        EXPECT_EQ(fulfil(order, lines), error);
        EXPECT_EQ(statuses(order), expected);
    }
    const OrderKey empty = programmedOrder({});
    // The moment is checked even when there are no lines: a minute ahead is refused. With a valid
    // moment the call succeeds, yet the header stays programmed because nothing was fulfilled.
    EXPECT_EQ(run(fulfilOrderAndCommit, empty, now().addSeconds(60), PendingLines::Ignore), 241);
    EXPECT_EQ(fulfil(empty), 0);
    EXPECT_EQ(statuses(empty), "0:");
    EXPECT_EQ(held(tank3), "");
}

TEST_F(LifeCycle, LinesFulfilledOneByOneCarryTheHeaderAndTheParentAlong)
{
    const OrderKey parent = programmedOrder({{"LAVADO"}, {"LAVADO"}});
    const OrderKey order = programmedOrder({racking(tank1, tank3, 5), {"LAVADO"}}, {parent, 2});
    const auto fulfilLine = [&](int line, DateTime moment) {
        return run(pcumplelinea, LineKey{order, line}, moment, LineFulfilment::Alone);
    };

    EXPECT_EQ(fulfilLine(1, now().addSeconds(60)), ErrorCode::FulfilmentInFuture);
    EXPECT_EQ(fulfilLine(1, now()), 0);
    EXPECT_EQ(fulfilLine(1, now()), ErrorCode::LineNotPending);
    EXPECT_EQ(statuses(order), "1: 2 0");
    EXPECT_EQ(statuses(parent), "1: 0 1");
    EXPECT_EQ(fulfilLine(2, now()), 0);
    EXPECT_EQ(statuses(order), "2: 2 2");

    // The sub-order's wine goes back too, so it cannot stay finished.
    EXPECT_EQ(run(panularorden, parent), 0);
    EXPECT_EQ(held(tank1), "MALBEC 1000");
    // The sub-order is not cancelled with its parent: it goes back to programmed, header and lines
    // alike, and can be fulfilled again.
    EXPECT_EQ(statuses(order), "0: 0 0");
}

TEST_F(LifeCycle, OnlyAnOrderThatHasNotStartedReturnsToDraft)
{
    const OrderKey order = programmedOrder({{"LAVADO"}, {"SULFIT"}});
    EXPECT_EQ(run(ppasaborrador, order), 0);
    EXPECT_EQ(statuses(order), "-1: -1 -1");
    EXPECT_EQ(run(ppasaborrador, order), ErrorCode::OrderNotActive);
    EXPECT_EQ(run(pavanceorden, order), ErrorCode::OrderNotActive);

    const OrderKey started = programmedOrder({{"LAVADO"}});
    EXPECT_EQ(run(pavanceorden, started), 0);
    // The advance is still uncommitted, so the committed status of the line reads 0. It shows as 1
    // after the refused return to draft below. The header stays at 0 throughout, so that refusal
    // rests on the line's status.
    EXPECT_EQ(statuses(started), "0: 0");
    EXPECT_EQ(run(ppasaborrador, started), ErrorCode::OrderHasStartedLines);
    EXPECT_EQ(xgetError()->context, "Orden = 2/0");
    EXPECT_EQ(statuses(started), "0: 1");
}

TEST_F(LifeCycle, ADraftIsDeletedWithAllItsDescendantsOrNotAtAll)
{
    const OrderKey order = draftOrder({racking(tank1, tank3, 5)});
    const OrderKey child = draftOrder({racking(tank1, tank3, 5)}, {order, 1});
    // Three levels share number 1: the child takes sub-number 1 and the grandchild 2. The
    // programmed grandchild is the one that stops the deletion, and the error names it as 1/2.
    const OrderKey grandchild = programmedOrder({{"LAVADO"}}, {child, 1});
    const auto before = everyTable();

    EXPECT_EQ(run(pborraorden, order), ErrorCode::OrderNotDraft);
    EXPECT_EQ(xgetError()->context, "Orden = 1/2");
    EXPECT_EQ(everyTable(), before);

    // A cancelled order cannot be deleted on its own, but it no longer stops the deletion of the
    // draft above it.
    run(panularorden, grandchild);
    EXPECT_EQ(run(pborraorden, grandchild), ErrorCode::OrderNotDraft);
    EXPECT_EQ(run(pborraorden, order), 0);
    for (const Term& key : {TRABAJOS.trabNro, TLINEAS.trabNro, TOBJETOS.trabNro})
        EXPECT_EQ(committed({key}), Rows());
}

TEST_F(LifeCycle, ARefusedLineDeletionKeepsItsObjectsAndTheCallersWork)
{
    const OrderKey order = draftOrder({racking(tank1, tank3, 5)});
    reserve({order, 1});
    // Stands for work that the caller has done and not yet committed. The refused deletion must
    // undo its own steps only, so the 9 has to be there afterwards.
    psetmodius(order, 9);

    EXPECT_EQ(run(pborralinea, LineKey{order, 1}), ErrorCode::LineInUse);
    EXPECT_EQ(lineWork({order, 1}).destination, tank3);
    EXPECT_EQ(findOrder(order).value()[TRABAJOS.trabModiUs], 9);
}

TEST_F(LifeCycle, TheTreeLoadsLevelByLevel)
{
    const OrderKey order = draftOrder({racking(tank1, tank3, 1250.5_d), {"LAVADO"}});
    draftOrder({}, {order, 2});
    draftOrder({}, {order});
    std::vector<OrderNode> rows;
    // The key is taken by value because callers pass keys out of rows, which this call fills anew.
    const auto load = [&](OrderNodeKey key, bool withRoot, int depth) {
        parbolorden(key, withRoot, depth, rows);
        // Each text begins with the parent's row, counted from 1 with 0 for none, and S or N for
        // opened or not. "5N Orden 1/1" thus hangs from the fifth row, the washing line.
        QStringList texts;
        for (const OrderNode& row : rows)
            texts << QString("%1%2 %3").arg(row.parentRow).arg(row.key.opened ? 'S' : 'N').arg(row.text);
        return texts;
    };
    const auto textOf = [](OrderNodeKey key) {
        QString text;
        ptextoorden(key, text);
        return text;
    };

    ASSERT_EQ(load({.line = {order}}, true, 2),
              (QStringList{"0S Orden 1 - TRASIEGOS (Borrador)", "1N 1 - TRASIEGO, 1.250,5 l (Borrador)",
                           "2N Origen", "2N Destino", "1N 2 - LAVADO (Borrador)",
                           "5N Orden 1/1 - TRASIEGOS (Borrador)", "1N Orden 1/2 - TRASIEGOS (Borrador)"}));
    EXPECT_THAT(textOf(rows[0].key).toStdString(), testing::HasSubstr("Bodega:          BODEGA CENTRAL"));
    EXPECT_THAT(textOf(rows[1].key).toStdString(), testing::HasSubstr("Destino:         CEN TK3"));
    ASSERT_EQ(load(rows[2].key, false, 1), QStringList{"0N CEN TK1"});
    EXPECT_EQ(textOf(rows[0].key), "Objeto:          CEN TK1\nLote 1:          1.000 l de VINO MALBEC 2023");
    EXPECT_TRUE(load({.line = {{99}}}, true, 2).isEmpty());
}

} // namespace
} // namespace talmira
