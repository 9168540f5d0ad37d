/*
 * Opens data-entry screens built from Transaction, drives them as a user would with keys, clicks
 * and menus, and compares what they show with what is committed. Most tests start from three
 * stored corks, 1 NATURAL, 3 ÑANDÚ and 7 AGLOMERADO, so 4, 5 and 8 serve as free keys and 4 also
 * as a gap to move from. A second user is played through atOtherStation, which changes or locks a
 * row between the screen's reading and its confirm. A message or question that a step raises is
 * taken with expectMessage or answer before the test goes on. Locals that a form's hooks capture
 * by reference are declared before the screen, so that they outlive it.
 */
#include "forms/corks.h"
#include "forms/transaction.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

namespace talmira {

namespace {

// Tests pass this text to answer() to say which question they expect, so it has to follow the
// wording that the form uses.
const QString discard = "Descarta modificaciones (S/N)";
const QString reallyDelete = "Realmente desea eliminar estos datos? ";

// Gives the tests one cork screen with a single key and four fields. Nombre is the first field and
// Inactivo the last, and many focus checks depend on that order.
class OneLevel : public CorksTest {
protected:
    // Opens the cork screen on a number; 0 stands for a new record without one. A test changes the
    // form through adapt, which runs after the common set-up and before run(), so it can replace
    // the conflict policy or add fields behind Inactivo.
    static ScreenDriver edit(
        int number, const std::function<void(Transaction&)>& adapt = [](auto&) {})
    {
        // The capture is by copy because number and adapt, whose default is a temporary, belong to
        // a call that returns while the screen is still in use.
        return open([=] {
            Transaction form({.name = "TCorchos", .title = "Corchos", .helpTopic = 900}, CORCHOS);
            form.onConflict(AfterConflict::keepTypedReadAgain());
            form.key("Número", CORCHOS.CorcNro);
            form.field("Nombre", CORCHOS.CorcNom).upperCase().requiredOnInsert("Debe indicar un nombre.");
            form.field("Diámetro", CORCHOS.CorcDiam).within(0, 5000, "Diámetro fuera de rango.");
            form.field("Alta", CORCHOS.CorcAlta);
            form.field("Inactivo", CORCHOS.CorcBaja).checkBox();
            form.refuseDeleteIfUsedBy(BOTELLAS.CorcNro, "Botella");
            adapt(form);
            form.run(number);
        });
    }
};

// Stands in for a selection panel: it ignores the values it is given and writes the composite key
// 1, 2 through its references.
void pickSecondBottle(int& cork, int& line)
{
    cork = 1;
    line = 2;
}

} // namespace

// The same picker is used in two ways: as the choice of the whole screen, which loads the record,
// and as the prompt of one key field, which must fill the other key as well.
TEST_F(CorksTest, APickerOfSeveralValuesFillsThemAll)
{
    given({BOTELLAS.CorcNro, BOTELLAS.BoteLin, BOTELLAS.BoteNom},
          {{1, 1, "ALTA"}, {1, 2, "BAJA"}, {3, 1, "MEDIA"}});
    auto screen = open([] {
        Transaction form({.name = "TBotellas", .title = "Botellas"}, BOTELLAS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.key("Corcho", BOTELLAS.CorcNro).prompt(pickSecondBottle, BOTELLAS.CorcNro, BOTELLAS.BoteLin);
        form.key("Línea", BOTELLAS.BoteLin);
        form.field("Nombre", BOTELLAS.BoteNom);
        form.chooseWith(pickSecondBottle);
        form.run(3, 1);
    });
    EXPECT_EQ(screen.text("Nombre"), "MEDIA");
    screen.menu({"Ver", "Elegir"});
    EXPECT_EQ(QStringList({screen.text("Corcho"), screen.text("Línea"), screen.text("Nombre")}),
              QStringList({"1", "2", "BAJA"}));

    // Moves the keys away from 1, 2 first; otherwise the check after F4 would hold even if the
    // prompt did nothing.
    screen.enter("Corcho", "3");
    screen.enter("Línea", "1");
    screen.click("Corcho");
    screen.press("F4");
    EXPECT_EQ(QStringList({screen.text("Corcho"), screen.text("Línea")}), QStringList({"1", "2"}));
}

// Enters a whole record from the keyboard. Leaving the last field with Tab is itself the confirm,
// so no Alt+C is pressed.
TEST_F(OneLevel, TabbingPastTheLastFieldStoresAndClearsForTheNext)
{
    auto screen = edit(0);
    // Each tab or newline moves to the next field, and the cursor ends in Inactivo. The point is
    // taken as the decimal sign and the number is shown again as 1.234,5; the date is read day
    // first, so 5/3/24 is 5 March 2024.
    screen.keys("4\tsintético\t1234.5\t5/3/24\n");
    EXPECT_EQ(screen.text("Diámetro"), "1.234,5");
    // Space ticks the box, which is stored as S; the Tab after it leaves the last field and so
    // writes the record.
    screen.press("Space");
    screen.press("Tab");

    EXPECT_EQ(committed({CORCHOS.CorcNom, CORCHOS.CorcDiam, CORCHOS.CorcAlta, CORCHOS.CorcBaja},
                        CORCHOS.CorcNro == 4),
              (Rows{{"SINTÉTICO", 1234.5_d, QDate(2024, 3, 5), "S"}}));
    EXPECT_EQ(QStringList({screen.mode(), screen.focus(), screen.text("Número"), screen.text("Nombre")}),
              QStringList({"Insertar", "Número", "0", ""}));
}

TEST_F(OneLevel, ACheckBoxMayHoldZeroForChecked)
{
    // The second argument is the value for checked, so a 0 in the column reads as Si and is not
    // mistaken for an empty box.
    auto screen = edit(1, [](Transaction& form) { form.field("Urgente", CORCHOS.CorcProx).checkBox(9, 0); });
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Urgente"), "Si");
}

// Three refusals follow one another on the same screen: by the form's own rule, by a row changed
// elsewhere and by a key taken elsewhere. With ShowStored, the last two replace what was typed by
// the stored row.
TEST_F(OneLevel, AScreenMayGoBackToTheStoredRecordAfterARefusedWrite)
{
    auto screen = edit(1, [](Transaction& form) {
        form.onConflict(AfterConflict::always(AfterConflict::ShowStored));
        form.beforeWrite([&form] { refuseIf(form[CORCHOS.CorcDiam] > 100, "Demasiado ancho."); });
    });
    // The screen's own rule keeps what was typed; only the stored row's refusal reads it again.
    screen.type("Nombre", "MÍO");
    // 200 is over the limit of 100 in beforeWrite, so the write is refused by the screen itself.
    screen.type("Diámetro", "200");
    screen.press("Alt+C");
    screen.expectMessage("Demasiado ancho.");
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.text("Diámetro")}), QStringList({"MÍO", "200,0"}));

    // 20 passes the rule, so the confirm gets as far as finding that the row no longer holds
    // NATURAL. The 20 is then dropped with the name, and the stored 0,0 comes back.
    screen.type("Diámetro", "20");
    renameAtOtherStation(1, "SUYO");
    screen.press("Alt+C");
    screen.expectMessage("PRUEBA_CORCHOS fue modificada.");
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.text("Diámetro")}), QStringList({"SUYO", "0,0"}));
    // What was read again is what the next confirm compares with.
    screen.type("Nombre", "OTRO");
    screen.press("Alt+C");
    EXPECT_EQ(corks().front(), (Key{1, "OTRO"}));

    // A new record whose key another station has stored meanwhile shows that record; a numbered one, whose
    // number was given back, has nothing stored in its place and keeps what was typed.
    screen.enter("Número", "5");
    screen.type("Nombre", "MÍO");
    atOtherStation([] { given({CORCHOS.CorcNro, CORCHOS.CorcNom}, {{5, "SUYO"}}); });
    screen.press("Alt+C");
    screen.expectMessage("Ya existe el registro");
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Nombre")}), QStringList({"Modificar", "SUYO"}));
}

// Runs the same steps under two policies that differ in .locked alone, so the name left after the
// lock message shows that member's effect: ShowStored brings NATURAL back, TryAgain keeps MÍO.
TEST_F(OneLevel, AScreenMayKeepWhatWasTypedOverALockAndReadAgainOnlyAfterAChange)
{
    for (const bool afterALock : {true, false}) {
        auto screen = edit(1, [afterALock](Transaction& form) {
            form.onConflict({.locked = afterALock ? AfterConflict::ShowStored : AfterConflict::TryAgain,
                             .changed = AfterConflict::ShowStored,
                             .removed = AfterConflict::ShowStored,
                             .keyTaken = AfterConflict::ShowStored});
        });
        screen.type("Nombre", "MÍO");
        // Reading for update holds the row in the other station's transaction until its rollback,
        // which has to come before the next pass can lock the row again.
        atOtherStation([] { findForUpdate(CORCHOS, {1}); });
        screen.press("Alt+C");
        screen.expectMessage("PRUEBA_CORCHOS reservado por otro");
        atOtherStation(rollback);
        EXPECT_EQ(screen.text("Nombre"), afterALock ? "NATURAL" : "MÍO");
        screen.press("Esc");
    }
}

// Checks of a field run when the cursor goes forward over it, whether by Tab, by a click further
// on or by the confirm. Going back checks nothing, so a bad value can stay behind for a while.
TEST_F(OneLevel, MovingForwardValidatesEveryFieldCrossedAndMovingBackNone)
{
    auto screen = edit(4);
    // The click would cross Nombre, which is empty on a new record. The cursor is held there, and
    // the click does not tick the box either.
    screen.click("Inactivo");
    screen.expectMessage("Debe indicar un nombre.");
    EXPECT_EQ(screen.focus(), "Nombre");
    EXPECT_EQ(screen.text("Inactivo"), "No");

    screen.keys("a\t6000");
    // 6000 is beyond the limit of 5000, yet going back to Nombre raises no message. The confirm
    // then moves forward again and stops at Diámetro, which is where the next keys are typed.
    screen.press("Shift+Tab");
    screen.press("Alt+C");
    screen.expectMessage("Diámetro fuera de rango.");
    screen.keys("24\t31/2/24\t");
    screen.expectMessage("Fecha no válida.");
    // 31 February does not exist; the text stays as typed so that the user can correct it.
    EXPECT_EQ(screen.text("Alta"), "31/2/24");
}

// Leaving the key field with another number would load that record, so the form asks first. After
// No the key must agree again with the edits on screen, or a confirm would write them to the wrong
// cork.
TEST_F(OneLevel, RefusingToDiscardPutsThePreviousKeyBack)
{
    auto screen = edit(1);
    screen.type("Nombre", "CAMBIADO");
    screen.enter("Número", "7");
    screen.answer(discard, Answer::No);
    EXPECT_EQ(screen.text("Número"), "1");

    // No is the last word: the confirm asks nothing more. The values as read stay those of the first
    // reading, so the other station's change is noticed.
    renameAtOtherStation(1, "AJENO");
    screen.press("Alt+C");
    screen.expectMessage("PRUEBA_CORCHOS fue modificada.");
    EXPECT_EQ(screen.text("Nombre"), "CAMBIADO");
    // A refused write must leave no transaction open, as it would go on holding its locks while
    // the user thinks.
    EXPECT_TRUE(database().isIdle());
    EXPECT_EQ(corks(), (Rows{{1, "AJENO"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}}));
}

TEST_F(OneLevel, AfterNoTheConfirmWritesTheEditsIntoTheRecordShown)
{
    auto screen = edit(1);
    screen.type("Nombre", "CAMBIADO");
    screen.enter("Número", "7");
    screen.answer(discard, Answer::No);
    screen.press("Alt+C");
    EXPECT_EQ(corks(), (Rows{{1, "CAMBIADO"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}}));

    // A move declined keeps the edits for the confirm too.
    screen.type("Nombre", "OTRA VEZ");
    screen.press("Ctrl+PgDown");
    screen.answer(discard, Answer::No);
    screen.press("Alt+C");
    EXPECT_EQ(corks().front(), (Key{1, "OTRA VEZ"}));
}

// Separates what the box shows from what the column holds. X is neither S nor N, so record 7 shows
// No; a save leaves the X as it is unless the cursor has been in the box, which then writes N for
// the No it showed.
TEST_F(OneLevel, ACheckBoxHoldsWhatItShowsOnceTheCursorHasLeftIt)
{
    update(CORCHOS, {{CORCHOS.CorcBaja, "X"}}, CORCHOS.CorcNro == 7);
    commit();
    // Only the first entry names its type; the braced ones after it are converted to the same
    // tuple.
    for (const auto& [cork, passedThrough, stored] :
         {std::tuple(1, false, ""), {7, false, "X"}, {1, true, "N"}, {7, true, "N"}}) {
        auto screen = edit(cork);
        EXPECT_EQ(screen.text("Inactivo"), "No");
        if (passedThrough) {
            // Goes into Inactivo with Tab and out of it backwards, without touching its value. A
            // second Tab would leave the last field and store the record at once.
            screen.click("Alta");
            screen.press("Tab");
            screen.press("Shift+Tab");
        }
        screen.press("Alt+C");
        EXPECT_EQ(committed({CORCHOS.CorcBaja}, CORCHOS.CorcNro == cork), (Rows{{stored}}))
            << cork << (passedThrough ? " passed through" : " untouched");
        screen.press("Esc");
    }
}

// The lock message must not cost the user the edit: once the other station lets go, a second
// confirm with nothing typed again writes it.
TEST_F(OneLevel, ASaveThatMetALockCanBeTriedAgain)
{
    auto screen = edit(1, [](Transaction& form) { form.onConflict(AfterConflict::keepTypedShowChanges()); });
    screen.type("Nombre", "CAMBIADO");
    atOtherStation([] { findForUpdate(CORCHOS, {1}); });
    screen.press("Alt+C");
    screen.expectMessage("PRUEBA_CORCHOS reservado por otro");

    atOtherStation(rollback);
    screen.press("Alt+C");
    EXPECT_EQ(corks().front(), (Key{1, "CAMBIADO"}));
    EXPECT_EQ(screen.mode(), "Modificar");
}

// Tells two failures of an insert apart. An overflow in the afterWrite hook is reported as such
// and takes the cork already written with it; a key stored elsewhere in the meantime is what gives
// the duplicate message.
TEST_F(OneLevel, OnlyADuplicateIsCalledOneAndAFailureUndoesTheWholeWrite)
{
    bool fails = true;
    auto screen = edit(4, [&](Transaction& form) {
        // The hook reads fails by reference each time it runs, so the test can change its outcome
        // while the screen is open: 10 does not fit the column, 1 does.
        form.afterWrite([&] { insert(BOTELLAS, {{BOTELLAS.BoteLin, fails ? 10 : 1}}); });
    });
    screen.type("Nombre", "NUEVO");
    screen.click("Número");
    screen.press("Alt+C");
    screen.expectMessage("Desbordamiento: 10 no cabe en PRUEBA_BOTELLAS.BoteLin.");
    EXPECT_EQ(screen.text("Nombre"), "NUEVO");
    // The cork had been inserted before the hook failed, so finding none shows that both inserts
    // belong to one transaction.
    EXPECT_FALSE(find(CORCHOS, {4}));

    fails = false;
    atOtherStation([] { given({CORCHOS.CorcNro}, {{4}}); });
    screen.press("Alt+C");
    screen.expectMessage("Ya existe el registro");
}

// Key 4 has no record, so moves start from a gap: the previous key is 3, then 1, where a further
// step back stays put. Each record reached turns the screen from inserting to updating.
TEST_F(OneLevel, MovesWalkTheKeysFromInsertModeToo)
{
    auto screen = edit(4);
    for (const auto& [key, reached] : {std::pair("Ctrl+PgUp", "3"),
                                       {"Ctrl+PgUp", "1"},
                                       {"Ctrl+PgUp", "1"},
                                       {"Ctrl+End", "7"},
                                       {"Ctrl+Home", "1"},
                                       {"Ctrl+PgDown", "3"}}) {
        screen.press(key);
        EXPECT_EQ(screen.text("Número"), reached) << key;
        EXPECT_EQ(screen.mode(), "Modificar");
    }
    screen.type("Nombre", "X");
    // The menu entry makes the same move as Ctrl+PgDown, question included: from 3 it goes to 7.
    screen.menu({"Ver", "Siguiente"});
    screen.answer(discard, Answer::Yes);
    EXPECT_EQ(screen.text("Nombre"), "AGLOMERADO");
}

// A delete passes three gates: the check for bottles that use the cork, the question, and a
// comparison of the row with what was read.
TEST_F(OneLevel, ADeleteIsRefusedOrAskedAndThenShowsTheNextRecord)
{
    // One bottle with cork 1 is enough for the refusal, which comes in place of the question.
    given({BOTELLAS.CorcNro}, {{1}});
    auto screen = edit(1);
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Botella ");

    screen.enter("Número", "3");
    screen.click(Actions::erase);
    // The change falls between the question and its answer, so the comparison has to be made after
    // the Yes. The refusal reads the row again, which is why the second attempt goes through.
    renameAtOtherStation(3, "AJENO");
    screen.answer(reallyDelete, Answer::Yes);
    screen.expectMessage("PRUEBA_CORCHOS fue modificada.");
    EXPECT_EQ(screen.mode(), "Modificar");

    screen.click(Actions::erase);
    screen.answer(reallyDelete, Answer::Yes);
    EXPECT_EQ(screen.text("Número"), "7");
    EXPECT_EQ(corks().size(), 2u);
}

// With fixMode the caller decides what the screen is for, and the stored data cannot switch it.
// The blocks share one database, so the last check sums up their work: 1 was renamed, 3 deleted.
TEST_F(OneLevel, TheCallersModeHolds)
{
    // Builds an adapt function for a mode. The inner lambda copies the mode, since it runs after
    // the outer call has returned.
    const auto in = [](Mode mode) { return [mode](Transaction& form) { form.fixMode(mode); }; };
    {
        auto screen = edit(1, in(Mode::Insert));
        // On a free screen a stored number would be loaded for update; here, where the mode must
        // remain Insert, it is refused as a duplicate.
        screen.enter("Número", "3");
        screen.expectMessage("Ya existe el registro");
    }
    {
        // There is no cork 2 to update and the mode rules out inserting it, so nothing is left to
        // do and the screen closes after its message.
        auto screen = edit(2, in(Mode::Update));
        screen.expectMessage("No se encontro el registro");
        EXPECT_FALSE(screen.isOpen());
    }
    {
        auto screen = edit(1, in(Mode::Update));
        // The keys go straight into Nombre, because an update on a given key starts in the first
        // field after it.
        screen.keys("otro");
        screen.press("Alt+C");
        EXPECT_FALSE(screen.isOpen());
    }
    {
        // In this mode the question comes on opening, with no click on the erase button.
        auto screen = edit(3, in(Mode::Delete));
        screen.answer(reallyDelete, Answer::Yes);
        EXPECT_FALSE(screen.isOpen());
    }
    auto screen = edit(1, in(Mode::Display));
    EXPECT_FALSE(screen.isEnabled("Nombre") || screen.isEnabled(Actions::confirm));
    screen.press("Ctrl+End");
    EXPECT_EQ(screen.text("Nombre"), "AGLOMERADO");
    EXPECT_EQ(corks(), (Rows{{1, "OTRO"}, {7, "AGLOMERADO"}}));
}

// Moves and choices work on a screen that may only insert, but must not turn it into an editor of
// stored rows. Whatever key they bring, the confirm or the step out of the key field still finds
// it taken.
TEST_F(OneLevel, NothingIsOverwrittenFromAScreenOpenedToInsert)
{
    auto screen = edit(0, [](Transaction& form) {
        form.fixMode(Mode::Insert);
        form.chooseWith([&form] { form.set(CORCHOS.CorcNro, 7); });
    });
    // A move keeps only the key of the record that it finds.
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(QStringList({screen.text("Número"), screen.text("Nombre"), screen.mode()}),
              QStringList({"1", "", "Insertar"}));
    screen.press("Tab");
    screen.expectMessage("Ya existe el registro");
    EXPECT_EQ(screen.focus(), "Número");

    // A choice shows the whole record, and the screen is back in the caller's mode as the cursor lands.
    screen.menu({"Ver", "Elegir"});
    EXPECT_EQ(QStringList({screen.text("Número"), screen.text("Nombre"), screen.mode()}),
              QStringList({"7", "AGLOMERADO", "Insertar"}));
    screen.press("Alt+C");
    screen.expectMessage("Ya existe el registro");
    // Record 7 was on view as a result of the choice; the refusal clears its fields so that they
    // are not taken for a new record's values.
    EXPECT_EQ(screen.text("Nombre"), "");
    EXPECT_EQ(corks(), (Rows{{1, "NATURAL"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}}));
}

// If a load left the changed marks behind, the later moves would ask about edits that no longer
// exist. The last step types again to show that the question still comes when there is something
// to lose.
TEST_F(OneLevel, TheChangedMarksGoWithTheTypedValuesThatALoadDrops)
{
    auto screen =
        edit(1, [](Transaction& form) { form.chooseWith([&form] { form.set(CORCHOS.CorcNro, 3); }); });
    screen.type("Nombre", "CAMBIADO");
    // A number without a record clears the fields without a question, and a choice shows another record:
    // what was typed is gone with either, and no question speaks of it after.
    screen.enter("Número", "4");
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Nombre")}), QStringList({"Insertar", ""}));
    screen.menu({"Ver", "Elegir"});
    EXPECT_EQ(screen.text("Nombre"), "ÑANDÚ");
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(screen.text("Número"), "7");
    screen.type("Nombre", "OTRO");
    screen.press("Ctrl+Home");
    screen.answer(discard, Answer::Yes);
    EXPECT_EQ(screen.text("Número"), "1");
}

// The cursor cannot rest on a key fixed by the caller. Shift+Tab from the first field therefore
// reads the record again, asking first if something was typed, and the cursor goes round to the
// last field whatever the answer.
TEST_F(OneLevel, GoingBackOntoAKeyFixedForAnUpdateReadsTheRecordAgain)
{
    auto screen = edit(1, [](Transaction& form) { form.fixMode(Mode::Update); });
    EXPECT_EQ(screen.focus(), "Nombre");
    screen.type("Nombre", "MÍO");
    renameAtOtherStation(1, "SUYO");
    screen.press("Shift+Tab");
    screen.answer(discard, Answer::No);
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.focus()}), QStringList({"MÍO", "Inactivo"}));

    screen.click("Nombre");
    screen.press("Shift+Tab");
    screen.answer(discard, Answer::Yes);
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.focus()}), QStringList({"SUYO", "Inactivo"}));
    screen.click("Nombre");
    screen.press("Shift+Tab"); // nothing typed: no question
    EXPECT_EQ(screen.focus(), "Inactivo");
}

// Grey is kept for read-only fields. A skipped one looks normal, but a click neither changes its
// value nor takes the cursor from where it was.
TEST_F(OneLevel, ASkippedFieldLooksAsUsualButTakesNoClick)
{
    auto screen = edit(1, [](Transaction& form) {
        form.field("Urgente", CORCHOS.CorcProx).checkBox(9, 0).skippedWhen([] { return true; });
        form.field("Observaciones", CORCHOS.CorcObs).skippedWhen([&form] {
            return form[CORCHOS.CorcProx] == 0;
        });
        form.field("Baja", CORCHOS.CorcBaja).readOnly();
    });
    EXPECT_FALSE(screen.looksGreyed("Urgente") || screen.looksGreyed("Observaciones"));
    EXPECT_TRUE(screen.looksGreyed("Baja"));
    // Gives the cursor a known place, so that a click which does move it would be seen.
    screen.click("Diámetro");
    const QString before = screen.text("Urgente");
    screen.click("Urgente");
    EXPECT_EQ(QStringList({screen.text("Urgente"), screen.focus()}), QStringList({before, "Diámetro"}));
}

// A confirm walks forward through the fields before it writes. When the lock then stops it, the
// cursor is therefore in Inactivo and not in Nombre, where the typing was done.
TEST_F(OneLevel, AStoppedSaveLeavesTheCursorInTheLastField)
{
    auto screen = edit(1);
    screen.type("Nombre", "CAMBIADO");
    atOtherStation([] { findForUpdate(CORCHOS, {1}); });
    screen.press("Alt+C");
    screen.expectMessage("PRUEBA_CORCHOS reservado por otro");
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.focus()}), QStringList({"CAMBIADO", "Inactivo"}));
    atOtherStation(rollback);
}

// The hook runs on an update that changes one of the listed columns. A new diameter leaves the
// count at 0 and a new name brings it to 1; the insert of cork 5 does not add to it, although it
// fills Nombre.
TEST_F(OneLevel, AStampFollowsOnlyAChangeOfItsColumns)
{
    int stamps = 0;
    auto screen = edit(1, [&](Transaction& form) {
        form.afterChangeOf({CORCHOS.CorcNom, CORCHOS.CorcObs}, [&] { ++stamps; });
    });
    screen.type("Diámetro", "12");
    screen.press("Alt+C");
    EXPECT_EQ(stamps, 0);
    screen.type("Nombre", "OTRO");
    screen.press("Alt+C");
    EXPECT_EQ(stamps, 1);
    screen.enter("Número", "5");
    screen.type("Nombre", "NUEVO");
    screen.press("Alt+C");
    EXPECT_EQ(stamps, 1);
}

TEST_F(OneLevel, AScreenMayReadAsADialog)
{
    auto screen = edit(1, [](Transaction& form) {
        form.showNoMode();
        form.offerNoDelete();
    });
    EXPECT_EQ(screen.mode(), "");
    EXPECT_FALSE(screen.menuEntries({"Acciones"}).contains("Eliminar"));
    // A move reads a record and would set the mode afresh, so the label is checked a second time.
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(screen.mode(), "");
}

// The room left in the field limits the paste, not the text already there: FIN stays whole behind
// it. A grape takes two QChars, so eight of them and FIN make 19, and a cut inside the ninth would
// leave half a character.
TEST_F(OneLevel, AHugePasteIntoNotesIsCutAtOnceAndBetweenCharacters)
{
    auto screen = edit(1, [](Transaction& form) { form.field("Notas", CORCHOS.CorcObs).notes(3); });
    screen.type("Notas", "FIN");
    // Puts the cursor before FIN, so that the paste goes in front of it.
    screen.press("Home");
    QGuiApplication::clipboard()->setText(QString("🍇").repeated(10'000));

    screen.press("Ctrl+V");

    EXPECT_EQ(screen.text("Notas"), QString("🍇").repeated(8) + "FIN");
}

// Tried on a plain field and on a notes field, as both take pastes. The paste is refused as a
// whole, so not even its valid x goes in, and the confirm stores what the fields held before.
TEST_F(OneLevel, APasteOfBrokenTextIsRefusedAndTheFieldKeepsWhatItHeld)
{
    auto screen = edit(1, [](Transaction& form) { form.field("Notas", CORCHOS.CorcObs).notes(3); });
    screen.type("Notas", "UVA");
    // Half an emoji: a high surrogate with nothing after it.
    QGuiApplication::clipboard()->setText(QString(QChar(0xd83c)) + "x");
    for (const char* field : {"Nombre", "Notas"}) {
        screen.click(field);
        screen.press("Ctrl+V");
        screen.expectMessage("El texto pegado tiene caracteres no válidos: no se lo toma.");
    }
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.text("Notas")}), QStringList({"NATURAL", "UVA"}));
    screen.press("Alt+C");
    EXPECT_EQ(committed({CORCHOS.CorcNom, CORCHOS.CorcObs}, CORCHOS.CorcNro == 1),
              (Rows{{"NATURAL", "UVA"}}));
}

TEST_F(OneLevel, ARightClickOffersACalculatorOrACalendar)
{
    auto screen = edit(1);
    screen.type("Diámetro", "12");
    screen.rightClick("Diámetro");
    // The calculator starts from the field's own value and takes a decimal comma: 12 * 2,5 + 1
    // gives 31,0.
    screen.keys("*2,5+1\n");
    EXPECT_EQ(screen.text("Diámetro"), "31,0");

    screen.rightClick("Alta");
    screen.keys("6"); // means nothing to the calendar
    // One day forward reaches 16 March, so the calendar had opened on the 15th and the 6 typed
    // before did not move it.
    screen.press("Right");
    screen.press("Return");
    EXPECT_EQ(screen.text("Alta"), "16/03/2024");
}

// Looks into the table inside Qt's calendar: the top of its last row plus that row's height must
// not go beyond the visible area, or the last week would be cut off.
TEST_F(OneLevel, TheCalendarShowsItsLastWeekWhole)
{
    auto screen = edit(1);
    screen.rightClick("Alta");
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* days = popup->findChild<QCalendarWidget*>()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    const int lastWeek = days->model()->rowCount() - 1;
    EXPECT_LE(days->rowViewportPosition(lastWeek) + days->rowHeight(lastWeek), days->viewport()->height());
    // The calendar is a popup and takes the keys until it is closed.
    screen.press("Esc");
}

TEST_F(OneLevel, EveryScreenHasItsKeysAndOpensOnce)
{
    int topic = 0;
    host().help = [&](int asked) { topic = asked; };
    auto screen = edit(1);
    EXPECT_EQ(screen.menuEntries({"Acciones"}),
              QStringList({"Confirmar", "Cerrar", "Eliminar", "panel id on/off"}));
    screen.press("F1");
    screen.press("F2");
    EXPECT_EQ(topic, 900);
    EXPECT_EQ(screen.text("programName"), "TCorchos");

    // Asks for a second screen with the same program name from within the first. The title shows
    // that the open one stays in front, whatever title and record the second asked for.
    screen.run([] { Transaction({.name = "TCorchos", .title = "Otra"}, CORCHOS).run(3); });
    EXPECT_EQ(screen.title(), "Corchos");
    screen.type("Nombre", "SIN GUARDAR");
    // Esc closes without the discard question, and the typed name is lost.
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(corks().front(), (Key{1, "NATURAL"}));
}

namespace {

// Covers the options that a caller sets on a form. It uses the inherited cork screen through edit,
// and adds one with a rule on the key.
class Options : public OneLevel {
protected:
    /// A cork's screen whose key has a rule of its own.
    static ScreenDriver withKeyRule(int number, const std::function<void(Transaction&)>& adapt)
    {
        return open([=] {
            Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
            form.onConflict(AfterConflict::keepTypedReadAgain());
            // The rule reads the key from the form, a local that lives until run() returns and so
            // outlasts the screen. 5 still passes; 7 is refused.
            form.key("Número", CORCHOS.CorcNro).rule([&] {
                refuseIf(form[CORCHOS.CorcNro] > 5, "Número alto.");
            });
            form.field("Nombre", CORCHOS.CorcNom);
            adapt(form);
            form.run(number);
        });
    }
};

} // namespace

// A refused key is normally typed again. With the key fixed the user could not do that, so the
// screen closes; 3 passes the rule and the screen works as usual.
TEST_F(Options, AFixedKeyCannotBeTypedAndARefusalOfItClosesTheScreen)
{
    {
        auto screen = withKeyRule(7, [](Transaction& form) { form.fixKey(); });
        screen.expectMessage("Número alto.");
        EXPECT_FALSE(screen.isOpen());
    }
    auto screen = withKeyRule(3, [](Transaction& form) { form.fixKey(); });
    EXPECT_FALSE(screen.isEnabled("Número"));
    EXPECT_EQ(screen.focus(), "Nombre");
    screen.type("Nombre", "SIGUE ABIERTA");
    screen.press("Alt+C");
    EXPECT_EQ(screen.mode(), "Modificar");
}

// The hook looks up the row as committed data, so finding NUEVO there shows that it runs after the
// commit. One entry in seen means it ran once, and done starts as Display so that Insert can only
// come from the hook.
TEST_F(Options, OneRecordClosesAfterItsSaveAndTellsWhatWasCommitted)
{
    std::vector<Rows> seen;
    Mode done = Mode::Display;
    auto screen = edit(4, [&](Transaction& form) {
        form.forOneRecord();
        form.afterCommit([&](Mode mode) {
            done = mode;
            seen.push_back(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 4));
        });
    });
    EXPECT_FALSE(screen.isEnabled("Número"));
    screen.type("Nombre", "nuevo");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(done, Mode::Insert);
    EXPECT_EQ(seen, std::vector<Rows>({{{"NUEVO"}}}));
}

TEST_F(Options, WhatFollowsEachKindOfSaveCanBeChosen)
{
    auto screen = edit(4, [](Transaction& form) {
        // Each kind of save has its own sequel. Staying after the insert makes the next confirm an
        // update of 4, which clears the screen, and the new record then starts with the 5 given to
        // newKey.
        form.afterwards({.insert = Then::Stay, .update = Then::Clear, .erase = Then::Close});
        form.newKey({5});
    });
    screen.type("Nombre", "nuevo");
    screen.press("Alt+C");
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Número"), screen.text("Nombre")}),
              QStringList({"Modificar", "4", "NUEVO"}));

    screen.type("Nombre", "otro");
    screen.press("Alt+C");
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Número"), screen.text("Nombre")}),
              QStringList({"Insertar", "5", ""}));

    screen.enter("Número", "4");
    screen.click(Actions::erase);
    screen.answer(reallyDelete, Answer::Yes);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(corks(), (Rows{{1, "NATURAL"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}}));
}

// The number is drawn as part of the write: the last key is 7, so it is 8. When the write fails
// the field goes back to 0, and the next attempt draws 8 again.
TEST_F(Options, ANewRecordWithoutANumberGetsOneThatAFailedWriteGivesBack)
{
    bool fails = true;
    auto screen = edit(0, [&](Transaction& form) {
        form.numberedBy([] { return from(CORCHOS).values(CORCHOS.CorcNro).back() + 1; });
        form.afterWrite([&] { refuseIf(fails, "Todavía no."); });
    });
    screen.type("Nombre", "nuevo");
    screen.press("Alt+C");
    screen.expectMessage("Todavía no.");
    EXPECT_EQ(screen.text("Número"), "0");

    fails = false;
    screen.press("Alt+C");
    EXPECT_EQ(corks().back(), (Key{8, "NUEVO"}));
    // This 0 is no failure: the record is stored and the screen has been cleared for the next new
    // one.
    EXPECT_EQ(screen.text("Número"), "0");
}

// From 4 the first record at or after is 7. After 8 there is none, so 8 is offered as a new
// record. Opening::New inserts even though cork 3 is stored.
TEST_F(Options, TheScreenOpensAtOrAfterTheKeyOrOnANewRecord)
{
    const auto opening = [](Opening how) { return [how](Transaction& form) { form.opensOn(how); }; };
    for (const auto& [how, number, shown, mode] : {std::tuple(Opening::AtOrAfter, 4, "7", "Modificar"),
                                                   {Opening::AtOrAfter, 8, "8", "Insertar"},
                                                   {Opening::New, 3, "3", "Insertar"}}) {
        auto screen = edit(number, opening(how));
        EXPECT_EQ(QStringList({screen.text("Número"), screen.mode()}), QStringList({shown, mode})) << number;
    }
}

TEST_F(Options, MovesAndChoosingKeepToWhatTheScreenAllows)
{
    {
        auto screen = edit(1, [](Transaction& form) {
            form.browseOnly(CORCHOS.CorcNro != 3);
            // The panel answers 2, which has no record. The screen goes to the next one that it
            // may show, and since browseOnly leaves out 3, that is 7. The plus turns the lambda
            // into a plain function pointer.
            form.chooseWith(+[](int& number) { number = 2; });
            form.showMoveButtons();
        });
        screen.click("Va al Siguiente Registro");
        EXPECT_EQ(screen.text("Número"), "7");
        // Goes back to 1, so that the 7 expected next comes from the choice and not from the move
        // before it.
        screen.click("Va al Primer Registro");
        screen.click("Panel de Selección");
        EXPECT_EQ(screen.text("Número"), "7");
        screen.menu({"Ver", "Elegir"});
        EXPECT_EQ(screen.text("Número"), "7");
    }
    auto screen = edit(3, [](Transaction& form) { form.withoutMoves(); });
    for (const QString key : {"Ctrl+Home", "Ctrl+PgDown", "Ctrl+End"})
        screen.press(key);
    EXPECT_EQ(screen.text("Número"), "3");
}

// Estado belongs to no column, so it can be filled by onLoad alone: it is empty on the new record,
// where onNew runs instead, and is worked out again after a save.
TEST_F(Options, NewRecordsAreSetUpAndStoredOnesCompletedAsTheyLoad)
{
    const Variable<QString> state(chars(12), "Estado");
    auto screen = edit(4, [&](Transaction& form) {
        form.field("Estado", state).readOnly();
        form.onNew([&] { form.set(CORCHOS.CorcDiam, 24_d); });
        form.onLoad([&] { form.set(state, "guardado " + form[CORCHOS.CorcNom].left(3)); });
    });
    EXPECT_EQ(QStringList({screen.text("Diámetro"), screen.text("Estado")}), QStringList({"24,0", ""}));
    // No discard question comes, although the diameter holds 24: a value set by onNew does not
    // count as typed.
    screen.enter("Número", "3");
    EXPECT_EQ(QStringList({screen.text("Diámetro"), screen.text("Estado")}),
              QStringList({"0,0", "guardado ÑAN"}));
    screen.type("Nombre", "cambiado");
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Estado"), "guardado CAM");
}

// The check runs on the confirm and leads the cursor to the missing field. The update of cork 1
// passes without a date being typed, so old records without one can still be edited.
TEST_F(Options, ACheckOnInsertPointsAtItsFieldAndLeavesUpdatesAlone)
{
    auto screen =
        edit(4, [](Transaction& form) { form.requireOnInsert(CORCHOS.CorcAlta, "Falta el alta."); });
    screen.type("Nombre", "nuevo");
    screen.press("Alt+C");
    screen.expectMessage("Falta el alta.");
    EXPECT_EQ(screen.focus(), "Alta");

    screen.enter("Número", "1");
    screen.answer(discard, Answer::Yes);
    screen.type("Nombre", "sin alta");
    screen.press("Alt+C");
    EXPECT_EQ(corks().front(), (Key{1, "SIN ALTA"}));
}

// The same protection is reached from both sides: leaveAlone names the column to keep out,
// keepOnly names those to keep in. The other station's note is then no conflict, and the note
// typed here does not overwrite it.
TEST_F(Options, ColumnsLeftAloneAreNeitherComparedNorWritten)
{
    given({CORCHOS.CorcNro, CORCHOS.CorcObs, CORCHOS.CorcDiam}, {{5, "LEÍDA", 10}});
    const auto leftAlone = [](Transaction& form) { form.leaveAlone({CORCHOS.CorcObs}); };
    const auto keptOnly = [](Transaction& form) { form.keepOnly({CORCHOS.CorcNom, CORCHOS.CorcDiam}); };
    for (const auto& adapt : std::vector<std::function<void(Transaction&)>>{leftAlone, keptOnly}) {
        auto screen = edit(5, [&](Transaction& form) {
            form.field("Notas", CORCHOS.CorcObs);
            adapt(form);
        });
        atOtherStation([] {
            update(CORCHOS, {{CORCHOS.CorcObs, "AJENA"}}, CORCHOS.CorcNro == 5);
            // Without the commit the row would stay locked, and the confirm would stop at the lock
            // before it could compare anything.
            commit();
        });
        screen.type("Diámetro", "12");
        screen.type("Notas", "MÍA");
        screen.press("Alt+C");
        EXPECT_EQ(committed({CORCHOS.CorcDiam, CORCHOS.CorcObs}, CORCHOS.CorcNro == 5),
                  (Rows{{12, "AJENA"}}));
    }
}

// A refusal in afterStored comes too late to undo anything: its message is shown, but the fourth
// cork stays. The same refusal in afterWrite would roll the insert back.
TEST_F(Options, AWriteStandsThoughWhatFollowsItFails)
{
    std::vector<Mode> stored;
    auto screen = edit(4, [&](Transaction& form) {
        form.afterStored([&](Mode mode) {
            stored.push_back(mode);
            refuse("Aviso posterior.");
        });
    });
    screen.type("Nombre", "nuevo");
    screen.press("Alt+C");
    screen.expectMessage("Aviso posterior.");
    EXPECT_EQ(corks().size(), 4u);
    EXPECT_EQ(stored, std::vector({Mode::Insert}));
}

// The steps record the order. The rule runs before the question, so that nobody is asked in vain,
// and again after the answer; then come beforeDelete, the delete and afterDelete, all in one
// transaction.
TEST_F(Options, ADeleteRunsItsRulesQuestionAndHooksOrIsNeverAllowed)
{
    std::vector<QString> steps;
    bool lastRefuses = true;
    {
        auto screen = edit(3, [&](Transaction& form) {
            form.deleteRule([&] {
                steps.push_back("regla");
                refuseIf(form[CORCHOS.CorcNro] == 7, "El 7 queda.");
            });
            form.deleteQuestion("¿Borra el corcho?");
            form.beforeDelete([&] {
                steps.push_back("antes");
                insert(BOTELLAS, {{BOTELLAS.CorcNro, form[CORCHOS.CorcNro]}});
            });
            form.afterDelete([&] {
                steps.push_back("después");
                refuseIf(lastRefuses, "Falla al final.");
            });
        });
        screen.click(Actions::erase);
        screen.answer("¿Borra el corcho?", Answer::Yes);
        screen.expectMessage("Falla al final.");
        EXPECT_EQ(corks().size(), 3u);
        // The bottle inserted by beforeDelete has gone with the failed delete, so the second
        // attempt leaves exactly one.
        EXPECT_TRUE(committed({BOTELLAS.CorcNro}).empty());

        lastRefuses = false;
        screen.click(Actions::erase);
        screen.answer("¿Borra el corcho?", Answer::Yes);
        EXPECT_EQ(committed({BOTELLAS.CorcNro}), (Rows{{3}}));
        EXPECT_EQ(screen.text("Número"), "7");
        screen.click(Actions::erase);
        screen.expectMessage("El 7 queda.");
    }
    // Two full runs of four steps, the first of them undone, and one last rule that refuses cork 7
    // before its question.
    EXPECT_EQ(steps, (std::vector<QString>{"regla", "regla", "antes", "después", "regla", "regla", "antes",
                                           "después", "regla"}));

    auto screen = edit(1, [](Transaction& form) { form.neverDelete("Los corchos no se eliminan."); });
    screen.click(Actions::erase);
    screen.expectMessage("Los corchos no se eliminan.");
    EXPECT_EQ(corks().size(), 2u);
}

TEST_F(Options, ADeleteThatMeetsALockMayBeTriedAgain)
{
    auto screen = edit(1, [](Transaction& form) { form.retryLockedDelete(); });
    atOtherStation([] { findForUpdate(CORCHOS, {1}); });
    screen.click(Actions::erase);
    screen.answer(reallyDelete, Answer::Yes);
    // The lock is still held at this Yes, so the retry meets it again and the same question
    // returns. The second Yes comes after the rollback, and cork 1 is deleted.
    screen.answer("PRUEBA_CORCHOS   reservado por otro", Answer::Yes);
    atOtherStation(rollback);
    screen.answer("PRUEBA_CORCHOS   reservado por otro", Answer::Yes);
    EXPECT_EQ(corks().front(), (Key{3, "ÑANDÚ"}));

    atOtherStation([] { findForUpdate(CORCHOS, {3}); });
    screen.click(Actions::erase);
    screen.answer(reallyDelete, Answer::Yes);
    // Cancel ends the attempts and leaves the screen on the record, still open for editing.
    screen.answer("PRUEBA_CORCHOS   reservado por otro", Answer::Cancel);
    EXPECT_EQ(QStringList({screen.text("Número"), screen.mode()}), QStringList({"3", "Modificar"}));
    atOtherStation(rollback);
    EXPECT_EQ(corks().size(), 2u);
}

// The form writes but does not commit, and the caller's code goes on once run() returns.
// completed() tells it that an update was made, and the commit that follows is its own.
TEST_F(Options, AnEditorInsideItsCallersTransactionLeavesTheCommitToIt)
{
    Rows seenBeforeCommit;
    std::optional<Mode> completed;
    auto screen = open([&] {
        Transaction form({.name = "TCorchos", .title = "Corchos"}, CORCHOS);
        form.onConflict(AfterConflict::keepTypedReadAgain());
        form.key("Número", CORCHOS.CorcNro);
        form.field("Nombre", CORCHOS.CorcNom);
        form.forOneRecord();
        form.leaveCommitToCaller();
        form.run(1);
        completed = form.completed();
        // Read after the write and before the commit: corks() still gives NATURAL, so it sees
        // committed rows and not those of the pending transaction.
        seenBeforeCommit = corks();
        commit();
    });
    screen.type("Nombre", "DEL LLAMADOR");
    screen.press("Alt+C");
    EXPECT_EQ(completed, Mode::Update);
    EXPECT_EQ(seenBeforeCommit.front(), (Key{1, "NATURAL"}));
    EXPECT_EQ(corks().front(), (Key{1, "DEL LLAMADOR"}));
}

// An action of the screen's own has to guard the edits itself: mayDiscard asks the usual question,
// and a No ends the action before showRecord replaces what was typed.
TEST_F(Options, AScreensOwnActionMayShowAnotherRecordOnceTheUserAgrees)
{
    auto screen = edit(1, [](Transaction& form) {
        form.action("Ver el 7", [&] {
            if (form.mayDiscard())
                form.showRecord({7});
        });
    });
    screen.type("Nombre", "A MEDIAS");
    screen.menu({"Acciones", "Ver el 7"});
    screen.answer(discard, Answer::No);
    EXPECT_EQ(screen.text("Nombre"), "A MEDIAS");
    screen.menu({"Acciones", "Ver el 7"});
    screen.answer(discard, Answer::Yes);
    EXPECT_EQ(QStringList({screen.text("Número"), screen.text("Nombre")}), QStringList({"7", "AGLOMERADO"}));
}

} // namespace talmira
