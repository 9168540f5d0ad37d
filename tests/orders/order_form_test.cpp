/*
 * Enters and changes orders through the order form and checks what reaches the database, and when.
 * A line's dialog writes inside the order's open transaction, and going back to the header with
 * Esc commits it, which is why many tests compare committed rows before and after that key. Others
 * put a proxy between the program and the server, to count statements or to lose a commit. The
 * rest cover changes made by another station, refused input and what may still change once an
 * order has left draft.
 */
#include "database/tables/cellar.h"
#include "orders/order_records.h"
#include "support/link_faults.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

const QString removeButton = "Elimina Información";
const QString editButton = "Modificar Línea de Trabajo";
// Told both for a key typed in the lines and for the remove button. The edit button has a wording
// of its own.
const QString programmedOrderRefusal = "No se puede modificar una orden de trabajo programada o cumplida";

class OrderEntry : public ScreenTest, public SampleCellar {
protected:
    // Copies the key, because the form stays open after this function has returned.
    static ScreenDriver edit(OrderKey order)
    {
        return open([=] { torden(order); });
    }
    // No condition is given, so it is meant for tests that have a single order. It commits, so
    // that other stations see the change.
    static void storeHeader(std::initializer_list<Assignment> header)
    {
        update(TRABAJOS, header, {});
        commit();
    }
    // Takes a draft through both steps without committing, so a test that needs the result stored
    // must commit it itself. A failed ASSERT_EQ leaves only this function, not the test.
    static void fulfil(OrderKey order)
    {
        OrderDiagnostics diagnostics;
        ASSERT_EQ(programmeOrder(order, diagnostics), 0);
        ASSERT_EQ(fulfilOrder(order, now()), 0);
    }
};

} // namespace

TEST_F(OrderEntry, ARackingPickedFromTheListsMovesTheWine)
{
    OrderKey order;
    pcreartrabvacio(OrderClass::Winery, OrderType::Order, {}, order);
    auto screen = edit(order);
    screen.keys("desborre");
    screen.click("Urgente");
    // The empty order has no winery yet, and the form refuses to go on to the lines until one is
    // picked with F4.
    screen.press("Alt+C");
    screen.expectMessage("No existe la bodega indicada");
    screen.press("F4");
    screen.press("Return");
    screen.press("Alt+C");
    screen.keys("movlot\t");

    screen.press("F4");
    EXPECT_EQ(screen.column("Lugar"), QStringList({"CEN TK1", "CEN TK2"}));
    EXPECT_EQ(screen.column("Cantidad"), QStringList({"1.000,00", "500,00"}));
    screen.doubleClickCell(1, "Lugar");
    // Picking a vessel proposes its whole content, 500 l. The 200 typed further down replaces it.
    EXPECT_EQ(screen.text("Cantidad"), "500,00");
    screen.enter("Destino", "tk2");
    screen.expectMessage("El destino debe ser distinto del origen.");
    screen.enter("Destino", "tk9");
    screen.expectMessage("No se encuentra «TK9». Pulse F4 para elegir de la lista.");
    screen.keys("tk3\t200\t\t");

    EXPECT_EQ(screen.row(0), QStringList({"1", "MOVLOT", "TRASIEGO", "Borrador"}));
    // The line is on the screen but not yet committed. The Esc that follows goes back to the
    // header and stores both.
    EXPECT_EQ(committed({TLINEAS.TrabLin}), Rows());
    screen.press("Esc");
    EXPECT_EQ(committed({TRABAJOS.trabDes, TRABAJOS.trabUrg, TRABAJOS.trabCTM, TRABAJOS.trabUltLin}),
              (Rows{{"DESBORRE", 0, 1, 1}}));
    screen.press("Esc");
    fulfil(order);
    // Of the 500 l in tank2, 200 went to tank3 and 300 remain.
    EXPECT_EQ(held(tank2) + ", " + held(tank3), "SYRAH 300, SYRAH 200");
}

TEST_F(OrderEntry, TransfersCorrectionsAndOneLotOfSeveral)
{
    enterLot({store, "MALBEC", 2022, {30, litres}});
    // Two lots now lie in the same store, so naming the place is not enough to say which one is
    // moved.
    const qint64 second = enterLot({store, "SYRAH", 2022, {40, litres}});
    const OrderKey order = draftOrder({});
    auto screen = edit(order);
    screen.press("Alt+C");
    screen.keys("movvas\tb2\t");
    screen.press("F4");
    EXPECT_EQ(screen.column("Lugar").size(), 4);
    screen.press("Return");
    screen.press("Alt+C");

    screen.keys("sulfit\tcen tk1\t2,5\t\t");

    screen.keys("movlot\t");
    screen.press("F4");
    screen.enter("Código", "AL");
    // The second row is the SYRAH lot, and its 40 l become the quantity of the line.
    screen.doubleClickCell(1, "Lugar");
    screen.enter("Destino", "b1");
    screen.press("Alt+C");
    screen.click("Vuelve al Dialogo Anterior");

    // Only the object taken from the store carries a lot number. The vessels and the place have 0.
    EXPECT_EQ(committed({TOBJETOS.ObjCod, TOBJETOS.LoteNro}),
              (Rows{{barrel2, 0}, {location(1, 3), 0}, {tank1, 0}, {store, second}, {barrel1, 0}}));
    EXPECT_EQ(committed({TLINEAS.trabCant}), (Rows{{0}, {2.5_d}, {40}}));
    fulfil(order);
    EXPECT_EQ(held(barrel1), "SYRAH 40");
}

// Over a server, adding a line sends no statement twice: its dialog takes the order, the operation and the
// line just written from the screen rather than reading them again after the line's write.
TEST_F(OrderEntry, AddingALineReadsEachRowOnce)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link.";
    ProxiedStation station(settings());
    const OrderKey order = draftOrder({});
    auto screen = edit(order);
    screen.press("Alt+C");
    // Counts from here, with the lines already on the screen, so that only the work of adding one
    // is measured.
    station.proxy.countAfresh();
    screen.keys("sulfit\tcen tk1\t2,5\t\t");
    const LinkProxy::Traffic traffic = station.proxy.traffic();
    // Equal numbers mean that no text was sent twice. When they differ, the message lists the
    // statements.
    EXPECT_EQ(traffic.statements, traffic.distinctStatements) << traffic.texts.join("\n").toStdString();
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(committed({TLINEAS.trabOper, TLINEAS.trabCant}, ofOrder(TLINEAS, order)),
              (Rows{{"SULFIT", 2.5_d}}));
    EXPECT_EQ(committed({TOBJETOS.ObjCod}, ofOrder(TOBJETOS, order)), (Rows{{tank1}}));
}

// What a line's dialog writes is part of the order's transaction: when the link takes that transaction, the
// next step writes the dialog's work again with the line, every kind of line alike.
TEST_F(OrderEntry, ALineWrittenAgainAfterALostCommitKeepsWhatItsDialogWrote)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    for (const LinkFault* fault : {&commitDropped, &linkSilent}) {
        SCOPED_TRACE(fault->name);
        ProxiedStation station(settings());
        // Each fault gets an order of its own, and the checks are limited to it by ofOrder(),
        // since the rows of the round before are still stored.
        const OrderKey order = draftOrder({});
        auto screen = edit(order);
        screen.press("Alt+C");
        screen.keys("sulfit\tcen tk1\t2,5\t\t");
        // Seen from outside, the line does not exist yet: it is still in the transaction that the
        // fault is about to take.
        EXPECT_EQ(committed({TLINEAS.TrabLin}, ofOrder(TLINEAS, order)), Rows());
        // Armed just before the Esc that commits, so that the fault meets the commit and not the
        // statements before it.
        fault->arm(station.proxy);
        screen.press("Esc"); // back to the header, which commits
        expectToldOnce(screen, *fault, station.proxy);

        screen.press("Esc"); // written again, and committed as the screen closes
        EXPECT_EQ(screen.message(), "");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({TLINEAS.trabOper, TLINEAS.trabCant}, ofOrder(TLINEAS, order)),
                  (Rows{{"SULFIT", 2.5_d}}));
        EXPECT_EQ(committed({TOBJETOS.ObjCod}, ofOrder(TOBJETOS, order)), (Rows{{tank1}}));
    }
}

// The same for a stored line whose dialog "modificar" opens: what it changed is written again with the order.
TEST_F(OrderEntry, AStoredLineChangedInItsDialogIsWrittenAgainAfterALostCommit)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    for (const LinkFault* fault : {&commitDropped, &linkSilent}) {
        SCOPED_TRACE(fault->name);
        ProxiedStation station(settings());
        const OrderKey order = draftOrder({racking(tank1, tank3, 100)});
        // Stores the draft first, so that the lost transaction holds nothing but the change made
        // in the dialog.
        commit();
        auto screen = edit(order);
        screen.press("Alt+C");
        screen.click(editButton);
        screen.enter("Origen", "TK2");
        screen.press("Alt+C");
        // The new source TK2 is not committed yet, so the old tank1 still shows.
        EXPECT_EQ(committed({TOBJETOS.ObjCod}, ofOrder(TOBJETOS, order)), (Rows{{tank1}, {tank3}}));
        fault->arm(station.proxy);
        screen.press("Esc"); // back to the header, which commits
        expectToldOnce(screen, *fault, station.proxy);

        screen.press("Esc"); // written again, and committed as the screen closes
        EXPECT_EQ(screen.message(), "");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({TOBJETOS.ObjCod}, ofOrder(TOBJETOS, order)), (Rows{{tank2}, {tank3}}));
    }
}

TEST_F(OrderEntry, TheCrFollowsTheWineryAndComesBackWithIt)
{
    createWinery({.company = 1, .number = 2, .name = "NORTE", .shortName = "NOR"});
    const OrderKey order = draftOrder({});
    // Neither value is one the form would set by itself here, so it shows when one of them has
    // been replaced.
    storeHeader({{TRABAJOS.trabCTM, 7}, {TRABAJOS.trabModiUs, 5}});
    auto screen = edit(order);
    // Goes to the lines and back, because it is the return to the header that commits.
    const auto save = [&] {
        screen.press("Alt+C");
        screen.press("Esc");
        return committed({TRABAJOS.trabCTM, TRABAJOS.trabModiUs});
    };
    screen.enter("Bodega", "2");
    screen.enter("Bodega", "1");
    // Leaving winery 1 and coming back restores the stored 7. Staying on winery 2 below gives 2
    // instead.
    EXPECT_EQ(save(), (Rows{{7, 5}}));
    screen.enter("Bodega", "2");
    EXPECT_EQ(save(), (Rows{{2, 5}}));
    screen.type("Observaciones", "Con la bomba chica");
    // The new note sets trabModiUs to 1, while the change of winery alone had left it at 5.
    EXPECT_EQ(save(), (Rows{{2, 1}}));
}

TEST_F(OrderEntry, CodesOutOfRangeAreToldAndTheStatusIsKept)
{
    const OrderKey order = draftOrder({});
    storeHeader({{TRABAJOS.trabStat, 7}, {TRABAJOS.trabUrg, 5}});
    auto screen = edit(order);
    screen.expectMessage("Urgencia fuera de rango");
    screen.expectMessage("Status de la orden fuera de rango");
    screen.press("Alt+C");
    screen.expectMessage("Status de la orden fuera de rango");
    screen.click("Vuelve al Dialogo Anterior");
    // The two codes are treated differently: the urgency 5 is replaced by 9, while the status 7
    // stays as it was.
    EXPECT_EQ(committed({TRABAJOS.trabStat, TRABAJOS.trabUrg}), (Rows{{7, 9}}));
}

TEST_F(OrderEntry, AnOrderProgrammedMeanwhileIsShownAnewAndItsLinesAreClosed)
{
    auto screen = edit(draftOrder({racking(tank1, tank3, 100)}));
    screen.keys("otra");
    // Programmed and committed elsewhere while the form holds an unsaved description. The form
    // must drop "otra" and show TRASIEGOS again.
    atOtherStation([] { storeHeader({{TRABAJOS.trabStat, OrderStatus::Programmed}}); });
    screen.press("Alt+C");
    screen.expectMessage("TRABAJOS fue modificada.");
    EXPECT_EQ(screen.text("trabDes") + u' ' + screen.text("trabStat"), "TRASIEGOS Programada");
    EXPECT_EQ(screen.focus(), "Observaciones"); // back in the notes, the last field of the header

    screen.press("Alt+C");
    screen.keys("s");
    screen.expectMessage(programmedOrderRefusal);
    screen.click(removeButton);
    screen.expectMessage(programmedOrderRefusal);
    screen.click(editButton);
    screen.expectMessage("la orden de trabajo debe estar en borrador para poder modificarse");
}

TEST_F(OrderEntry, OfAFinishedOrderOnlyTheNotesChange)
{
    const OrderKey order = draftOrder({racking(tank1, tank3, 100)});
    fulfil(order);
    // The helper does not commit, so the fulfilment is stored here before the form opens.
    commit();
    auto screen = edit(order);
    // The click has no effect on a finished order: the focus goes to the notes, and the urgency is
    // still 9 below.
    screen.click("Urgente");
    EXPECT_EQ(screen.focus(), "Observaciones");
    screen.keys("Sin novedad\t");
    EXPECT_FALSE(screen.isEnabled(editButton));
    // The notes are committed on leaving the field, without going to the lines and back.
    EXPECT_EQ(committed({TRABAJOS.trabObs, TRABAJOS.trabUrg}), (Rows{{"Sin novedad", 9}}));
    screen.menu({"Acciones", "Eliminar"});
    screen.expectMessage("No se puede eliminar una orden de trabajo");
}

TEST_F(OrderEntry, AChangedOperationIsCheckedAndStampedWithoutADialog)
{
    const OrderKey order = draftOrder({{"MOVLOT"}});
    storeHeader({{TRABAJOS.trabModiUs, 5}});
    auto screen = edit(order);
    screen.enter("Final prev.", "31/2/24");
    EXPECT_EQ(screen.focus(), "Final prev.");
    screen.type("Final prev.", "1/3/24 8:00");
    screen.press("Alt+C");
    screen.keys("nada\t");
    screen.expectMessage("No existe Operación.");
    // LAVADO is known, unlike NADA, but it is a task and not an operation that a line can take.
    screen.keys("lavado\t");
    screen.expectMessage("Sólo pueden indicarse correcciones, trasiegos y traslados");
    screen.press("Esc");
    // Sets the 5 again, so that the 1 found at the end comes from the changed operation and not
    // from the date entered above.
    storeHeader({{TRABAJOS.trabModiUs, 5}});

    screen.press("Alt+C");
    screen.keys("sulfit\t");
    // One Esc is enough to reach the header, since the changed operation opened no dialog.
    screen.press("Esc");
    EXPECT_EQ(committed({TLINEAS.trabOper}), (Rows{{"SULFIT"}}));
    EXPECT_EQ(committed({TRABAJOS.trabModiUs}), (Rows{{1}}));
}

TEST_F(OrderEntry, TheTwoRoadsOfRemovalAndNumbersThatAreNotGivenAgain)
{
    auto screen = edit(draftOrder({{"SULFIT"}, racking(tank1, tank3, 100)}));
    screen.press("Alt+C");
    // The grid still shows a draft, so the refusal proves that the status is read again before
    // removing.
    setLineStatus(TLINEAS.TrabLin == 1, OrderStatus::Programmed); // since the grid was filled
    screen.menu({"Acciones", "Eliminar"});
    screen.expectMessage("No se puede eliminar una línea de trabajo programada");

    screen.press("Down");
    screen.menu({"Acciones", "Eliminar"});
    // The menu refuses a line that still has objects, while the button asks first and then removes
    // the line with its objects.
    screen.expectMessage("Eliminacion invalida, hay informacion en Objetos de la Orden de Trabajo ");
    screen.click(removeButton);
    screen.answer("¿Realmente desea eliminar estos datos?", Answer::Yes);
    screen.click(removeButton);
    screen.expectMessage("Debe seleccionar una línea de trabajo existente");

    screen.keys("movvas\t");
    screen.press("Esc");
    screen.click("Vuelve al Dialogo Anterior");
    EXPECT_EQ(committed({TLINEAS.TrabLin}), (Rows{{1}, {3}}));
    EXPECT_EQ(committed({TOBJETOS.ObjCod}), Rows());
}

TEST_F(OrderEntry, ALineEditedOnItsOwnIsCommittedWhileItIsADraft)
{
    const LineKey draft{draftOrder({racking(tank1, tank3, 100)}), 1};
    // Starts at -1, so that the 0 below must have been set by the call.
    int error = -1;
    auto screen = open([&] { puporlin(draft, error); });
    EXPECT_EQ(screen.text("Origen"), "CEN TK1");
    screen.enter("Origen", "TK2");
    screen.press("Alt+C");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(committed({TOBJETOS.ObjCod}), (Rows{{tank2}, {tank3}}));
    EXPECT_EQ(committed({TLINEAS.trabCant}), (Rows{{100}}));

    // Called without open(), because a line that is not a draft must be refused before any dialog
    // appears.
    puporlin({programmedOrder({racking(tank1, tank3, 100)}), 1}, error);
    EXPECT_EQ(error, ErrorCode::LineNotDraft);
}

TEST_F(OrderEntry, TasksAreCommittedAsTheyAreStored)
{
    const OrderKey order = draftOrder({});
    auto screen = edit(order);
    screen.click("Faenas");
    screen.keys("movlot\t");
    screen.expectMessage("Indique una faena de bodega, o pulse F4 para elegirla.");
    screen.keys("lavado\t");
    // The screen is still open here, so the task was committed when it was entered and not on
    // closing.
    EXPECT_EQ(committed({TFAENAS.trabNro, TFAENAS.trabFaena}), (Rows{{order.number, "LAVADO"}}));
}

} // namespace talmira
