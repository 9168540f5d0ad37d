/*
 * Tests the winery preferences window from its first opening on a new database to the values that
 * the next login and the loss program take from it. The window edits row 0 of PREFEREN, while row
 * 9 serves the moves between rows and must come through the saves unchanged. Most tests first
 * store the rows that the preferences name, because a save validates every code and stops at the
 * first one missing. They then type, confirm or leave, and compare both the screen and the
 * committed rows, since what is shown and what is stored may differ on purpose. A second station
 * plays the part of a concurrent user.
 */
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "forms/action.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/session.h"
#include "settings/programs.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QTabWidget>

namespace talmira {

namespace {

/// A new database, as the seed leaves it: preferences rows 0 and 9, the units and specifications 0 and 9999,
/// and none of the causes, reasons, wineries, containers or super types that the preferences name.
class PreferencesScreen : public SeededTest {
protected:
    /// What every code of the seeded preferences needs, and a winery, container and super type to name.
    static void givenWhatThePreferencesName()
    {
        // Two causes, so that a test can change a code from 1 to 2 and still name an existing row.
        given({CAUSAS.mermcod, CAUSAS.mermdes}, {{1, "Evaporación"}, {2, "Borras"}});
        given({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Orden de trabajo"}});
        given({BODEGAS.bodeNro, BODEGAS.bodeNom}, {{3, "La Loma"}});
        // The container's number does not fit in 32 bits, whose signed limit is 2,147,483,647, so
        // a narrower variable anywhere on its way would show in the results.
        given({DEPOSITO.PileNro, DEPOSITO.PileCod}, {{9'999'999'999, "TK01"}});
        given({SUPERTIP.STipoNro, SUPERTIP.STipoDes}, {{2, "Insumos"}});
    }

    /// The seeded row 0, naming all that it needs.
    static void givenCompletePreferences()
    {
        givenWhatThePreferencesName();
        // The winery, container and super type are the codes that the seeded row lacks. Its cause
        // and reason already point to number 1, which exists once the rows above are given.
        update(PREFEREN,
               {{PREFEREN.PrfBodeCom, 3}, {PREFEREN.PrfDepoCom, 9'999'999'999}, {PREFEREN.PrfSuperTi, 2}},
               PREFEREN.prefCod == 0);
        // The row must be committed before a window or another station works on it, or this
        // transaction would still hold it.
        commit();
    }

    // The saves below must leave these columns of row 9 as the seed has them: "Orvenda", no date
    // and 0.
    Rows rowNine()
    {
        return committed({PREFEREN.PrfMemo, PREFEREN.PrfFchCam, PREFEREN.PrfUnVoDep}, PREFEREN.prefCod == 9);
    }
};

} // namespace

TEST_F(PreferencesScreen, ANewDatabaseStopsAtEachMissingRowThenSavesWhatTheNextLoginUses)
{
    auto screen = open(tprefotras);
    EXPECT_EQ(QStringList({screen.title(), screen.mode(), screen.text("Nivel en depósitos"), screen.focus()}),
              QStringList({"Preferencias de Bodega", "Modificar", "Litros", "Nivel en depósitos"}));
    EXPECT_EQ(screen.status(),
              "Faltan en la base: Causas, Razón de Reserva, Bodegas, Recipiente/almacén, Super tipo "
              "de producto.");
    // The save stops at the first code without a row and brings the cursor to it, although the
    // field is on another page than the one in front.
    screen.press("Alt+C");
    screen.expectMessage("No existe Causas.");
    EXPECT_EQ(screen.focus(), "Causa del ajuste");

    // The rows arrive while the window is open, and the next confirm finds them: each validation
    // looks in the database again.
    givenWhatThePreferencesName();
    screen.press("Alt+C");
    screen.expectMessage("No existe Bodegas."); // winery 0 of the seed is no row
    EXPECT_EQ(screen.focus(), "Bodega por Defecto");
    // The refusal left the cursor on the winery, so the keys fill that field and the two after it,
    // each Tab validating and moving on.
    screen.keys("3\t9999999999\t2\t");
    EXPECT_EQ(screen.text("Depósito por Defecto"), "9999999999");

    screen.click("Otros");
    screen.type("Razón de Reserva para Ordenes de Trabajo", "1");
    // Both decimal signs are accepted: the point here and the comma in "0,25" below.
    screen.type("Considerar rango a mismo nivel si diferencia menor que", "2.5");
    screen.choose("Inicio de Semana", "Sábado");
    screen.type("Fecha de bloqueo", "15/03/2026");
    screen.click("Mermas");
    screen.type("% anual en vasijas de madera", "1.5");
    screen.type("% anual en otros recipientes", "0,25");
    screen.press("Alt+C");
    // The day is stored as "Sabado", without the accent that the list shows, and must be
    // translated back on loading. The box for checking capacity was not touched and stays blank.
    EXPECT_EQ(committed({PREFEREN.PrfBodeCom, PREFEREN.PrfDepoCom, PREFEREN.PrfSuperTi, PREFEREN.PrfTolVol,
                         PREFEREN.PrfTolMed, PREFEREN.PrfIniSem, PREFEREN.PrfFchBloq, PREFEREN.PrfChqCap},
                        PREFEREN.prefCod == 0),
              (Rows{{3, 9'999'999'999, 2, 2.5_d, 1, "Sabado", QDate(2026, 3, 15), ""}}));
    EXPECT_EQ(rowNine(), (Rows{{"Orvenda", QDate(), 0}}));
    EXPECT_EQ(QStringList({screen.mode(), screen.focus(), screen.status()}),
              QStringList({"Modificar", "Nivel en depósitos", ""}));
    screen.press("Esc");

    pambusuario(1, 1);
    // The capacity check was stored blank, and the login takes a blank as "S".
    EXPECT_EQ(QList<Value>({getLocals("chequearcap"), getLocals("razonReserva"), getLocals("fechaBloqueo")}),
              QList<Value>({"S", 1, QDate(2026, 3, 15)}));
    int lossCause = 0;
    Decimal woodenVessels;
    Decimal otherContainers;
    // The percentage of other containers comes before that of wooden vessels. Both are Decimal, so
    // exchanging them would compile; the different values 0.25 and 1.5 would reveal it.
    pprfmerm(lossCause, otherContainers, woodenVessels);
    EXPECT_EQ(QList<Value>({lossCause, woodenVessels, otherContainers}), QList<Value>({1, 1.5_d, 0.25_d}));
    // Opens the program again in the same driver, so the texts come from the stored row and not
    // from what was typed before.
    screen.run(tprefotras);
    screen.click("Otros");
    EXPECT_EQ(QStringList({screen.text("Inicio de Semana"), screen.text("Fecha de bloqueo")}),
              QStringList({"Sábado", "15/03/2026"}));
}

TEST_F(PreferencesScreen, DefaultsShowWithoutCountingAsAChangeAndBlanksGoBackAsRead)
{
    givenCompletePreferences();
    // Each column holds a blank or a value that the window cannot show as it is, except the note
    // and 12.5, which must come back untouched.
    update(PREFEREN,
           {{PREFEREN.PrfUnVoDep, 0},
            {PREFEREN.PrfUnVoTot, 2}, // kilograms, which the list of volume units does not offer
            {PREFEREN.PrfFchCam, QDate()},
            {PREFEREN.PrfMemo, "Nota de otro programa"},
            {PREFEREN.PrfVacVol, 12.5_d},
            {PREFEREN.PrfFchBloq, QDate(1900, 1, 1)}},
           PREFEREN.prefCod == 0);
    commit();
    auto screen = open(tprefotras);
    // The unit 0 shows as litres, the missing date as 31/08/2002, the empty plan as 80 in the
    // first year, and the blank day as Monday.
    EXPECT_EQ(QStringList({screen.text("Nivel en depósitos"),
                           screen.text("Chequear capacidad de depósitos al cumplir movimientos"),
                           screen.text("Siempre Solicitar Máquinas y Operarios al cumplir movimientos"),
                           screen.text("1er Año"), screen.text("5º Año"),
                           screen.text("Fecha de Cierre de Campaña"), screen.text("Inicio de Semana")}),
              QStringList({"Litros", "No", "No", "80,00", "0,00", "31/08/2002", "Lunes"}));

    // A move shows the values of the seed's row 9, and "Primero" those of row 0 again.
    screen.press("Ctrl+PgDown");
    // No question about discarding comes up at either move, because the defaults that the window
    // filled in are not changes by the user.
    screen.press("Ctrl+Home");
    EXPECT_EQ(screen.text("1er Año"), "80,00");
    screen.press("Alt+C");
    const std::vector<Term> shown = {PREFEREN.PrfUnVoDep, PREFEREN.PrfVacMed,  PREFEREN.PrfFchCam,
                                     PREFEREN.PrfAmort1,  PREFEREN.PrfMemo,    PREFEREN.PrfVacVol,
                                     PREFEREN.PrfChqCap,  PREFEREN.PrfAllways, PREFEREN.PrfIniSem,
                                     PREFEREN.PrfFchBloq};
    // Two kinds of default part ways here. The unit, the date and the 80 percent are stored as
    // shown, while the two boxes and the day, shown as "No" and "Lunes", go back blank.
    EXPECT_EQ(committed(shown, PREFEREN.prefCod == 0),
              (Rows{{1, 1, QDate(2002, 8, 31), 80_d, "Nota de otro programa", 12.5_d, "", "", "",
                     QDate(1900, 1, 1)}}));
    EXPECT_EQ(rowNine(), (Rows{{"Orvenda", QDate(), 0}}));
    // A unit that the list does not offer is kept while the user has not been in its list.
    EXPECT_EQ(committed({PREFEREN.PrfUnVoTot}, PREFEREN.prefCod == 0), (Rows{{2}}));

    // A box that the user changes stores what it shows, and the next login reads it so.
    screen.click("Ajustes");
    screen.click("Chequear capacidad de depósitos al cumplir movimientos");
    screen.press("Alt+C");
    // One click makes one column "S". The neighbouring box, shown as "No" but not touched, remains
    // blank.
    EXPECT_EQ(committed({PREFEREN.PrfChqCap, PREFEREN.PrfAllways}, PREFEREN.prefCod == 0), (Rows{{"S", ""}}));
    screen.press("Esc");
    pambusuario(1, 1);
    EXPECT_EQ(getLocals("chequearcap"), "S");
}

TEST_F(PreferencesScreen, AValueNoListOffersIsKeptUntilTheUserPassesThroughTheListThenTakesWhatItShowed)
{
    givenCompletePreferences();
    // Neither 77 nor "Feriado" is among the choices, so the unit's list shows nothing and the
    // day's list shows its first day.
    update(PREFEREN, {{PREFEREN.PrfTolMed, 77}, {PREFEREN.PrfIniSem, "Feriado"}}, PREFEREN.prefCod == 0);
    commit();
    auto screen = open(tprefotras);
    screen.click("Otros");
    EXPECT_EQ(QStringList({screen.text("PrfTolMed"), screen.text("Inicio de Semana")}),
              QStringList({"", "Lunes"}));
    screen.press("Alt+C");
    EXPECT_EQ(committed({PREFEREN.PrfTolMed, PREFEREN.PrfIniSem}, PREFEREN.prefCod == 0),
              (Rows{{77, "Feriado"}}));

    // Through both lists without choosing: the empty unit, which its rule makes litres, and the day shown.
    screen.type("Considerar rango a mismo nivel si diferencia menor que", "3");
    // Four Tabs lead from the tolerance to the tax rate and pass through the unit and the day.
    // Leaving a list is what replaces its unknown value: 77 becomes 1, litres, and "Feriado"
    // becomes "Lunes".
    screen.keys("\t\t\t\t");
    EXPECT_EQ(screen.focus(), "Tasa de Iva");
    screen.press("Alt+C");
    EXPECT_EQ(committed({PREFEREN.PrfTolVol, PREFEREN.PrfTolMed, PREFEREN.PrfIniSem}, PREFEREN.prefCod == 0),
              (Rows{{3_d, 1, "Lunes"}}));
    EXPECT_EQ(QStringList({screen.text("PrfTolMed"), screen.text("Inicio de Semana")}),
              QStringList({"Litros", "Lunes"}));
}

TEST_F(PreferencesScreen, TheMovesShowEachRowsValuesAndAskBeforeDroppingWhatWasTyped)
{
    const QString discard = "Descarta modificaciones (S/N)";
    givenCompletePreferences();
    // Gives row 9 a rate that row 0 does not have, so that the rate on the screen tells which row
    // is shown.
    update(PREFEREN, {{PREFEREN.PrfTasaIva, 21_d}}, PREFEREN.prefCod == 9);
    commit();
    const Rows stored = committed({PREFEREN.PrfTasaIva}, PREFEREN.prefCod == 0);
    auto screen = open(tprefotras);
    screen.click("Otros");
    const QString own = screen.text("Tasa de Iva");
    // If both rows had the same rate the loop below would prove nothing, so the test ends here in
    // that case.
    ASSERT_NE(own, "21,00");
    // Every load sets the key back to 0, so "Siguiente" finds row 9 each time.
    for (const char* move : {"Ctrl+PgDown", "Ctrl+PgDown", "Ctrl+Home", "Ctrl+End"}) {
        screen.press(move);
        EXPECT_EQ(QStringList({screen.text("Tasa de Iva"), screen.mode()}),
                  QStringList({QString(move) == "Ctrl+Home" ? own : "21,00", "Modificar"}))
            << move;
    }

    // What was typed: row 0 is read again if the user agrees, and a move declined asks once more.
    screen.press("Ctrl+Home");
    screen.type("Tasa de Iva", "5");
    screen.press("Ctrl+End");
    // The first No is followed by the same question, and the second leaves the move undone with
    // the typed 5 still in its field.
    screen.answer(discard, Answer::No);
    screen.answer(discard, Answer::No);
    EXPECT_EQ(screen.text("Tasa de Iva"), "5,00");
    screen.press("Ctrl+End");
    screen.answer(discard, Answer::Yes);
    EXPECT_EQ(screen.text("Tasa de Iva"), "21,00");

    screen.press("Ctrl+Home");
    screen.type("Tasa de Iva", "7");
    // Choosing from the menu also reads the row again after a Yes: the typed 7 gives way to the
    // stored rate, and the check below finds nothing written.
    screen.menu({"Ver", "Elegir"});
    screen.answer(discard, Answer::Yes);
    EXPECT_EQ(screen.text("Tasa de Iva"), own);
    EXPECT_EQ(committed({PREFEREN.PrfTasaIva}, PREFEREN.prefCod == 0), stored);
}

TEST_F(PreferencesScreen, MovingOnValidatesEveryPageCrossedAndARefusalBringsItsPageForward)
{
    givenCompletePreferences();
    auto screen = open(tprefotras);
    screen.click("Ajustes");
    // Only causes 1 and 2 exist, so leaving the page with 7 is refused and the cursor returns to
    // the field.
    screen.type("Causa del ajuste", "7");
    screen.click("Amortizaciones"); // one message, though the tab and the field both move the cursor
    screen.expectMessage("No existe Causas.");
    EXPECT_EQ(screen.focus(), "Causa del ajuste");
    screen.type("Causa del ajuste", "2");
    screen.click("Amortizaciones");
    EXPECT_EQ(screen.focus(), "1er Año");

    screen.keys("50\t");
    // The tab widget is taken from the window before the click, because the page in front has to
    // be read while the message is still up.
    const auto* pages = screen.window().findChild<QTabWidget*>();
    screen.click("Otros");
    // The clicked page does not show behind the message: the page whose rule refused stays in front.
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Amortizaciones");
    screen.expectMessage("Los porcentajes de Amortización deben sumar 100");
    // The sum is checked at the last year, so the cursor goes there and not to the year that was
    // typed, whose 50,00 is kept for correction.
    EXPECT_EQ(QStringList({screen.focus(), screen.text("1er Año")}), QStringList({"5º Año", "50,00"}));
    screen.click("1er Año"); // backwards: nothing is validated
    screen.keys("0\t");      // an empty first year brings the usual plan
    EXPECT_EQ(QStringList({screen.text("1er Año"), screen.text("4º Año")}), QStringList({"80,00", "3,00"}));
    screen.click("1er Año");
    // The usual plan has 20 in the years after the first, so 79.5 gives 99.5, which the rule
    // accepts as 100. Five Tabs cross the five years.
    screen.keys("79.5\t\t\t\t\t"); // 99,50 makes 100; past the page's last field comes the next page
    EXPECT_EQ(screen.focus(), "Fecha de Cierre de Campaña");

    // Going forward to the last page validates the ones in between, and the complete preferences
    // let it through without a message.
    screen.click("e-Tessary Compras");
    EXPECT_EQ(screen.focus(), "Bodega por Defecto");
    screen.keys("\t\t\t\t"); // past the last field of the last page the preferences are saved
    // Values typed on two different pages are stored by the same save.
    EXPECT_EQ(committed({PREFEREN.PrfAjusCod, PREFEREN.PrfAmort1}, PREFEREN.prefCod == 0),
              (Rows{{2, 79.5_d}}));
    EXPECT_EQ(screen.focus(), "Nivel en depósitos");

    screen.click("Mermas");
    // There is no cause 8, yet leaving neither validates it nor asks about it: the window closes
    // and the stored cause is still 1.
    screen.type("Causa de merma", "8");
    screen.click(Actions::leave);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({PREFEREN.PrfMermCod}, PREFEREN.prefCod == 0), (Rows{{1}}));
}

TEST_F(PreferencesScreen, AnotherStationsSaveWinsAndLongTextsRoundTrip)
{
    givenCompletePreferences();
    auto screen = open(tprefotras);
    // Ten characters repeated 150 times make exactly the 1500 that the column keeps, so the "de
    // más" added below must be cut off. The accented letter makes a count in UTF-8 bytes come out
    // differently.
    const QString contract = QString("Miércoles\n").repeated(150);
    screen.click("Contratos Lts. 3º");
    screen.type("Texto al pie del contrato", contract + "de más");
    screen.press("Alt+C");
    const QString stored = committed({PREFEREN.PrfTxtCont}, PREFEREN.prefCod == 0).at(0).at(0).to<QString>();
    // Compared inside EXPECT_TRUE so that a failure prints the length and not two texts of 1500
    // characters.
    EXPECT_TRUE(stored == contract) << stored.size(); // its last line break too, and nothing past 1500

    screen.click("e-Tessary Stock");
    screen.type("Código de Proveedor", "prov-1");
    // The other station writes after this window last read the row, and to a column that the user
    // is not changing now.
    atOtherStation([] {
        update(PREFEREN, {{PREFEREN.PrfTxtCont, "Otro pie"}}, PREFEREN.prefCod == 0);
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("PREFEREN fue modificada.");
    // The whole save is refused, not just the column that clashed: the supplier's code was not
    // written either.
    EXPECT_EQ(committed({PREFEREN.PrfTxtCont, PREFEREN.PrfCodProv}, PREFEREN.prefCod == 0),
              (Rows{{"Otro pie", ""}}));
    // The refused save must not keep the row reserved, so another station can lock it at once
    // while the window is still open.
    atOtherStation([] { EXPECT_EQ(tryLock(PREFEREN, {0}).outcome, Outcome::Done); });
}

// The preferences are never deleted: "Eliminar" drops what was typed, with no question, and shows the row as
// stored, or, where none is stored yet, the values of a new one.
TEST_F(PreferencesScreen, EliminarDropsWhatWasTypedAndShowsTheRowAsStored)
{
    givenCompletePreferences();
    // The stored row comes first, because the second round empties the table, row 9 included.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "row 0 stored" : "no row stored");
        if (!stored) {
            removeWhere(PREFEREN, {});
            commit();
        }
        auto screen = open(tprefotras);
        const QString shown = screen.text("Nivel en depósitos");
        // Chooses whatever is not on the screen, so that in both rounds there is something for
        // "Eliminar" to drop.
        screen.choose("Nivel en depósitos", shown.isEmpty() ? "Litros" : "");
        screen.click(Actions::erase);
        if (stored)
            screen.expectMessage("No se pueden eliminar las preferencias del sistema.");
        EXPECT_EQ(QStringList({screen.text("Nivel en depósitos"), screen.mode()}),
                  QStringList({shown, stored ? "Modificar" : "Insertar"}));
        screen.press("Esc");
        // With a stored row the unit is still the 1 it had; without one, closing the window must
        // not have inserted any.
        EXPECT_EQ(committed({PREFEREN.PrfUnVoDep}, PREFEREN.prefCod == 0), stored ? Rows{{1}} : Rows{});
    }
}

TEST_F(PreferencesScreen, ItsPagesAreDrawnOnceAsTheWindowOpens)
{
    // The layouts of the pages' fields, set to work as they are shown, asked for a second layout and paint.
    struct Paints : QObject {
        // Returning false lets every event go on to its receiver, so that counting does not alter
        // the drawing.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Adds 1 for a paint event sent to a tab widget itself and 0 for anything else, such
            // as those of its bar or of the fields inside.
            pages += event->type() == QEvent::Paint && qobject_cast<QTabWidget*>(watched);
            return false;
        }
        int pages = 0;
    } paints;
    givenCompletePreferences();
    // A filter on the application sees the events of all its widgets, so it can be in place before
    // the window exists. It is removed as soon as the window is open, which keeps later paints out
    // of the count.
    qApp->installEventFilter(&paints);
    auto screen = open(tprefotras);
    qApp->removeEventFilter(&paints);
    EXPECT_EQ(paints.pages, 1);
}

TEST_F(PreferencesScreen, DatesAndNumbersHaveTheirAssistantsAndEnterLeavesABoxAsTabDoes)
{
    givenCompletePreferences();
    auto screen = open(tprefotras);
    screen.click("Otros");
    screen.rightClick("Fecha de bloqueo");
    // Return takes the day that the assistant offers, without choosing another.
    screen.press("Return");
    EXPECT_EQ(screen.text("Fecha de bloqueo"), "15/03/2024");
    screen.rightClick("Tasa de Iva");
    // These keys go to the number's assistant, and its Enter brings the result to the field, shown
    // with two decimals.
    screen.keys("21\n");
    EXPECT_EQ(screen.text("Tasa de Iva"), "21,00");

    screen.click("Ajustes");
    screen.click("Chequear capacidad de depósitos al cumplir movimientos");
    // Return moves on to the next box and does not toggle this one, which keeps the "Si" of the
    // click.
    screen.press("Return");
    EXPECT_EQ(
        QStringList({screen.focus(), screen.text("Chequear capacidad de depósitos al cumplir movimientos")}),
        QStringList({"Siempre Solicitar Máquinas y Operarios al cumplir movimientos", "Si"}));
}

TEST_F(PreferencesScreen, AnotherStationsLockStopsTheSaveAndWritesNothing)
{
    givenCompletePreferences();
    auto screen = open(tprefotras);
    screen.click("Otros");
    screen.type("Tasa de Iva", "21");
    // The other station locks row 0 and does not commit, so it still holds the row when this
    // window tries to save.
    atOtherStation([] { EXPECT_EQ(tryLock(PREFEREN, {0}).outcome, Outcome::Done); });
    screen.press("Alt+C");
    screen.expectMessage("PREFEREN reservado por otro");
    // The refusal shows the row as stored again, so the typed 21 is gone from the screen and was
    // not written.
    EXPECT_EQ(screen.text("Tasa de Iva"), "0,00");
    EXPECT_EQ(committed({PREFEREN.PrfTasaIva}, PREFEREN.prefCod == 0), (Rows{{0_d}}));
}

TEST_F(PreferencesScreen, ThePickersAddTheCauseAndSuperTypeThatANewDatabaseLacks)
{
    auto screen = open(tprefotras);
    screen.click("Ajustes");
    screen.click("Causa del ajuste");
    screen.press("F4");
    screen.click("Ingresar Datos");
    screen.type("Nombre", "Evaporación");
    // The first confirm stores the new cause and the second takes it from the picker to the field.
    // The table was empty, so its code is 1.
    screen.press("Alt+C");
    screen.press("Alt+C");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Causa del ajuste")}),
              QStringList({"Preferencias de Bodega", "1"}));

    screen.click("e-Tessary Compras");
    screen.expectMessage(
        "No existe Razón de Reserva."); // the loss cause of the seed, 1, is the one just added
    // These three rows are stored directly, since only the cause and the super type are to be
    // added through their pickers here.
    given({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Orden de trabajo"}});
    given({BODEGAS.bodeNro, BODEGAS.bodeNom}, {{3, "La Loma"}});
    given({DEPOSITO.PileNro, DEPOSITO.PileCod}, {{12, "TK01"}});
    screen.click("e-Tessary Compras");
    // The second Tab leaves the cursor on the super type, where F4 then opens its picker.
    screen.keys("3\t12\t");
    screen.press("F4");
    screen.click("Ingresar Datos");
    screen.type("Nombre", "Vinos a granel");
    screen.press("Alt+C");
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Super Tipo por Defecto"), "1");
    EXPECT_EQ(committed({SUPERTIP.STipoNro, SUPERTIP.STipoDes}), (Rows{{1, "Vinos a granel"}}));
    screen.press("Alt+C");
    EXPECT_EQ(
        committed({PREFEREN.PrfAjusCod, PREFEREN.PrfSuperTi, PREFEREN.PrfDepoCom}, PREFEREN.prefCod == 0),
        (Rows{{1, 1, 12}}));
}

TEST_F(PreferencesScreen, TheReasonPickerAddsTheReasonToo_AndTheStatusLineForgetsWhatWasAdded)
{
    auto screen = open(tprefotras);
    // Expects code 1 in the field at the end, so it works for a table that is still empty.
    const auto addThroughThePickerOf = [&](const QString& field, const QString& name) {
        screen.click(field);
        screen.press("F4");
        screen.click("Ingresar Datos");
        screen.type("Nombre", name);
        screen.press("Alt+C");
        screen.press("Alt+C");
        EXPECT_EQ(QStringList({screen.title(), screen.text(field)}),
                  QStringList({"Preferencias de Bodega", "1"}));
    };
    screen.click("Ajustes");
    addThroughThePickerOf("Causa del ajuste", "Evaporación");
    screen.click("Otros");
    // The cause added a moment ago has left the list of what is missing, without opening the
    // window again.
    EXPECT_EQ(screen.status(),
              "Faltan en la base: Razón de Reserva, Bodegas, Recipiente/almacén, Super tipo de producto.");

    addThroughThePickerOf("Razón de Reserva para Ordenes de Trabajo", "Orden de trabajo");
    // The status line is read after moving to another field, once the picked reason has been
    // validated.
    screen.click("Tasa de Iva");
    EXPECT_EQ(screen.status(), "Faltan en la base: Bodegas, Recipiente/almacén, Super tipo de producto.");
    EXPECT_EQ(committed({RAZRES.ResNro, RAZRES.ResDes}), (Rows{{1, "Orden de trabajo"}}));
}

TEST_F(PreferencesScreen, ARefusedCodeLeavesTheNameOfTheLastOneFound)
{
    givenCompletePreferences();
    auto screen = open(tprefotras);
    screen.click("e-Tessary Compras");
    EXPECT_EQ(screen.text("bodeNom"), "La Loma");
    // Winery 4 does not exist. The refused lookup must not blank the name beside the field, which
    // still belongs to winery 3.
    screen.keys("4\t");
    screen.expectMessage("No existe Bodegas.");
    EXPECT_EQ(screen.text("bodeNom"), "La Loma");
}

// A code brought by a picker is looked up as a typed one is: its name follows when the field is validated.
TEST_F(PreferencesScreen, APickedCausesNameFollowsWhenTheFieldIsValidated)
{
    givenCompletePreferences();
    // Both causes start as 1, so both names read "Evaporación" and a change in one of them can be
    // told.
    update(PREFEREN, {{PREFEREN.PrfMermCod, 1}}, PREFEREN.prefCod == 0);
    commit();
    auto screen = open(tprefotras);
    // The names beside the adjustment's cause and the loss's, both "mermdes".
    const auto names = [&] {
        QStringList shown;
        // The two widgets share one object name, so they are told apart by their order: the
        // adjustment's comes first and the loss's second.
        for (const QWidget* name : screen.window().findChildren<QWidget*>("mermdes"))
            shown << name->property("text").toString();
        return shown;
    };
    screen.click("Mermas");
    screen.click("Causa de merma");
    screen.press("F4");
    ASSERT_EQ(screen.title(), "Seleccionar Causa");
    // The row is found by its name, so the test does not depend on how the picker sorts the
    // causes.
    screen.clickCell(int(screen.column("Nombre").indexOf("Borras")), "Nombre");
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Causa de merma"), "2");
    // The picked code is already in the field while its name is still the former one; the Tab
    // below validates the field and brings "Borras".
    EXPECT_EQ(names(), QStringList({"Evaporación", "Evaporación"}));
    screen.press("Tab");
    EXPECT_EQ(names(), QStringList({"Evaporación", "Borras"}));
}

TEST_F(PreferencesScreen, WalkFromANewDatabaseThroughEveryPageToTheNextLogin)
{
    auto screen = open(tprefotras);
    // Stops at the empty entry form, because what has to be filled in differs from table to table.
    const auto addThroughThePickerOf = [&](const QString& field) {
        screen.click(field);
        screen.press("F4");
        screen.click("Ingresar Datos");
    };
    screen.click("Ajustes");
    addThroughThePickerOf("Causa del ajuste");
    screen.type("Nombre", "Evaporación");
    screen.press("Alt+C");
    screen.press("Alt+C");
    screen.click("Mermas");
    // The cause added for the adjustment serves the loss as well, so it is typed and not picked.
    screen.type("Causa de merma", "1");
    screen.click("Otros");
    addThroughThePickerOf("Razón de Reserva para Ordenes de Trabajo");
    screen.type("Nombre", "Orden de trabajo");
    screen.press("Alt+C");
    screen.press("Alt+C");
    screen.type("Tasa de Iva", "21");
    screen.click("e-Tessary Compras");
    addThroughThePickerOf("Bodega por Defecto");
    screen.type("Nombre", "La Loma");
    screen.press("Alt+C");
    screen.press("Alt+C");
    addThroughThePickerOf("Depósito por Defecto");
    // A container takes one confirm before its code is typed, so three are pressed in all where
    // the other tables take two.
    screen.press("Alt+C");
    screen.type("Código", "TK01");
    screen.press("Alt+C");
    screen.press("Alt+C");
    addThroughThePickerOf("Super Tipo por Defecto");
    screen.type("Nombre", "Vinos a granel");
    screen.press("Alt+C");
    screen.press("Alt+C");

    // By Tab from the first field of the first page, every page in turn, and past the last one a save.
    screen.click("Unidades");
    QStringList visited = {screen.focus()};
    // The walk ends when the first field comes round again, which happens after the save. The
    // first step is let through because the walk starts on that very field, and the limit of 80
    // ends a walk that never returns.
    for (int step = 0; step < 80 && (step == 0 || visited.back() != "Nivel en depósitos"); ++step) {
        screen.press("Tab");
        visited << screen.focus();
    }
    const std::vector<std::pair<QString, QString>> pages = {
        {"Unidades", "Nivel en depósitos"},
        {"Ajustes", "Causa del ajuste"},
        {"Mermas", "Causa de merma"},
        {"Amortizaciones", "1er Año"},
        {"Otros", "Fecha de Cierre de Campaña"},
        {"e-Tessary Stock", "Código de Proveedor"},
        {"Contratos Lts. 3º", "Texto al pie del contrato"},
        {"e-Tessary Compras", "Bodega por Defecto"}};
    qsizetype at = 0;
    for (const auto& [page, first] : pages) {
        // Each search starts where the previous field was found, so the pages must have been
        // visited in this order and not merely at some time.
        at = visited.indexOf(first, at);
        EXPECT_GE(at, 0) << first.toStdString();
    }
    EXPECT_EQ(visited.back(), "Nivel en depósitos");
    // The program chose the container's number, so it is read from the database and not written
    // here as a constant.
    const qint64 container = from(DEPOSITO).where(DEPOSITO.PileCod == "TK01").value(DEPOSITO.PileNro);
    const std::vector<Term> saved = {PREFEREN.PrfAjusCod, PREFEREN.PrfMermCod, PREFEREN.PrfResNro,
                                     PREFEREN.PrfTasaIva, PREFEREN.PrfBodeCom, PREFEREN.PrfDepoCom,
                                     PREFEREN.PrfSuperTi, PREFEREN.PrfCodProv};
    // No confirm was pressed on the preferences themselves: these values were stored by the Tab
    // that went past the last field.
    EXPECT_EQ(committed(saved, PREFEREN.prefCod == 0), (Rows{{1, 1, 1, 21, 1, container, 1, ""}}));

    // By clicking the tabs: each opens on its first field.
    for (const auto& [page, first] : pages) {
        screen.click(page);
        EXPECT_EQ(screen.focus(), first) << page.toStdString();
    }
    screen.click("e-Tessary Stock");
    // The supplier's code was the one value still blank, and this time the save is by Alt+C.
    screen.type("Código de Proveedor", "PRV01");
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());

    // A new run has to read everything from the database, the codes given by the pickers as well
    // as the typed values.
    screen.run(tprefotras);
    QStringList shown;
    for (const char* field :
         {"Causa del ajuste", "Causa de merma", "Razón de Reserva para Ordenes de Trabajo", "Tasa de Iva",
          "Bodega por Defecto", "Super Tipo por Defecto", "Código de Proveedor"})
        shown << screen.text(field);
    EXPECT_EQ(shown, QStringList({"1", "1", "1", "21,00", "1", "1", "PRV01"}));
    EXPECT_EQ(screen.text("Depósito por Defecto"), QString::number(container));
    screen.press("Esc");

    pambusuario(1, 1);
    int lossCause = 0;
    Decimal woodenVessels;
    Decimal otherContainers;
    pprfmerm(lossCause, otherContainers, woodenVessels);
    // The login's reason and the loss program's cause are both the number 1 that the pickers
    // created, which closes the way from an empty database to the values in use.
    EXPECT_EQ(QList<Value>({getLocals("razonReserva"), lossCause}), QList<Value>({1, 1}));
}

} // namespace talmira
