/*
 * Drives grid screens by keyboard and mouse and checks both what they show and what they leave
 * stored. A test hands open() a function that builds and runs a screen, and works through the
 * driver it gets back. Corks 1, 3 and 7 are the stored rows that the expectations start from, and
 * the bottles of a cork fill the inner grid. A grid alone lets corks() and committed() see a row
 * as soon as it is left. A grid under a header holds its rows back until the user returns to the
 * header or leaves the screen, unless it commits row by row.
 */
#include "forms/corks.h"
#include "forms/transaction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace talmira {

namespace {

// The modeless grid is held by reference, so it is not a local of this function as the one in
// codesAndNames is. The name is required here, and the test of a failed rule needs that.
void corksInAGrid()
{
    auto& grid = Screen::modeless<GridEditor>(ScreenInfo{.name = "TCorchos", .title = "Corchos"}, CORCHOS);
    grid.onConflict(AfterConflict::keepTypedReadAgain());
    grid.key("Código", CORCHOS.CorcNro).requiredOnInsert("Sin código");
    grid.column("Nombre", CORCHOS.CorcNom).required("Sin nombre");
    grid.run();
}

/// The corks' codes and names in a grid, with one option of the grid's or none.
std::function<void()> codesAndNames(void (Grid::*option)())
{
    // The option is a pointer to a member function of Grid and is copied into the lambda, so the
    // builder can be called after codesAndNames has returned.
    return [option] {
        GridEditor grid({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        grid.onConflict(AfterConflict::keepTypedReadAgain());
        // The option is set before the columns are declared and before run(). A null pointer
        // leaves the same grid with its default behaviour, which lets one test compare the two.
        if (option)
            (grid.*option)();
        // Neither column has a rule, so a row with a code and no name can be written. The test of
        // carried cells counts on it.
        grid.key("Código", CORCHOS.CorcNro);
        grid.column("Nombre", CORCHOS.CorcNom);
        grid.run();
    };
}

// Builds a header of three pages with the grid on the last, so that Tab leads from the name
// through the notes into the bottles. The number need not be stored: 4 opens a new cork, 1 a
// stored one.
void corkWithBottles(int number)
{
    Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
    form.onConflict(AfterConflict::keepTypedReadAgain());
    form.page("Datos");
    form.key("Número", CORCHOS.CorcNro);
    form.field("Nombre", CORCHOS.CorcNom).required("Sin nombre");
    form.page("Notas");
    form.field({}, CORCHOS.CorcObs).notes();
    form.page("Botellas");
    Grid& bottles = form.grid(BOTELLAS);
    bottles.onConflict(AfterConflict::keepTypedReadAgain());
    // The counter lives in the header row and holds the number to give next: after bottles 1 and 2
    // it stands at 3. The # column is read only because its value comes from here.
    bottles.numberRows(CORCHOS.CorcProx, Grid::Counter::HoldsNextNumber);
    bottles.key("#", BOTELLAS.BoteLin).readOnly();
    bottles.column("Botella", BOTELLAS.BoteNom);
    // A typed number must belong to a stored cork or the cell is refused. F4 runs the prompt,
    // which answers through its reference and here always picks cork 7.
    bottles.column("Otro", BOTELLAS.BoteAlt).lookUp(CORCHOS, "No existe Corcho.").prompt([](int& cork) {
        cork = 7;
    });
    // This cell comes from the CORCHOS row that Otro looks up, not from the bottle: 7 in Otro
    // shows AGLOMERADO.
    bottles.column("Corcho", CORCHOS.CorcNom).readOnly();
    form.run(number);
}

/// A cork and its bottles, for the grid's options.
void bottlesOf(int number, const std::function<void(Transaction&, Grid&)>& adapt)
{
    Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
    form.onConflict(AfterConflict::keepTypedReadAgain());
    form.key("Número", CORCHOS.CorcNro);
    form.field("Nombre", CORCHOS.CorcNom);
    form.field("Inactivo", CORCHOS.CorcBaja).checkBox();
    Grid& bottles = form.grid(BOTELLAS);
    bottles.onConflict(AfterConflict::keepTypedReadAgain());
    // Unlike in corkWithBottles, the line number can be typed, so a test has to fill this cell or
    // pass it with a Tab.
    bottles.key("#", BOTELLAS.BoteLin);
    bottles.column("Botella", BOTELLAS.BoteNom).required("Sin botella");
    // The test's options go in after the columns and before run(), when the form and the grid are
    // complete but not yet on screen.
    adapt(form, bottles);
    form.run(number);
}

using GridAlone = CorksTest;
using HeaderAndGrid = CorksTest;

class GridOptions : public CorksTest {
protected:
    GridOptions()
    {
        given({BOTELLAS.CorcNro, BOTELLAS.BoteLin, BOTELLAS.BoteNom},
              {{1, 2, "Borgoña"}, {1, 4, "FIJA"}, {1, 5, "Rin"}, {3, 1, "Ajena"}});
    }

    static ScreenDriver edit(const std::function<void(Transaction&, Grid&)>& adapt)
    {
        // The capture copies the function that adapt refers to. The argument is a temporary that
        // ends with the statement calling edit(), while the driver returned is used after it.
        return open([=] { bottlesOf(1, adapt); });
    }

    // No condition narrows this to one cork, so the count takes in the bottle of cork 3: four rows
    // before a test changes them.
    Rows bottles() { return committed({BOTELLAS.CorcNro, BOTELLAS.BoteLin, BOTELLAS.BoteNom}); }
};

} // namespace

// Corks 1, 3 and 7 stand at rows 0 to 2. Typing 7 therefore moves the cursor to row 2, while 2,
// which is not stored, turns the blank row into a new one.
TEST_F(GridAlone, ATypedKeyJumpsOrStartsARowButNeverRenames)
{
    auto screen = open(corksInAGrid);
    screen.keys("7\t");
    EXPECT_EQ(screen.currentRow(), 2);
    screen.keys("otro\t2\t");
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("nuevo\t");

    // The grid leaves the new row where it was typed, after 7, whereas corks() returns the rows by
    // code and puts 2 second.
    EXPECT_EQ(screen.column("Código"), QStringList({"1", "3", "7", "2", ""}));
    EXPECT_EQ(corks(), (Rows{{1, "NATURAL"}, {2, "nuevo"}, {3, "ÑANDÚ"}, {7, "otro"}}));
    // A new row left upwards before it is finished is dropped, so row 4 is blank again and four
    // corks remain.
    screen.keys("5\ta medias");
    screen.press("Up");
    EXPECT_EQ(screen.row(4), QStringList({"", ""}));
    EXPECT_EQ(corks().size(), 4u);
}

TEST_F(GridAlone, AKeyTypedOverAStoredRowStartsANewRowThatTakesItsTypedCellsOnlyWhereTheGridSaysSo)
{
    for (const bool carries : {false, true}) {
        SCOPED_TRACE(carries ? "carried" : "not carried");
        auto screen = open(codesAndNames(carries ? &Grid::carryTypedCellsToNewKey : nullptr));
        // The name is changed first and the code afterwards, so the edit of cork 1 is still
        // pending when 9 starts another row.
        screen.clickCell(0, "Nombre");
        screen.keys("tapón");
        screen.press("Shift+Tab");
        screen.keys("9\t");
        EXPECT_EQ(screen.mode(), "Insertar");
        EXPECT_EQ(screen.row(screen.currentRow()), QStringList({"9", carries ? "tapón" : ""}));
        // This Tab leaves the last cell, which writes the new row. Esc then only has the screen to
        // close.
        screen.keys("\t");
        screen.press("Esc");
        EXPECT_EQ(corks().front(), (Key{1, "NATURAL"})); // the stored row keeps its values
        EXPECT_EQ(corks().back(), (Key{9, carries ? "tapón" : ""}));
        // Cork 9 has to go before the second pass, where typing 9 would otherwise jump to the
        // stored row instead of starting one.
        removeWhere(CORCHOS, CORCHOS.CorcNro == 9);
        commit();
    }
}

TEST_F(GridAlone, ARowReachedByTypingItsKeyMayDropItsChangesWhenLeftByRow)
{
    // The dropping pass must come first: it leaves ÑANDÚ stored, which it also expects to find,
    // while the other pass overwrites the name for good.
    for (const bool drops : {true, false}) {
        auto screen = open(codesAndNames(drops ? &Grid::dropChangesOfRowsReachedByKey : nullptr));
        // Row 3 is the blank one under the three corks. Typing 3 in it leads to row 1, where cork
        // 3 stands, and the cursor then leaves that row by Down, the case the option is about.
        screen.clickCell(3, "Código");
        screen.keys("3\t");
        EXPECT_EQ(QStringList({QString::number(screen.currentRow()), screen.mode()}),
                  QStringList({"1", "Modificar"}));
        screen.keys("cambiado");
        screen.press("Down");
        const QString kept = drops ? "ÑANDÚ" : "cambiado";
        EXPECT_EQ(screen.row(1), QStringList({"3", kept}));
        screen.press("Esc");
        EXPECT_EQ(corks().at(1), (Key{3, kept}));
    }
}

// The number shown is taken at the write: another station that stored it first leaves this row the next.
TEST_F(GridAlone, ANumberedRowTakesTheNextFreeNumberWhenAnotherStationStoredItsOwn)
{
    auto screen = open([] {
        GridEditor grid({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        grid.onConflict(AfterConflict::keepTypedReadAgain());
        grid.numberRows();
        grid.key("Código", CORCHOS.CorcNro).readOnly();
        grid.column("Nombre", CORCHOS.CorcNom);
        grid.run();
    });
    // With corks 1, 3 and 7 stored, added is 3, the index of the blank row, and shown is 7 + 1 =
    // 8.
    const int added = int(corks().size());
    const int shown = int(corks().back().front().toInteger()) + 1;
    screen.clickCell(added, "Nombre");
    screen.keys("sintético");
    EXPECT_EQ(screen.row(added).first(), QString::number(shown));
    atOtherStation([shown] {
        insert(CORCHOS, {{CORCHOS.CorcNro, shown}, {CORCHOS.CorcNom, "AJENO"}});
        commit();
    });
    screen.press("Tab");
    screen.press("Esc");
    // In order of code the corks are now 1, 3, 7, 8 and 9: the other station's row is at index 3
    // and this one, moved on to 9, comes last.
    EXPECT_EQ(corks().back(), (Key{shown + 1, "sintético"}));
    EXPECT_EQ(corks().at(added), (Key{shown, "AJENO"}));
}

TEST_F(GridAlone, EveryCellEditorKeepsAccentsAndEnyeAsTyped)
{
    auto screen = open([] {
        auto& grid =
            Screen::modeless<GridEditor>(ScreenInfo{.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        grid.onConflict(AfterConflict::keepTypedReadAgain());
        grid.key("Código", CORCHOS.CorcNro);
        grid.column("Nombre", CORCHOS.CorcNom);
        // Upper case has to reach the accented letters too: pérez ñ is stored as PÉREZ Ñ, while
        // Nombre, without the option, keeps its case.
        grid.column("Notas", CORCHOS.CorcObs).upperCase().notes();
        grid.column("Baja", CORCHOS.CorcBaja).choices({{"N", "Año"}, {"S", "Señal"}});
        grid.run();
    });
    screen.clickCell(3, "Código");
    // The first three tabs end the code, the name and the notes. The fourth passes Baja, the last
    // column, and so leaves the row and writes it.
    screen.keys("5\tBrotación ñandú Ü\tpérez ñ\t\t");
    EXPECT_EQ(committed({CORCHOS.CorcNom, CORCHOS.CorcObs}, CORCHOS.CorcNro == 5),
              (Rows{{"Brotación ñandú Ü", "PÉREZ Ñ"}}));
}

TEST_F(GridAlone, ADropDownCellOpensOnF4OrAltDownAndDownThenChooses)
{
    auto screen = open([] {
        auto& grid =
            Screen::modeless<GridEditor>(ScreenInfo{.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        grid.onConflict(AfterConflict::keepTypedReadAgain());
        grid.key("Código", CORCHOS.CorcNro);
        grid.column("Inactivo", CORCHOS.CorcBaja).checkBox();
        grid.column("Nombre", CORCHOS.CorcNom);
        grid.run();
    });
    // The first element spells out std::tuple so that the list has a type to deduce, and the
    // second is built to match it.
    for (const auto& [row, opens, chosen] : {std::tuple(0, "F4", "Si"), {1, "Alt+Down", "Si"}}) {
        screen.clickCell(row, "Inactivo");
        screen.press(opens);
        // Qt holds the list of a combo box in a private window, recognized here by its class name.
        // The assertion ends the test if no list is open, since the Down that follows is meant for
        // the list and not for the grid.
        const QWidget* popup = QApplication::activePopupWidget();
        ASSERT_TRUE(popup && popup->inherits("QComboBoxPrivateContainer")) << opens;
        screen.press("Down");
        screen.press("Return");
        // The row number is compared along with the value, because Down must have moved the choice
        // and not the cursor of the grid.
        EXPECT_EQ(QStringList({screen.row(row).at(1), QString::number(screen.currentRow())}),
                  QStringList({chosen, QString::number(row)}))
            << opens;
    }
    // The two tabs pass Nombre and leave row 1, which writes cork 3.
    screen.keys("\t\t");
    EXPECT_EQ(committed({CORCHOS.CorcBaja}, CORCHOS.CorcNro == 3), (Rows{{"S"}}));
}

TEST_F(GridAlone, AScreenStandsInsideTheMainWindowBehindIt)
{
    // Declared before the driver, the main window is destroyed after it. It is shown and made
    // active before the screen opens, because the screen is to be bounded by it.
    QWidget main;
    main.resize(900, 600);
    main.show();
    QApplication::setActiveWindow(&main);
    auto screen = open([] {
        GridEditor grid({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        grid.onConflict(AfterConflict::keepTypedReadAgain());
        grid.key("Código", CORCHOS.CorcNro);
        grid.column("Nombre", CORCHOS.CorcNom).width(60);
        grid.column("Notas", CORCHOS.CorcObs).width(60);
        grid.column("Más notas", CORCHOS.CorcBaja).width(60);
        grid.run();
    });
    EXPECT_LE(screen.window().width(), 900);
    // The three columns together are too wide for 900 pixels. The grid must then scroll sideways,
    // which gives its bar a maximum above 0, and not widen the screen.
    EXPECT_GT(screen.window().findChild<QTableView*>()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(GridAlone, TheNewRowUnderAFullGridComesIntoViewWhole)
{
    Rows many;
    // Corks 100 to 159 join the three stored ones and fill rows 0 to 62. The blank row is then 63,
    // which the 63 presses of Down reach.
    for (int cork = 100; cork < 160; ++cork)
        many.push_back({cork, QString("CORCHO %1").arg(cork)});
    given({CORCHOS.CorcNro, CORCHOS.CorcNom}, many);
    auto screen = open(corksInAGrid);
    for (int row = 0; row < 63; ++row)
        screen.press("Down");
    // The last Tab writes cork 200 in row 63 and moves on to a new blank row, 64, which lies under
    // the visible part until the grid scrolls.
    screen.keys("200\tnuevo\t");
    const auto* grid = screen.window().findChild<QTableView*>();
    // visualRect() answers in coordinates of the viewport, so the comparison with the viewport's
    // own rectangle fails even if just part of the row is cut off.
    const QRect row = grid->visualRect(grid->model()->index(screen.currentRow(), 0));
    EXPECT_EQ(screen.currentRow(), grid->model()->rowCount() - 1);
    EXPECT_TRUE(grid->viewport()->rect().contains(row)) << row.top() << ".." << row.bottom();
}

// The box of a refusal stands over the grid as the step left it, the cell being edited among the rest.
TEST_F(GridAlone, ARefusalsBoxStandsOverTheRowAsItWasReadAgain)
{
    auto screen = open(corksInAGrid);
    screen.clickCell(1, "Nombre");
    renameAtOtherStation(3, "AJENO");
    screen.press("Del");
    ASSERT_EQ(screen.message(), "PRUEBA_CORCHOS fue modificada.");
    QStringList editors;
    // The editor of a cell is a child of its table's viewport, so the tables of all top-level
    // windows are searched and the hidden editors passed over. This happens before expectMessage,
    // while the box still stands. One editor may be left, and it must show the name as read again.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        for (const QTableView* grid : window->findChildren<QTableView*>()) {
            for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>()) {
                if (editor->isVisible())
                    editors << editor->text();
            }
        }
    }
    EXPECT_EQ(editors, QStringList{"AJENO"});
    screen.expectMessage("PRUEBA_CORCHOS fue modificada.");
    EXPECT_EQ(screen.column("Nombre").at(1), "AJENO");
}

TEST_F(GridAlone, ARowIsReadAgainAtItsFirstKeystrokeAndAFailedRuleHoldsTheCursor)
{
    auto screen = open(corksInAGrid);
    // The grid was loaded before this change, so it still shows the old name when the cell is
    // clicked. The first key is what makes it read the row again.
    renameAtOtherStation(3, "AJENO");
    screen.clickCell(1, "Nombre");
    // The keystroke is not applied to a name that the user never saw.
    screen.press("Del");
    screen.expectMessage("PRUEBA_CORCHOS fue modificada.");
    EXPECT_EQ(screen.column("Nombre").at(1), "AJENO");
    EXPECT_EQ(corks().at(1), (Key{3, "AJENO"}));
    // The second Del acts on the name now shown and empties it. Leaving for another row then
    // breaks the rule of a required name, and the cursor stays at row 1.
    screen.press("Del");
    screen.clickCell(0, "Código");
    screen.expectMessage("Sin nombre");
    EXPECT_EQ(screen.currentRow(), 1);

    screen.keys("mío");
    screen.press("Down");
    EXPECT_EQ(corks().at(1), (Key{3, "mío"}));

    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.currentRow(), 1);
    EXPECT_EQ(corks().size(), 2u);
    // Running the builder again while its grid is open must not leave a second screen behind: a
    // single Esc is enough to have none open.
    screen.run(corksInAGrid);
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(HeaderAndGrid, TheHeaderIsWrittenOnEnteringAndAllIsCommittedOnComingBack)
{
    auto screen = open([] { corkWithBottles(4); });
    // The name is still empty, so the header cannot be written and the page of the bottles is not
    // entered.
    screen.click("Botellas");
    screen.expectMessage("Sin nombre");
    // The Tab after the notes enters the grid, which writes cork 4 within the open transaction,
    // where find() sees it. The note is cut to its first 20 characters.
    screen.keys("nuevo\tuna nota que no cabe entera\t");
    EXPECT_EQ(find(CORCHOS, {4}).value()[CORCHOS.CorcObs], "una nota que no cabe");

    // Cork 9 is not stored, so the cell refuses it and the cursor stays there. F4 then replaces it
    // with 7 through the prompt.
    screen.keys("Borgoña\t9\t");
    screen.expectMessage("No existe Corcho.");
    screen.press("F4");
    screen.keys("\ta medias");
    screen.press("Up");
    screen.press("Down");
    screen.keys("Rin\t1\t");
    EXPECT_EQ(screen.row(0), QStringList({"1", "Borgoña", "7", "AGLOMERADO"}));
    EXPECT_EQ(screen.column("#"), QStringList({"1", "2", ""}));
    // The corks are counted as committed, so cork 4, written but not yet committed, is not among
    // them.
    EXPECT_EQ(corks().size(), 3u);

    screen.press("Esc");
    EXPECT_EQ(committed({CORCHOS.CorcProx}, CORCHOS.CorcNro == 4), (Rows{{3}}));
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), (Rows{{"Borgoña"}, {"Rin"}}));
    EXPECT_EQ(screen.focus(), "Número");
}

TEST_F(HeaderAndGrid, ConfirmingFromTheUntouchedBlankRowCommitsAsComingBackDoes)
{
    auto screen = open([] { corkWithBottles(4); });
    screen.type("Nombre", "nuevo");
    screen.click("Botellas");
    screen.keys("Rin\t1\t");
    // The cursor waits on the blank row after Rin, where nothing has been typed. Alt+C must
    // neither write that row nor ask for its cells.
    EXPECT_EQ(screen.currentRow(), 1);
    screen.press("Alt+C");
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 4), (Rows{{"nuevo"}}));
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), (Rows{{"Rin"}}));
    EXPECT_EQ(screen.focus(), "Número");
}

TEST_F(HeaderAndGrid, AHeaderWithoutFieldsIsWrittenAsItOpensAndLeavingTheGridClosesAndCommits)
{
    // The header shows no field. Its key is the 4 given to run(), fixed there, and confirming on
    // opening takes the cursor straight into the grid.
    const auto bottlesOfFour = [] {
        Transaction form({.name = "TBotellas", .title = "Botellas"}, CORCHOS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.fixKey();
        form.confirmOnOpening();
        Grid& bottles = form.grid(BOTELLAS);
        bottles.onConflict(AfterConflict::keepTypedReadAgain());
        bottles.key("#", BOTELLAS.BoteLin);
        bottles.column("Botella", BOTELLAS.BoteNom);
        form.run(4);
    };
    auto screen = open(bottlesOfFour);
    // The header is already written here, as find() shows from inside the transaction, though
    // corks() goes on counting three until Esc.
    EXPECT_TRUE(find(CORCHOS, {4}));
    screen.keys("1\tRin\t");
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), Rows{}); // nothing is seen elsewhere before the screen closes
    EXPECT_EQ(corks().size(), 3u);
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(corks().size(), 4u);
    EXPECT_EQ(committed({BOTELLAS.BoteNom}), (Rows{{"Rin"}}));

    // The other station keeps its lock on cork 4 until the rollback at the end, so the header
    // cannot be taken at opening and the screen ends with a message.
    atOtherStation([] { findForUpdate(CORCHOS, {4}); });
    screen.run(bottlesOfFour);
    screen.expectMessage("PRUEBA_CORCHOS reservado por otro");
    EXPECT_FALSE(screen.isOpen());
    atOtherStation(rollback);
}

TEST_F(HeaderAndGrid, LineNumbersStayAboveTheStoredOnesAndQuittingCommits)
{
    given({BOTELLAS.CorcNro, BOTELLAS.BoteLin}, {{1, 8}});
    auto screen = open([] { corkWithBottles(1); });
    screen.press("Alt+C");
    screen.press("Down");
    screen.keys("última\t1\tx");
    screen.expectMessage("No se pueden ingresar más de 9 líneas.");

    screen.run([] { Screen::active()->dispatch(Actions::quit); });
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({BOTELLAS.BoteLin}), (Rows{{8}, {9}}));
}

TEST_F(GridOptions, NumberedRowsGoOnFromTheHighestStoredAndListedOnesAreTheOnlyOnesShown)
{
    auto screen = edit([](Transaction&, Grid& bottles) {
        bottles.numberRows();
        bottles.listOnly(BOTELLAS.BoteNom != "Rin");
    });
    screen.press("Alt+C");
    EXPECT_EQ(screen.column("Botella"), QStringList({"Borgoña", "FIJA", ""}));
    screen.press("Down");
    screen.press("Down");
    // The leading Tab passes the # cell, which can be typed in here. Its number is already given.
    screen.keys("\tJura\t");
    EXPECT_EQ(screen.column("#"), QStringList({"2", "4", "6", ""}));
    screen.press("Esc");
    EXPECT_EQ(committed({BOTELLAS.BoteNom}, BOTELLAS.BoteLin == 6), (Rows{{"Jura"}}));
}

TEST_F(GridOptions, TheFirstKeystrokeOfARowMayBeRefused)
{
    auto screen = edit([](Transaction&, Grid& bottles) {
        // The capture refers to the grid itself and not to the parameter, so the hook can still
        // read the current row after adapt has returned, while run() is going on.
        bottles.onFirstChange(
            [&] { refuseIf(bottles[BOTELLAS.BoteNom] == "FIJA", "Esta botella no cambia."); });
    });
    screen.press("Alt+C");
    screen.clickCell(1, "Botella");
    screen.keys("x");
    screen.expectMessage("Esta botella no cambia.");
    EXPECT_EQ(screen.row(1), QStringList({"4", "FIJA"}));

    screen.clickCell(0, "Botella");
    screen.keys("Jura\t");
    screen.press("Esc");
    EXPECT_EQ(committed({BOTELLAS.BoteNom}, BOTELLAS.BoteLin == 2), (Rows{{"Jura"}}));
}

TEST_F(GridOptions, AHalfTypedNewRowMayBeWrittenOnLeavingIt)
{
    auto screen = edit([](Transaction&, Grid& bottles) { bottles.writeNewRowOnLeaving(); });
    screen.press("Alt+C");
    screen.clickCell(3, "#");
    screen.keys("7\tTokaj");
    screen.press("Up");
    EXPECT_EQ(screen.column("#"), QStringList({"2", "4", "5", "7", ""}));

    screen.clickCell(4, "#");
    screen.keys("8\t");
    screen.press("Up");
    screen.expectMessage("Sin botella");
    EXPECT_EQ(screen.currentRow(), 4);
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(committed({BOTELLAS.BoteLin}, BOTELLAS.CorcNro == 1), (Rows{{2}, {4}, {5}, {7}}));
}

TEST_F(GridOptions, RowsMayBeCommittedOneByOne)
{
    // Both the change and the delete must be visible through committed() while the grid is still
    // open. The delete takes the four stored bottles to three.
    auto screen = edit([](Transaction&, Grid& bottles) { bottles.commitEachRow(); });
    screen.press("Alt+C");
    screen.clickCell(0, "Botella");
    screen.keys("Jura\t");
    EXPECT_EQ(committed({BOTELLAS.BoteNom}, BOTELLAS.BoteLin == 2), (Rows{{"Jura"}}));
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(bottles().size(), 3u);
}

TEST_F(GridOptions, ALevelThatIsNotEnabledIsNeitherEnteredNorInTheWayOfTheSave)
{
    auto screen = edit([](Transaction& form, Grid& bottles) {
        // The condition reads the value on the form, not the stored one: the click that sets S in
        // the check box shuts the grid before anything is saved.
        bottles.enabledWhen([&] { return form[CORCHOS.CorcBaja] != "S"; });
    });
    screen.click("Inactivo");
    screen.clickCell(0, "Botella");
    EXPECT_EQ(screen.focus(), "Inactivo");
    // With the grid shut, Alt+C has nothing further to enter, so it saves the header and goes back
    // to its key.
    screen.press("Alt+C");
    EXPECT_EQ(screen.focus(), "Número");
    EXPECT_EQ(committed({CORCHOS.CorcBaja}, CORCHOS.CorcNro == 1), (Rows{{"S"}}));
}

TEST_F(GridOptions, AnInnerRecordFormShowsTheFirstOfItsRows)
{
    auto screen = open([] {
        Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.key("Número", CORCHOS.CorcNro);
        form.field("Nombre", CORCHOS.CorcNom);
        // An inner form shows one bottle at a time where a grid would list them, but Alt+C enters
        // it and Esc leaves it for the header in the same way.
        RecordForm& bottle = form.level(BOTELLAS);
        bottle.onConflict(AfterConflict::keepTypedReadAgain());
        bottle.key("Línea", BOTELLAS.BoteLin);
        bottle.field("Botella", BOTELLAS.BoteNom);
        form.run(1);
    });
    EXPECT_EQ(screen.text("Botella"), "Borgoña");
    screen.press("Alt+C");
    EXPECT_EQ(screen.focus(), "Línea");
    screen.press("Ctrl+End");
    EXPECT_EQ(screen.text("Botella"), "Rin");
    screen.enter("Línea", "6");
    screen.keys("Jura\t");
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.press("Esc");
    EXPECT_EQ(screen.focus(), "Número");
    EXPECT_EQ(committed({BOTELLAS.BoteNom}, BOTELLAS.CorcNro == 1 && BOTELLAS.BoteLin == 6),
              (Rows{{"Jura"}}));
}

TEST_F(GridOptions, AScreenOverTheRowsOfOneOwnerWalksOnlyThose)
{
    auto screen = open([] {
        Transaction form({.name = "TBotellas", .title = "Botellas"}, BOTELLAS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.belongTo({1});
        form.key("Línea", BOTELLAS.BoteLin);
        form.field("Botella", BOTELLAS.BoteNom);
        form.run(1, 4);
    });
    EXPECT_EQ(screen.text("Botella"), "FIJA");
    // Cork 3 has a bottle further on in key order, so the end must be Rin, the last of cork 1, and
    // not Ajena.
    screen.press("Ctrl+End");
    EXPECT_EQ(screen.text("Botella"), "Rin");
    screen.press("Ctrl+Home");
    EXPECT_EQ(screen.text("Botella"), "Borgoña");
    screen.enter("Línea", "1");
    screen.keys("Jura\t");
    EXPECT_EQ(committed({BOTELLAS.CorcNro}, BOTELLAS.BoteNom == "Jura"), (Rows{{1}}));
}

TEST_F(GridOptions, ACounterMayHoldTheLastNumberGiven)
{
    // The counter says 6 while the only line is 2, so the result tells which of them is followed.
    // The new line is 6 + 1 = 7, and the counter is left at 7.
    given({CORCHOS.CorcNro, CORCHOS.CorcProx}, {{4, 6}});
    given({BOTELLAS.CorcNro, BOTELLAS.BoteLin}, {{4, 2}});
    auto screen = open([] {
        Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.key("Número", CORCHOS.CorcNro);
        Grid& bottles = form.grid(BOTELLAS);
        bottles.onConflict(AfterConflict::keepTypedReadAgain());
        bottles.numberRows(CORCHOS.CorcProx, Grid::Counter::HoldsLastNumber);
        bottles.key("#", BOTELLAS.BoteLin).readOnly();
        bottles.column("Botella", BOTELLAS.BoteNom);
        form.run(4);
    });
    screen.press("Alt+C");
    screen.press("Down");
    screen.keys("Jura\t");
    screen.press("Esc");
    EXPECT_EQ(committed({BOTELLAS.BoteLin, BOTELLAS.BoteNom}, BOTELLAS.CorcNro == 4),
              (Rows{{2, ""}, {7, "Jura"}}));
    EXPECT_EQ(committed({CORCHOS.CorcProx}, CORCHOS.CorcNro == 4), (Rows{{7}}));
}

TEST_F(GridOptions, KeysOfTwoColumnsMayBeBoundOneByOneAndRefuseADeleteTogether)
{
    given({BOTELLAS.CorcNro, BOTELLAS.BoteLin, BOTELLAS.BoteNom}, {{3, 4, "Tokaj"}});
    // This cork holds the pair 1 and 5 in CorcProx and CorcNro, which is the key of bottle Rin, so
    // that bottle counts as used.
    given({CORCHOS.CorcNro, CORCHOS.CorcProx}, {{5, 1}});
    const auto bottle = [](int cork, int line, bool separately) {
        return open([=] {
            Transaction form({.name = "TBotellas", .title = "Botellas"}, BOTELLAS);
            form.onConflict(AfterConflict::keepTypedReadAgain());
            form.key("Corcho", BOTELLAS.CorcNro);
            form.key("Línea", BOTELLAS.BoteLin);
            form.field("Botella", BOTELLAS.BoteNom);
            form.opensOn(Opening::AtOrAfter);
            if (separately)
                form.boundKeysSeparately();
            form.refuseDeleteIfUsedBy({CORCHOS.CorcProx, CORCHOS.CorcNro}, "Corcho");
            form.run(cork, line);
        });
    };
    // The driver is a temporary here and ends with the statement, before the next screen is
    // opened.
    EXPECT_EQ(bottle(2, 3, false).text("Botella"), "Ajena");
    auto screen = bottle(2, 3, true);
    EXPECT_EQ(screen.text("Botella"), "Tokaj");

    screen.enter("Corcho", "1");
    screen.enter("Línea", "5");
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Corcho ");
    // Cork 5 shares only the 1 with bottle 1-4, and a use needs both columns to match, so this
    // delete goes through. Five bottles less one leaves four.
    screen.enter("Línea", "4");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(bottles().size(), 4u);
}

} // namespace talmira

namespace talmira {

TEST_F(HeaderAndGrid, AGridReadsWhatItsRowsLookUpInOneStatementAndShowsAMissingOneBlank)
{
    const auto statementsToOpen = [](int cork) {
        const qint64 before = database().statementsSent();
        auto screen = open([cork] { corkWithBottles(cork); });
        // The count is taken before Esc, so it covers the opening alone, and as a difference it
        // does not depend on what was sent earlier.
        const qint64 sent = database().statementsSent() - before;
        screen.press("Esc");
        return sent;
    };
    // Cork 1 gets one bottle. Cork 3 gets five, naming corks 3, 7, 1, 3 and 9, of which 9 is not
    // stored.
    given({BOTELLAS.CorcNro, BOTELLAS.BoteLin, BOTELLAS.BoteNom, BOTELLAS.BoteAlt}, {{1, 1, "Borgoña", 3},
                                                                                     {3, 1, "Rin", 3},
                                                                                     {3, 2, "Bordelesa", 7},
                                                                                     {3, 3, "Alsacia", 1},
                                                                                     {3, 4, "Jura", 3},
                                                                                     {3, 5, "Porrón", 9}});
    // One bottle or five, and one of them naming a cork that is not there: the same few statements.
    EXPECT_EQ(statementsToOpen(3), statementsToOpen(1) + 1);

    auto screen = open([] { corkWithBottles(3); });
    screen.click("Botellas");
    EXPECT_EQ(screen.column("Corcho"), QStringList({"ÑANDÚ", "AGLOMERADO", "NATURAL", "ÑANDÚ", "", ""}));
}

} // namespace talmira
