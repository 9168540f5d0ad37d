/*
 * Tests lists, pickers and dialogs the way a user meets them: open() starts a screen, the driver
 * types, clicks and sorts, and the expectations read columns, status bar, focus and messages. The
 * list tests begin with corks 1, 3 and 7, which filters narrow, columns show and actions change
 * before a reload. What a screen produces, such as the code picked or the rows visited, comes back
 * through captured variables. A filter that is typed does not act at once: the rows change when
 * the cursor enters the grid, at F5, or on leaving the filter if the list asks for it.
 */
#include "forms/corks.h"
#include "forms/dialog.h"
#include "forms/list.h"
#include "forms/widgets/setup.h"

#include <QDir>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace talmira {

namespace {

// Gives the picker of pick() and the list of browse() the same filters and columns, so that what
// is expected of one holds for the other. A test adds its own options to a browsed list after
// these and before it runs.
class Lists : public CorksTest {
protected:
    // A Picker passes through here as a List. The order counts, as Tab goes through Desde, Nombre
    // and Ver in turn before it reaches the grid.
    static void declare(List& list)
    {
        list.filter("Desde", atLeast(CORCHOS.CorcNro));
        list.filter("Nombre", startsWith(CORCHOS.CorcNom));
        list.statusFilter("Ver", CORCHOS.CorcBaja);
        list.column("Número", CORCHOS.CorcNro);
        list.column("Corcho", CORCHOS.CorcNom);
    }

    ScreenDriver pick()
    {
        // The fixture is captured because the picker writes into its chosen member, which the test
        // reads after the screen has closed.
        return open([this] {
            Picker picker({.name = "WSelCorcho", .title = "Seleccionar Corcho"}, CORCHOS);
            declare(picker);
            picker.choose(CORCHOS.CorcNro, chosen);
        });
    }

    /// The usual list of corks, with what a test adds to it.
    static ScreenDriver browse(const std::function<void(List&)>& adapt)
    {
        // The function behind adapt is copied, as the argument may be a temporary that ends before
        // the test has finished with the driver.
        return open([=] {
            List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
            declare(list);
            adapt(list);
            list.run();
        });
    }

    // A picker left by Esc does not touch this, so -1 tells an abandoned choice from one confirmed
    // without a row, which puts 0 here.
    int chosen = -1;
};

using Dialogs = ScreenTest;

} // namespace

TEST_F(Lists, MarksToggleByClickOrSpaceAndOutliveAChangeOfAQuietField)
{
    // Neither of these is a column of CORCHOS. The mark has a value for each row of the list,
    // while the copies are a single field above it.
    const Variable<QString> mark(chars(1), "Marca");
    const Variable<int> copies(digits(2), "Copias");
    auto screen = open([&] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        list.field("Copias", copies);
        // Entering 3 in Copias must not cost the user the mark just made with Space, so a change
        // of this field leaves the rows as they are.
        list.keepRowsOnChanging({copies});
        list.column("Marca", mark).checkBox().readOnly(false);
        list.run();
    });
    screen.press("Space");
    screen.enter("Copias", "3");
    screen.clickCell(1, "Marca");
    EXPECT_EQ(screen.column("Marca").mid(0, 2), (QStringList{"Si", "Si"}));
    // A further click on the same cell takes the mark off again and leaves the one in row 0 alone.
    screen.clickCell(1, "Marca");
    EXPECT_EQ(screen.column("Marca").mid(0, 2), (QStringList{"Si", "No"}));
}

TEST_F(Lists, ADateWindowTakesWholeDaysUpToOrFromItsDate)
{
    // The time of day tests the upper limit: up to 1/3/24 has to include ten in the morning of
    // that day, not stop at its midnight. Cork 3, at the midnight that opens the 5th, must stay
    // out of a window up to the 4th.
    update(CORCHOS, {{CORCHOS.CorcRevi, DateTime(QDate(2024, 3, 1), QTime(10, 0))}}, CORCHOS.CorcNro == 1);
    update(CORCHOS, {{CORCHOS.CorcRevi, DateTime(QDate(2024, 3, 5))}}, CORCHOS.CorcNro == 3);
    update(CORCHOS, {{CORCHOS.CorcRevi, DateTime(QDate(2025, 3, 5))}}, CORCHOS.CorcNro == 7);
    auto screen = open([] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        // The window is 365 days long. From 5/3/24 it reaches to the end of 4/3/25, so cork 7,
        // dated 5/3/25, falls just outside.
        list.dateWindow("Revisado", CORCHOS.CorcRevi, 365);
        list.column("Número", CORCHOS.CorcNro);
        // Leaving a filter is enough to load the rows again here, which is why the loop presses no
        // F5.
        list.reloadOnLeavingFilter();
        list.run();
    });
    for (const auto& [choice, day, listed] :
         {std::tuple("hasta la fecha", "1/3/24", QStringList{"1"}),
          {"hasta la fecha", "4/3/24", {"1"}},
          {"a partir de la fecha", "5/3/24", {"3"}}, // the 365th day after is left out, leap day or not
          {"a partir de la fecha", "", {"1", "3", "7"}}}) {
        screen.choose("Revisado", choice);
        screen.enter("Fecha", day);
        EXPECT_EQ(screen.column("Número"), listed) << choice << ' ' << day;
    }
}

TEST_F(Lists, FiltersTakeEffectWhenTheCursorEntersTheGrid)
{
    given({CORCHOS.CorcNro, CORCHOS.CorcNom, CORCHOS.CorcBaja}, {{9, "ANTIGUO", "S"}});
    auto screen = pick();
    screen.enter("Nombre", "A");
    EXPECT_EQ(screen.column("Número"), QStringList({"1", "3", "7"}));
    // Typing the A and leaving the field changed nothing yet. Return moves on into the grid, and
    // only then is the filter applied.
    screen.press("Return");
    EXPECT_EQ(screen.column("Número"), QStringList({"7"}));

    screen.choose("Ver", "Todos");
    screen.press("F5");
    EXPECT_EQ(screen.column("Número"), QStringList({"7", "9"}));

    // Neither 7 nor 9 reaches 10, so the list is empty. Alt+C then confirms without a row, and
    // chosen becomes 0.
    screen.type("Desde", "10");
    screen.press("F5");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    screen.press("Alt+C");
    EXPECT_EQ(chosen, 0);
}

TEST_F(Lists, APickerHandsBackTheRowUnderTheCursorAfterSorting)
{
    // This driver is a temporary that ends with the statement, so the abandoned picker is gone
    // before the next one opens.
    pick().press("Esc");
    EXPECT_EQ(chosen, -1);

    auto screen = pick();
    GridContents exported;
    // A right click on a header passes the contents of the grid to this hook, which keeps them to
    // be compared below.
    host().gridMenu = [&](const GridContents& contents, QPoint) { exported = contents; };
    screen.clickHeader("Corcho");
    EXPECT_EQ(screen.column("Corcho"), QStringList({"AGLOMERADO", "NATURAL", "ÑANDÚ"}));
    // After the second click the exported rows come as they were loaded, 1, 3 and 7, and not by
    // name in descending order.
    screen.clickHeader("Corcho");
    screen.clickHeader("Corcho", Qt::RightButton);
    EXPECT_EQ(exported.rows, (Rows{{1, "NATURAL"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}}));

    screen.press("Down");
    EXPECT_EQ(screen.currentRow(), 1);
    // The double click picks the row it falls on, not the one where Down had left the cursor. Row
    // 2 is counted as shown, and AGLOMERADO, cork 7, stands there.
    screen.doubleClickCell(2, "Corcho");
    EXPECT_EQ(chosen, 7);
}

TEST_F(Lists, LettersRunInTheOrderShownAndARefusalDoesNotStopThem)
{
    std::vector<int> seen;
    auto screen = open([&] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        // The letters are declared in upper case, and the v and n typed below match them. The
        // column comes before those of declare(), so it is the first of the grid.
        list.letterColumn("Op",
                          {{u'V', [&](const Row& row) { seen.push_back(row[CORCHOS.CorcNro]); }},
                           {u'N', [](const Row&) { refuse("No"); }}},
                          Reload::FromTop);
        declare(list);
        list.run();
    });
    // By name the corks run 7, 1, 3. They get V, N and V in that order, and nothing runs until
    // Enter confirms them all.
    screen.clickHeader("Corcho");
    screen.keys("v");
    screen.press("Down");
    screen.keys("n");
    screen.clickCell(2, "Corcho");
    screen.keys("v\n");
    screen.expectMessage("No");

    // V ran on 7, N refused on 1, and V still ran on 3. The reload that follows clears the
    // letters, the refused one included.
    EXPECT_EQ(seen, std::vector({7, 3}));
    EXPECT_EQ(screen.column("Op"), QStringList({"", "", ""}));
}

TEST_F(Lists, LoadingStopsAtTheLimitWhichIsToldOnceALoadAsTheEndIsReached)
{
    for (const bool byPages : {false, true}) {
        auto screen = open([&] {
            // The rows come from a function, so no table has to hold them. One row above the limit
            // is enough to have the list cut.
            List list({.name = "WCorchos", .title = "Corchos"},
                      [] { return std::vector(10001, Row(CORCHOS)); });
            list.column("Número", CORCHOS.CorcNro);
            if (byPages)
                list.fillsAPageAtATime();
            list.run();
        });
        // Neither as it opens nor at a reload: a box that the test does not expect fails it.
        screen.press("F5");
        screen.press("Ctrl+End");
        screen.expectMessage("Numero de lineas excedio el limite de 10000");
        // Rows count from 0, so the last of the 10000 kept is row 9999.
        EXPECT_EQ(screen.currentRow(), 9999);
        // Going back to the end of the same load brings no second box. F5 loads anew, and reaching
        // the end after it tells the limit again.
        screen.press("Ctrl+Home");
        screen.press("Ctrl+End");
        screen.press("F5");
        screen.press("Ctrl+End");
        screen.expectMessage("Numero de lineas excedio el limite de 10000");
        screen.press("Esc");
    }
}

TEST_F(Lists, ScrollingToTheEndOfACutListTellsTheLimit)
{
    auto screen = open([] {
        List list({.name = "WCorchos", .title = "Corchos"}, [] { return std::vector(10001, Row(CORCHOS)); });
        list.column("Número", CORCHOS.CorcNro);
        list.run();
    });
    // The bar is moved directly, without a key, so the cursor stays at row 0. Halfway down nothing
    // may be told; at the maximum the limit is.
    QScrollBar* bar = screen.window().findChild<QTableView*>()->verticalScrollBar();
    screen.run([=] { bar->setValue(bar->maximum() / 2); });
    screen.run([=] { bar->setValue(bar->maximum()); });
    screen.expectMessage("Numero de lineas excedio el limite de 10000");
    EXPECT_EQ(screen.currentRow(), 0);
}

TEST_F(Lists, AFilterMayAskForAnExactValueOrBeTheScreensOwn)
{
    given({CORCHOS.CorcNro, CORCHOS.CorcDiam, CORCHOS.CorcObs}, {{11, 24, "LOTE A"}, {12, 26, "LOTE B"}});
    const Variable<QString> lot(chars(1).upperCase(), "Lote");
    auto screen = open([&] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        // A diameter typed here must match exactly: 24 lists cork 11 and not cork 12, which has
        // 26.
        list.filter("Diámetro", equalOrAll(CORCHOS.CorcDiam));
        list.filter("Lote", lot);
        // This is asked again when the list loads, so it follows the lot typed by then. An empty
        // Condition restricts nothing. A typed b is raised to B by the variable, compared as LOTE
        // B, and finds cork 12.
        list.where(
            [&] { return list[lot].isEmpty() ? Condition() : CORCHOS.CorcObs == "LOTE " + list[lot]; });
        list.column("Número", CORCHOS.CorcNro);
        list.run();
    });
    EXPECT_EQ(screen.column("Número"), QStringList({"1", "3", "7", "11", "12"}));
    // Filters and the list's own condition apply together: 24 with b lists nothing, since cork 11
    // has the diameter and cork 12 the lot.
    for (const auto& [diameter, lotTyped, listed] : {std::tuple("24", "", QStringList{"11"}),
                                                     {"", "b", {"12"}},
                                                     {"24", "b", {}},
                                                     {"", "", {"1", "3", "7", "11", "12"}}}) {
        screen.type("Diámetro", diameter);
        screen.type("Lote", lotTyped);
        screen.press("F5");
        EXPECT_EQ(screen.column("Número"), listed) << diameter << lotTyped;
    }
}

TEST_F(Lists, RowsAreCompletedAsTheyLoadAndTheStatusBarDescribesTheCurrentOne)
{
    int loads = 0;
    auto screen = open([&] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        list.beforeLoad([&] { ++loads; });
        // No column shows CorcNom, so it has to be asked for here. Both onRow() and describeRow()
        // read it from the row.
        list.carry({CORCHOS.CorcNom});
        // Rows are completed before the columns are worked out, so Corto can use the value set
        // here: NATURAL gives NAT, and cork 1 shows 1-NAT.
        list.onRow([](Row& row) { row.setValue(CORCHOS.CorcObs, row[CORCHOS.CorcNom].left(3)); });
        list.column("Número", CORCHOS.CorcNro);
        list.column("Corto", chars(6), [](const Row& row) {
            return QString::number(row[CORCHOS.CorcNro]) + '-' + row[CORCHOS.CorcObs];
        });
        list.describeRow([](const Row& row) { return "Corcho " + row[CORCHOS.CorcNom]; });
        list.run();
    });
    EXPECT_EQ(screen.column("Corto"), QStringList({"1-NAT", "3-ÑAN", "7-AGL"}));
    EXPECT_EQ(screen.status(), "Corcho NATURAL");
    screen.press("Down");
    EXPECT_EQ(screen.status(), "Corcho ÑANDÚ");
    screen.press("F5");
    // The opening and F5 make two loads. Moving the cursor changes the status bar but must not
    // load anything.
    EXPECT_EQ(loads, 2);
}

TEST_F(Lists, AListMayOpenEmptyInItsFirstFilter)
{
    auto screen = browse([](List& list) { list.startEmpty(); });
    EXPECT_EQ(screen.focus(), "Desde");
    EXPECT_TRUE(screen.column("Número").isEmpty());
    // Three tabs pass the three filters, and the last one enters the grid, which makes the first
    // load, from code 2 on.
    screen.keys("2\t\t\t");
    EXPECT_EQ(screen.column("Número"), QStringList({"3", "7"}));
}

TEST_F(Lists, ActionsWorkOnTheListOrOnItsCurrentRowAndReloadAsDeclared)
{
    auto screen = browse([](List& list) {
        list.withoutRow("Elija un corcho.");
        // With cork 3 gone from row 1, the reload leaves the cursor at row 1, where cork 7 now
        // stands.
        list.rowAction(
            "Quitar",
            [](const Row& row) {
                removeWhere(CORCHOS, CORCHOS.CorcNro == row[CORCHOS.CorcNro]);
                commit();
            },
            Reload::KeepingPosition);
        list.listAction(
            "Vaciar",
            [] {
                // An empty condition matches all the rows, so the table is emptied.
                removeWhere(CORCHOS, {});
                commit();
            },
            Reload::FromTop);
        // F6 runs this action. Its reload puts the cursor back at row 0, although the new cork 5
        // appears at row 1.
        list.addAction(
            [] {
                insert(CORCHOS, {{CORCHOS.CorcNro, 5}, {CORCHOS.CorcNom, "NUEVO"}});
                commit();
            },
            "Ingresar Datos", Reload::FromTop);
        list.idleAction("Imprimir", "imprimir", "Imprime la lista");
    });
    EXPECT_FALSE(screen.isEnabled("Imprime la lista"));
    screen.press("Down");
    screen.menu({"Acciones", "Quitar"});
    EXPECT_EQ(QStringList({screen.column("Número").join(' '), QString::number(screen.currentRow())}),
              QStringList({"1 7", "1"}));

    screen.press("F6");
    EXPECT_EQ(QStringList({screen.column("Número").join(' '), QString::number(screen.currentRow())}),
              QStringList({"1 5 7", "0"}));

    screen.menu({"Acciones", "Vaciar"});
    EXPECT_TRUE(screen.column("Número").isEmpty());
    // There is no current row to hand to the action, so its function is not called and the text
    // given to withoutRow() is shown.
    screen.menu({"Acciones", "Quitar"});
    screen.expectMessage("Elija un corcho.");
}

TEST_F(Lists, AListThatAddsNothingOnlyReloadsOnF6)
{
    // No function is given, so there is nothing to add, but F6 still does the reload named here
    // and so brings in the cork stored by the other station.
    auto screen = browse([](List& list) { list.disabledAddAction("Ingresar Datos", Reload::FromTop); });
    EXPECT_FALSE(screen.isEnabled("Ingresar Datos"));
    atOtherStation([] { given({CORCHOS.CorcNro}, {{5}}); });
    screen.press("F6");
    EXPECT_EQ(screen.column("Número"), QStringList({"1", "3", "5", "7"}));
}

TEST_F(Lists, AGreyButtonLeavesItsEntryAndKeyAtWork)
{
    auto screen = browse([](List& list) {
        list.disabledAddAction("Ingresar Datos", Reload::KeepingPosition);
        // Only the button is grey. The menu entry still runs the action, empty here, and the
        // reload that follows it can be seen in the rows.
        list.listAction(
                "eliminar", [] {}, Reload::KeepingPosition)
            .button("Eliminar.bmp", "Eliminar Información")
            .buttonDisabled();
        list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    });
    EXPECT_FALSE(screen.isEnabled("Ingresar Datos") || screen.isEnabled("Eliminar Información")
                 || screen.isEnabled("Ver Información"));
    // The cursor goes to row 2, on cork 7. A reload that keeps the position keeps the row number
    // and not the cork: once 5 is added, row 2 is cork 5, and once 2 is added as well, it is cork
    // 3.
    screen.press("Ctrl+End");
    atOtherStation([] { given({CORCHOS.CorcNro}, {{5}}); });
    screen.menu({"Acciones", "eliminar"});
    EXPECT_EQ(QStringList({screen.column("Número").join(' '), QString::number(screen.currentRow())}),
              QStringList({"1 3 5 7", "2"}));
    atOtherStation([] { given({CORCHOS.CorcNro}, {{2}}); });
    screen.press("F6");
    EXPECT_EQ(QStringList({screen.column("Número").join(' '), QString::number(screen.currentRow())}),
              QStringList({"1 2 3 5 7", "2"}));
    screen.menu({"Acciones", "visualizar"}); // there, and does nothing
    EXPECT_EQ(screen.currentRow(), 2);
}

TEST_F(Lists, F2ShowsTheProgramsNameWithTheApplicationFolder)
{
    auto screen = browse([](List&) {});
    // The widgets are found by object name. They exist from the start and F2 changes only whether
    // they are visible, so this can be called before it.
    const auto shown = [&](const char* part) {
        return screen.window().findChild<QWidget*>(part)->isVisible();
    };
    EXPECT_FALSE(shown("programName") || shown("applicationFolder"));
    screen.press("F2");
    EXPECT_TRUE(shown("programName") && shown("applicationFolder"));
    // The panel shows at most 40 characters of the folder, so the expected path is cut to the same
    // length.
    EXPECT_EQ(screen.text("applicationFolder"), QDir::toNativeSeparators(QDir::currentPath()).left(40));
    screen.menu({"Acciones", "panel id on/off"});
    EXPECT_FALSE(shown("programName") || shown("applicationFolder"));
}

TEST_F(Lists, TheLettersRunInsideWhatPreparesThemAndEnterInAValueConfirms)
{
    std::vector<QString> steps;
    const Variable<int> copies(digits(2), "Copias");
    auto screen = open([&] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        list.column("Número", CORCHOS.CorcNro);
        // The letter waits in its row until the list is confirmed, so nothing is added to steps at
        // the moment v is typed.
        list.letterColumn(
            "Op", {{u'V', [&](const Row& row) { steps.push_back(QString::number(row[CORCHOS.CorcNro])); }}},
            Reload::FromTop);
        list.column("Copias", copies).readOnly(false);
        // Enter in a Copias cell counts as confirming the list, so the letter typed earlier in
        // another row runs then.
        list.confirmOnEnterIn(copies);
        // The hook gets the run of the letters as a function and decides when to call it. Here it
        // falls between two notes, which gives antes, 3, después.
        list.aroundLetters([&](const Hook& run) {
            steps.push_back("antes");
            run();
            steps.push_back("después");
        });
        list.run();
    });
    screen.clickCell(1, "Op");
    screen.keys("v");
    screen.clickCell(2, "Copias");
    screen.keys("2\n");
    EXPECT_EQ(steps, (std::vector<QString>{"antes", "3", "después"}));
}

TEST_F(Lists, AStatusMayTakeSeveralColumnsToTell)
{
    // Corks 1, 3 and 7 have no date in CorcAlta. They count as inactive together with 9, and cork
    // 8 is the only active one.
    given({CORCHOS.CorcNro, CORCHOS.CorcBaja, CORCHOS.CorcAlta},
          {{8, "N", QDate(2024, 1, 2)}, {9, "S", QDate()}});
    const Variable<QString> status(chars(1), "Estado");
    auto screen = open([&] {
        List list({.name = "WCorchos", .title = "Corchos"}, CORCHOS);
        list.statusFilter("Ver", status, CORCHOS.CorcAlta != QDate(), CORCHOS.CorcAlta == QDate());
        list.column("Número", CORCHOS.CorcNro);
        list.run();
    });
    for (const auto& [shown, listed] : {std::pair("Activos", QStringList{"8"}),
                                        {"Inactivos", {"1", "3", "7", "9"}},
                                        {"Todos", {"1", "3", "7", "8", "9"}}}) {
        screen.choose("Ver", shown);
        screen.press("F5");
        EXPECT_EQ(screen.column("Número"), listed) << shown;
    }
}

TEST_F(Lists, AWalkVisitsTheRowsInTheOrderShownAndComesBack)
{
    std::vector<int> visited;
    auto screen = browse([&](List& list) {
        list.listAction(
            "Recorrer",
            [&] {
                list.walk([&](const Row& row) {
                    visited.push_back(row[CORCHOS.CorcNro]);
                    // Returning false ends the walk, so cork 1 is the last one visited.
                    return row[CORCHOS.CorcNro] != 1;
                });
            },
            Reload::No);
    });
    // By name the corks run 7, 1, 3. The walk starts at the top although the cursor is at row 1,
    // visits 7 and 1, and never reaches 3. Afterwards the cursor is back at row 1.
    screen.clickHeader("Corcho");
    screen.press("Down");
    screen.menu({"Acciones", "Recorrer"});
    EXPECT_EQ(visited, std::vector({7, 1}));
    EXPECT_EQ(screen.currentRow(), 1);
}

TEST_F(Dialogs, LeavingTheLastFieldConfirmsOnceTheChecksPass)
{
    const Variable<int> first(digits(3)), last(digits(3));
    // This gets a value only if run() returns true, so a dialog left without confirming would
    // leave it empty and fail the last expectation.
    std::optional<int> result;
    auto screen = open([&] {
        Dialog dialog({.name = "WRango", .title = "Rango"});
        dialog.field("Desde", first).byDefault(5);
        dialog.field("Hasta", last).beside();
        // The check compares two fields, so it belongs to the confirmation of the dialog and not
        // to the leaving of either one.
        dialog.check([&] { refuseIf(dialog[first] > dialog[last], "Revise el rango"); });
        if (dialog.run())
            result = dialog[last] - dialog[first];
    });
    // The first Enter accepts the default 5, and the second leaves Hasta with 3, which tries to
    // confirm. As 5 > 3, the check refuses and the dialog stays open. With 9 it passes, and the
    // result is 9 - 5 = 4.
    screen.keys("\n3\n");
    screen.expectMessage("Revise el rango");
    screen.enter("Hasta", "9");
    EXPECT_EQ(result, 4);
}

TEST_F(Dialogs, AnUnreadableMomentIsToldLeavingItEitherWay)
{
    const Variable<QDate> from(date()), to(date());
    auto screen = open([&] {
        Dialog dialog({.name = "WFechas", .title = "Fechas"});
        dialog.field("Desde", from).required("Indique la fecha.");
        // This field brings its own refusal for text that is not a date. It holds the cursor in
        // both directions, where Desde, which has none, lets it go backwards.
        dialog.field("Hasta", to).whenUnreadable([] { refuse("Invalid DateTime"); });
        dialog.field("Notas", Variable<QString>(chars(10)));
        dialog.run();
    });
    // February has no 31st, so the second date can be typed but not read. The text stays in the
    // field, and the Tab after the first refusal meets it again.
    screen.keys("1/1/24\t31/2/24");
    screen.press("Shift+Tab");
    screen.expectMessage("Invalid DateTime");
    EXPECT_EQ(screen.focus(), "Hasta");
    screen.keys("\t");
    screen.expectMessage("Invalid DateTime");

    // Backwards nothing else is validated, and a field without a refusal of its own is left as it is.
    screen.keys("2/2/24");
    screen.click("Desde");
    screen.type("Desde", "");
    screen.press("Shift+Tab");
    EXPECT_EQ(screen.focus(), "Desde");
}

TEST_F(Dialogs, ALongLoopAsksAfterAnEsc)
{
    bool cancelled = false;
    auto screen = open([&] {
        // With no Esc noted, the call answers false and asks nothing. Once noteEscape() has run,
        // the next call puts the question and returns the user's answer.
        EXPECT_FALSE(cancelRequested());
        noteEscape();
        cancelled = cancelRequested();
    });
    screen.answer("Cancela el programa (S/N)?", Answer::Yes);
    EXPECT_TRUE(cancelled);
}

} // namespace talmira

namespace talmira {

namespace {

// A table with codes of up to ten digits, wider than those of the corks. The Table base is built
// first and the members after it in their order, so key() and column() work on a base that is
// ready.
struct Plugs : Table {
    Plugs() : Table("PRUEBA_TAPONES") {}
    Column<qint64> TapoCod = key("TapoCod", digits(10));
    Column<QString> TapoNom = column("TapoNom", chars(30));
};
const Plugs TAPONES;

} // namespace

TEST_F(Lists, LongCodesShowWhole)
{
    // The table is put in use before given() stores rows in it.
    useTables({&TAPONES});
    // The first code is above 2,147,483,647, the highest value of a 32-bit int, so the column and
    // the variable that receives the choice are qint64.
    given({TAPONES.TapoCod, TAPONES.TapoNom}, {{9'999'999'999, "ANCHO"}, {1'000'000'001, "UNO"}});
    // This local hides the fixture's member of the same name, which is an int.
    qint64 chosen = 0;
    auto screen = open([&] {
        Picker picker({.name = "WSelTapon", .title = "Seleccionar Tapón"}, TAPONES);
        picker.filter("Tapón >=", atLeast(TAPONES.TapoCod));
        picker.column(" Tapón ", TAPONES.TapoCod);
        picker.column(" Nombre ", TAPONES.TapoNom);
        picker.choose(TAPONES.TapoCod, chosen);
    });
    // What the cell leaves for its text, once the look's inset and the painter's margin are taken off each
    // side: a longer text is elided. A few pixels to spare, for a station whose type draws wider.
    auto* grid = screen.window().findChild<QTableView*>();
    // The style's margin plus one pixel is what the text loses on each side in addition to the
    // inset. If the inset were 4 and the margin 3, a column 100 wide would leave 100 - 2 * 7 = 86,
    // and a code could measure 82 at most.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->columnWidth(0) - 2 * (cellTextInset + margin);
    for (const QString& code : screen.column("Tapón"))
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(code) + 4, room) << code.toStdString();
}

} // namespace talmira
