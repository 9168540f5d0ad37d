/*
 * Plays the user at the order screens: a ScreenDriver types, clicks and reads, and the tests then
 * compare the screen with the tables, the wine held or the reported errors. The free functions
 * find a screen's tree and text pane and act on nodes by the start of their text. One fixture
 * walks a single order from entry through fulfilment to cancellation, by two routes. The other
 * opens one screen after another on orders made directly in the database, and shares one list of
 * diagnostics with the procedures that fill it.
 */
#include "database/tables/samples.h"
#include "forms/action.h"
#include "forms/widgets/tree_view.h"
#include "orders/order_records.h"
#include "support/caught_reports.h"
#include "support/sample_cellar.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"

#include <QPlainTextEdit>

namespace talmira {
namespace {

// The order must be stored, since the row found is unwrapped without a test.
int statusOf(OrderKey order)
{
    return findOrder(order).value()[TRABAJOS.trabStat];
}

// Sets the filter and then presses F5, so that the next click falls on an order of this status.
void list(ScreenDriver& console, const QString& status)
{
    console.choose("Estado", status);
    console.press("F5");
}

// Takes the first tree in the window and dereferences it at once, so the screen must have one.
TreeView& treeOf(const ScreenDriver& screen)
{
    return *screen.window().findChild<TreeView*>();
}

QString paneOf(const ScreenDriver& screen)
{
    return screen.window().findChild<QPlainTextEdit*>()->toPlainText();
}

/// The first node whose text begins so, or 0.
int nodeOf(const ScreenDriver& screen, const QString& text)
{
    for (const int node : treeOf(screen).nodes()) {
        if (treeOf(screen).getnodetext(node).startsWith(text))
            return node;
    }
    return 0;
}

// Ticks the node's box, which is not the same as choosing it: "programar" and "cumplir" take the
// ticked nodes, while "modificar" takes the selected one.
void mark(ScreenDriver& screen, const QString& text)
{
    treeOf(screen).check(nodeOf(screen, text), true);
}

void select(ScreenDriver& screen, const QString& text)
{
    TreeView& tree = treeOf(screen);
    tree.setCurrentItem(tree.node(nodeOf(screen, text)));
    // Setting the current item is not a click, so the signal that a user's click would bring is
    // emitted by hand.
    emit tree.nodeclick(tree.selected());
}

// A wrong title is reported but does not stop the test: Alt+C still goes to whatever dialog is
// open.
void confirm(ScreenDriver& screen, const QString& title)
{
    EXPECT_EQ(screen.title(), title);
    screen.press("Alt+C");
}

void confirmMoment(ScreenDriver& screen)
{
    confirm(screen, "Pregunta fecha y hora");
}

// Both routes begin with enterRacking() and end with printAndCancel(). What lies between must
// leave the order finished, with the wine moved.
class OrderWalk : public SampleWineryTest {
protected:
    /// Enters a racking of 225 l from TK01 to B110, which then heads the drafts.
    static void enterRacking(ScreenDriver& console)
    {
        console.press("F6");
        console.enter("trabDes", "relleno");
        console.enter("Bodega", "1");
        console.clickCell(0, "Tarea");
        console.keys("MOVLOT");
        console.press("Alt+C");
        console.enter("Origen", "TK01");
        console.enter("Destino", "B110");
        console.type("Cantidad", "225");
        console.press("Alt+C");
        console.click(Actions::leave);
        // The new draft stands above the one from the sample data, so the callers can click
        // "programar" or "avances" without choosing a row.
        EXPECT_EQ(console.column("Descripción"), QStringList({"RELLENO", "LLENADO DE BARRICAS"}));
        EXPECT_EQ(console.column("Operación").first(), "MOVLOT");
    }
    // Joins the contents of source and destination, so that one comparison covers both ends of the
    // racking.
    static QString wine()
    {
        return held(sample::container("TK01")) + " / " + held(sample::container("B110"));
    }

    // Expects an order already fulfilled: the 225 l must be in B110 before it starts.
    void printAndCancel(ScreenDriver& console)
    {
        EXPECT_EQ(held(sample::container("B110")), "TANNAT 225");
        list(console, "Terminadas");
        console.clickCell(int(console.column("Descripción").indexOf("RELLENO")), "Orden");

        // Set up before the first "imprimir", so that a report printed in spite of Esc would be
        // counted.
        const CaughtReports reports;
        console.click("imprimir");
        console.press("Esc");
        EXPECT_EQ(reports.count(), 0);
        console.click("imprimir");
        confirm(console, "Impresión de Orden");
        // When no line mentions TK01, value(0) gives an empty string, and the check below fails
        // instead of reading past the end of the list.
        const QString line = reports.last().lines().filter("TK01").value(0);
        EXPECT_TRUE(line.endsWith("CEN TK01 | CEN PNA 1 E1  10 | 225 l | X")) << line.toStdString();

        // Cancelling a finished order has to take the wine back too: B110 loses its 225 l and both
        // vessels read as they did at the start.
        console.click("eliminar");
        console.expectMessage("Orden Eliminada");
        EXPECT_FALSE(console.column("Descripción").contains("RELLENO"));
        EXPECT_EQ(wine(), m_before);
        EXPECT_TRUE(database().isIdle());
    }

    // As a member initialiser this runs after the base class is constructed but before SetUp() and
    // the test body. The sample wine must therefore be in place by then, and no order of the test
    // has moved any yet.
    const QString m_before = wine();
};

TEST_F(OrderWalk, FromTheConsole)
{
    auto console = open(wordenes);
    enterRacking(console);
    console.click("programar");
    confirm(console, "Programar orden de trabajo");
    // Programming is only a plan, so the wine has not moved yet. It moves with "cumplir" below.
    EXPECT_EQ(wine(), m_before);

    list(console, "Programadas");
    // Among the programmed orders this one is reached from the end of the list, not at its head as
    // among the drafts.
    console.press("Ctrl+End");
    console.click("cumplir");
    confirm(console, "Cumplir orden de trabajo");
    confirmMoment(console);
    printAndCancel(console);
}

TEST_F(OrderWalk, FromTheProgressTree)
{
    auto console = open(wordenes);
    enterRacking(console);
    console.click("avances");
    mark(console, "Orden");
    console.click("programar");
    mark(console, "Orden");
    mark(console, "1 -");
    console.click("cumplir");
    // With the order itself ticked two prompts for a moment follow each other. A line ticked alone
    // brings one, as AFailureHangsUnderItsOrderAndALeftPromptDoesNot shows.
    confirmMoment(console);
    confirmMoment(console);
    EXPECT_EQ(treeOf(console).listcount(), 6); // no error among them
    console.press("Esc");
    printAndCancel(console);
}

class OrderScreens : public ScreenTest, public SampleCellar {
protected:
    // The key is captured by copy because the screen stays in use after this function has
    // returned. The diagnostics are reached through the fixture, which outlives the screen.
    ScreenDriver progressOf(OrderKey order)
    {
        return open([this, order] { wavanceorden(order, m_diagnostics); });
    }
    // The first line can be carried out, as tank1 holds 1000 l. The second asks tank2 for 900 l
    // when it holds 500. A test can therefore see whether the good line is undone along with the
    // bad one.
    std::vector<SampleLine> failingInSecondLine() const
    {
        return {racking(tank1, tank3, 400), racking(tank2, tank4, 900)};
    }
    // The default urgency of 9 is not urgent: the filter for urgent orders finds the one planned
    // with 0. The new key is dropped, as the test tells its orders apart by description.
    static void plan(const QString& name, DateTime start, int urgency = 9, int winery = 1)
    {
        OrderKey order;
        pcrearorden({.urgency = urgency, .description = name, .plannedStart = start, .winery = winery},
                    order);
    }

    // The screens and procedures write here by reference, so it has to live longer than any of
    // them.
    OrderDiagnostics m_diagnostics;
};

TEST_F(OrderScreens, TheConsoleFiltersByPlannedStartUrgencyAndWinery)
{
    // The starts lie one minute either side of the day's limits: PAST at 23:59 yesterday, TODAY at
    // 23:59 today and TOMORROW at 00:00 of the next day. An error of one minute in the filter
    // would change the list.
    const DateTime midnight(today());
    plan("TODAY", midnight.addDays(1).addSeconds(-60));
    plan("TOMORROW", midnight.addDays(1), 0);
    plan("PAST", midnight.addSeconds(-60), 9, 0);
    plan("NEXT YEAR", midnight.addDays(365));
    auto console = open(wordenes);
    // Tab leaves the field that was just set, so that the filter is applied before the column is
    // read.
    const auto listed = [&] {
        console.press("Tab");
        return console.column("Descripción").join(u',');
    };
    EXPECT_EQ(listed(), "PAST,TODAY");
    console.type("Bodega =", "1");
    // PAST was planned with winery 0, so asking for winery 1 drops it.
    EXPECT_EQ(listed(), "TODAY");
    console.choose("Inicio previsto", "a partir de la fecha");
    // NEXT YEAR starts 365 days ahead and is still not listed, so this choice has an upper limit
    // as well.
    EXPECT_EQ(listed(), "TOMORROW,TODAY");
    console.choose("trabUrg", "Sólo órdenes urgentes");
    EXPECT_EQ(listed(), "TOMORROW");
}

TEST_F(OrderScreens, OneStatementListsEveryOrderWithItsLastOperation)
{
    draftOrder({racking(tank1, tank3, 1), {"SULFIT"}, transfer(barrel1, leg)});
    draftOrder({});
    auto console = open(wordenes);
    // Counted from here, so that the statements sent while the console opened are left out. With
    // two orders in the list, one extra query for each order would show as 3 instead of 1.
    const qint64 sent = database().statementsSent();
    console.press("F5");
    EXPECT_EQ(database().statementsSent() - sent, 1);
    // The first order shows its third and last line, not its first. The order without lines is
    // still listed, with an empty operation.
    EXPECT_EQ(console.column("Operación"), (QStringList{"MOVVAS", ""}));
}

TEST_F(OrderScreens, TheConsoleRefusesWhatTheStatusDoesNotAllow)
{
    const OrderKey first = programmedOrder({racking(tank1, tank3, 400)});
    // This order draws its 100 l from tank3, which the first one filled. The first therefore has
    // later actions, and cancelling it must be refused.
    const OrderKey second = programmedOrder({racking(tank3, tank4, 100)});
    ASSERT_EQ(fulfilOrder(first, now()) + fulfilOrder(second, now()), 0);
    int error = 0;
    // Gives the list of cancelled orders its one entry, and leaves no draft behind, so that the
    // "Borrador" cases find nothing to select.
    panularorden(draftOrder({}), error);

    const struct {
        const char *status, *action, *message;
    } cases[] = {
        {"Borrador", "modificar", "Debe seleccionar una orden de trabajo."},
        {"Borrador", "cumplir", "Debe seleccionar una orden de trabajo"},
        {"Terminadas", "modificar", "La Orden esta Cumplida o Eliminada y no se puede Modificar."},
        {"Terminadas", "avances", "La Orden esta Cumplida no se puede modificar."},
        {"Terminadas", "programar", "La Orden esta Cumplida...  No se puede Programar."},
        {"Terminadas", "cumplir", "La Orden ya esta Cumplida."},
        {"Terminadas", "eliminar", "Esta Orden no Puede Anularse, hay Acciones posteriores"},
        {"Anuladas", "eliminar", "La Orden ya fue Anulada."},
        {"Anuladas", "cumplir", "La orden está anulada: no se puede modificar, programar ni cumplir."},
    };
    // Taken once the orders are ready. The cases run in turn on one console, and the comparison at
    // the end shows that none of the refusals wrote anything.
    const auto before = everyTable();
    auto console = open(wordenes);
    for (const auto& [status, action, message] : cases) {
        list(console, status);
        console.click(action);
        console.expectMessage(message);
    }
    EXPECT_EQ(everyTable(), before);
}

TEST_F(OrderScreens, DeletingWithoutAnOrderSaysSoAndReadsTheListAgain)
{
    auto console = open(wordenes);
    EXPECT_EQ(console.status(), "No hay registros que cumplan la condicion");
    // Made behind the console's back, after it had read an empty list. "eliminar" still finds no
    // row to act on, but the one row afterwards shows that it read the list again.
    draftOrder({});
    console.click("eliminar");
    console.expectMessage("Debe seleccionar una orden de trabajo.");
    EXPECT_EQ(console.column("Orden").size(), 1);
}

// The trash on an order that another station fulfilled while the trash waited for it cancels nothing: it says
// why, and lists the orders as they now are.
TEST_F(OrderScreens, TheTrashOnAnOrderFulfilledElsewhereMeanwhileSaysSoAndCancelsNothing)
{
    const OrderKey order = programmedOrder({racking(tank1, tank3, 100)});
    auto console = open(wordenes);
    list(console, "Programadas");
    // The first function runs at the other station and the second here, against the rows it holds.
    // The number of waits proves below that the click really met the lock.
    const int waits = whileAnotherStationHolds([&] { ASSERT_EQ(fulfilOrder(order, now()), 0); },
                                               [&] { console.click("eliminar"); });
    console.expectMessage("TRABAJOS fue modificada.");
    EXPECT_GE(waits, 1);
    EXPECT_EQ(statusOf(order), OrderStatus::Finished);
    // The 100 l that the other station moved are still in tank3, so the cancellation did not undo
    // the fulfilment.
    EXPECT_EQ(held(tank3), "MALBEC 100");
    EXPECT_EQ(console.status(), "No hay registros que cumplan la condicion");
}

// The same where the other station stored its fulfilment after the list was read and before the trash.
TEST_F(OrderScreens, TheTrashOnAnOrderFulfilledElsewhereSinceItWasListedCancelsNothing)
{
    const OrderKey order = programmedOrder({racking(tank1, tank3, 100)});
    auto console = open(wordenes);
    list(console, "Programadas");
    atOtherStation([&] {
        // A failed ASSERT_EQ leaves only the lambda: the commit would be skipped, but the test
        // would go on to the click.
        ASSERT_EQ(fulfilOrder(order, now()), 0);
        commit();
    });
    console.click("eliminar");
    console.expectMessage("TRABAJOS fue modificada.");
    EXPECT_EQ(statusOf(order), OrderStatus::Finished);
    EXPECT_EQ(held(tank3), "MALBEC 100");
    // The order is finished now, so the list of programmed orders comes back empty.
    EXPECT_EQ(console.status(), "No hay registros que cumplan la condicion");
}

TEST_F(OrderScreens, ADraftWhoseSecondLineFailsStaysAsItWas)
{
    draftOrder(failingInSecondLine());
    const auto before = everyTable();
    auto console = open(wordenes);
    // A draft can be fulfilled directly from the console. Its first line would succeed on its own,
    // so equal tables afterwards show that the whole order is undone.
    console.click("cumplir");
    console.press("Alt+C");
    confirmMoment(console);
    EXPECT_EQ(console.title(), "Error");
    console.press("Esc");
    EXPECT_EQ(everyTable(), before);
}

TEST_F(OrderScreens, AFailureHangsUnderItsOrderAndALeftPromptDoesNot)
{
    auto tree = progressOf(programmedOrder(failingInSecondLine()));
    const auto before = everyTable();
    tree.click("cumplir");
    tree.expectMessage("Debe marcar las órdenes o líneas de trabajo que desea dar por cumplidas.");

    // Counted before the prompt is left with Esc, which must not add an error node.
    const int nodes = treeOf(tree).listcount();
    mark(tree, "Orden");
    tree.click("cumplir");
    confirmMoment(tree);
    tree.press("Esc");
    EXPECT_EQ(treeOf(tree).listcount(), nodes);

    // Nothing is ticked again here: the mark on the order survives a prompt that was left.
    tree.click("cumplir");
    confirmMoment(tree);
    confirmMoment(tree);
    EXPECT_EQ(treeOf(tree).nparent(nodeOf(tree, "273 - ")), 1);
    EXPECT_EQ(everyTable(), before);

    select(tree, "273 - ");
    EXPECT_TRUE(paneOf(tree).startsWith("Error:   273 (error de usuario)\nMensaje: "));
    tree.press("F12");
    select(tree, "273 - ");
    EXPECT_TRUE(paneOf(tree).contains("Objeto que reconoce: "));

    mark(tree, "1 -");
    tree.click("cumplir");
    confirmMoment(tree);
    EXPECT_EQ(held(tank3), "MALBEC 400");
    EXPECT_EQ(nodeOf(tree, "273 - "), 0);
}

TEST_F(OrderScreens, AnErrorNodeStandsForItsLine)
{
    // The second line names an operation but no vessels, and this is what programming complains
    // about.
    auto tree = progressOf(draftOrder({racking(tank1, tank3, 1), {"MOVLOT"}}));
    mark(tree, "Orden");
    tree.click("programar");
    select(tree, "256 - ");
    tree.click("modificar");
    EXPECT_EQ(tree.text("Origen"), "");
    tree.press("Esc");

    mark(tree, "Orden");
    tree.click("programar");
    tree.answer("¿Desea relajar el chequeo de errores al programar?", Answer::No);
    tree.press("Esc");
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(m_diagnostics.size(), 1u);
    EXPECT_EQ(m_diagnostics[0].where.line, 2);
}

TEST_F(OrderScreens, TheTreeLoadsOneLevelAheadAndOnlyOnce)
{
    const OrderKey order = draftOrder({});
    draftOrder({racking(tank1, tank3, 1)}, {order});
    // Starts at 7, so that the 0 checked at the end can only have been written by the viewer.
    qint64 lot = 7;
    auto viewer = open([&] { wverorden(order, lot); });
    TreeView& tree = treeOf(viewer);
    EXPECT_EQ(tree.listcount(), 3);
    // The first round adds two nodes, from 3 to 5. The second must find them already there:
    // loading them again would give 7.
    for (int time = 0; time < 2; ++time) {
        tree.expand(2);
        EXPECT_EQ(tree.listcount(), 5);
        tree.collapse(2);
    }
    viewer.press("Esc");
    EXPECT_EQ(lot, 0);
}

// Renovar builds the tree as it opened: no node is chosen, so that no action falls on a line that the user
// did not choose, and the pane shows the order again.
TEST_F(OrderScreens, RenovarChoosesNoNodeAndShowsTheOrderAgain)
{
    const OrderKey order = draftOrder({racking(tank1, tank3, 1), {"SULFIT"}, transfer(barrel1, leg)});
    qint64 lot = 0;
    auto viewer = open([&] { wverorden(order, lot); });
    const QString overview = paneOf(viewer);
    EXPECT_TRUE(overview.startsWith("Orden:")) << overview.toStdString();
    select(viewer, "3 - ");
    // Only the first line of the pane is compared, with its runs of spaces reduced to one.
    EXPECT_EQ(paneOf(viewer).section(u'\n', 0, 0).simplified(), "Línea: 3");
    viewer.press("F5");
    EXPECT_EQ(treeOf(viewer).selected(), 0);
    EXPECT_EQ(paneOf(viewer), overview);
    viewer.press("Esc");

    auto tree = progressOf(order);
    select(tree, "3 - ");
    tree.menu({"Acciones", "Refrescar"});
    EXPECT_EQ(treeOf(tree).selected(), 0);
    EXPECT_EQ(paneOf(tree), overview);
    tree.click("imprimir");
    tree.expectMessage("Debe seleccionar una orden de trabajo.");
    tree.click("modificar");
    // Without a chosen node "modificar" opens nothing, so the title is still that of the progress
    // tree.
    EXPECT_EQ(tree.title(), "Avances de orden de trabajo");
    tree.press("Esc");

    // The order above is the only one made, so the next number belongs to none.
    auto missing = open([&] { wverorden({order.number + 1}, lot); });
    EXPECT_EQ(treeOf(missing).listcount(), 0);
    EXPECT_EQ(paneOf(missing), "No existe la orden de trabajo.");
}

// After a failed fulfilment the dialog shows the order again where the user was: on the line he chose.
TEST_F(OrderScreens, TheOrderDialogKeepsTheLineChosenAcrossAFailure)
{
    const OrderKey order = draftOrder(failingInSecondLine());
    int error = 0;
    auto dialog = open([&] { wvelbruno3(order.number, OrderTask::Fulfil, error); });
    select(dialog, "2 - ");
    dialog.press("Alt+C");
    confirmMoment(dialog);
    EXPECT_EQ(dialog.title(), "Error");
    dialog.press("Esc");
    TreeView& tree = treeOf(dialog);
    ASSERT_NE(tree.selected(), 0);
    // Compares the text and not the node number, so the check holds even if the nodes are numbered
    // differently when the order is shown again.
    EXPECT_TRUE(tree.getnodetext(tree.selected()).startsWith("2 - "));
}

TEST_F(OrderScreens, PublishedOrdersHangUnderTheSamplesThatStillExist)
{
    const int order = draftOrder({}).number;
    // Stores sample 5 with the short number 41 and leaves sample 4 without a row. Of the two pairs
    // passed below only the second can be shown, as a sample and its order, which makes two nodes.
    given({MUESTRAS.muesNro, MUESTRAS.muesAbrv}, {{5, 41}});
    auto tree = open([&] { wavanceorden({}, m_diagnostics, {{4, order}, {5, order}}); });
    EXPECT_EQ(tree.title(), "Ordenes de trabajo generadas por publicación de muestras");
    EXPECT_EQ(treeOf(tree).listcount(), 2);
    select(tree, "41 - ");
    tree.click("modificar");
    tree.expectMessage("Debe seleccionar una orden o línea de trabajo");
}

TEST_F(OrderScreens, SubOrdersAreProgrammedAfterTheirOrder)
{
    const OrderKey order = draftOrder({{"SULFIT"}});
    const OrderKey sub = draftOrder({racking(tank1, tank3, 1)}, {order, 1});
    int error = 0;
    const auto programme = [&] {
        pprogorden(order, SubOrders::Too, CheckMode::Normal, m_diagnostics, error);
    };

    open(programme).press("Alt+C");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(statusOf(sub), OrderStatus::Programmed);

    const OrderKey cancelled = draftOrder({});
    panularorden(cancelled, error);
    // Called without open(), because both orders must be refused before any dialog appears. The
    // single diagnostic in each round also shows that the list starts afresh with every call.
    for (const OrderKey& refused : {sub, cancelled}) {
        pprogorden(refused, SubOrders::Too, CheckMode::Normal, m_diagnostics, error);
        EXPECT_EQ(error, ErrorCode::OrderNotProgrammable);
        ASSERT_EQ(m_diagnostics.size(), 1u);
        EXPECT_EQ(m_diagnostics[0].error->creator.getNombre(), "PprogOrden");
    }
}

// The order dialog left with Esc does not keep the drafts among the sub-orders from being programmed.
TEST_F(OrderScreens, AnOrderDialogLeftStillProgrammesTheDraftSubOrders)
{
    const OrderKey order = draftOrder({{"SULFIT"}});
    // A sub-order that is already programmed must be passed over without an error, unlike one that
    // is asked for directly.
    const OrderKey programmed = programmedOrder({racking(tank2, tank4, 1)}, {order, 1});
    const OrderKey sub = draftOrder({racking(tank1, tank3, 1)}, {order, 1});
    auto tree = progressOf(order);
    mark(tree, "Orden");
    tree.click("programar");
    EXPECT_EQ(tree.title(), "Programar orden de trabajo");
    tree.press("Esc");
    EXPECT_EQ(tree.title(), "Avances de orden de trabajo");
    EXPECT_EQ(statusOf(sub), OrderStatus::Programmed);
    EXPECT_EQ(statusOf(programmed), OrderStatus::Programmed);
    EXPECT_EQ(statusOf(order), OrderStatus::Draft);
    EXPECT_TRUE(m_diagnostics.empty());
}

TEST_F(OrderScreens, ThePromptWantsAMomentAndDropsItsSeconds)
{
    const QDate day(2024, 3, 5);
    DateTime answer;
    int error = 0;
    const auto prompt = [&] {
        waskfechahora("¿Cuándo?", EmptyAnswer::Refused, DateTime(day, QTime(14, 37, 52)), answer, error);
    };
    {
        // The inner block closes the first prompt before the second one opens.
        auto dialog = open(prompt);
        // The year 2024 has no 31 February, so the text counts as no answer and the prompt stays
        // open.
        dialog.enter("Fecha y hora", "31/02/24 10:00");
        dialog.expectMessage("Debe indicar una fecha y hora.");
        dialog.press("Esc");
    }
    EXPECT_EQ(error, leftByUser);
    EXPECT_TRUE(answer.isEmpty());
    open(prompt).press("Tab");
    EXPECT_EQ(error, 0);
    // The suggested 14:37:52 comes back as 14:37:00.
    EXPECT_EQ(answer, DateTime(day, QTime(14, 37)));
}

TEST_F(OrderScreens, AYesToTheCancelCheckLeavesEveryTableAsItWas)
{
    const OrderKey order = programmedOrder({racking(tank1, tank3, 400), racking(tank2, tank4, 100)});
    const auto before = everyTable();
    int error = 0;
    for (const Hook& procedure : {Hook([&] { ppasaborrador(order, error); }), Hook([&] {
                                      fulfilOrderAndCommit(order, now(), PendingLines::Fulfil, error);
                                  })}) {
        // The first procedure leaves OrderInterrupted here. Without the reset the second could
        // pass without having set anything.
        error = 0;
        // Done before the procedure starts, so that its check for a cancellation finds the Esc
        // waiting and asks the question.
        noteEscape();
        open(procedure).answer("Cancela el programa (S/N)?", Answer::Yes);
        EXPECT_EQ(error, ErrorCode::OrderInterrupted);
        EXPECT_EQ(everyTable(), before);
    }
}

} // namespace
} // namespace talmira
