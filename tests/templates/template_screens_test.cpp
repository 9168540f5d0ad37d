/*
 * Drives the template editor, the list of templates and the copy dialog as a user would, then
 * compares the committed rows with what was typed. A test usually stores its starting rows, opens
 * a screen, sends keys or clicks and steps back out with Esc. That order matters, because a line
 * and its parameters are committed when the lines are left for the header. Some tests let another
 * station change, remove or lock rows behind the open screen. The last one puts a proxy in the
 * path to the database and breaks the link at a chosen step.
 */
#include "database/tables/operations.h"
#include "database/tables/templates.h"
#include "forms/action.h"
#include "runtime/errors/errors.h"
#include "support/link_faults.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"

namespace talmira {

namespace {

// Stores two operations before the test body runs, so that a line can name TRAS and find it.
class TemplateScreens : public SeededTest {
protected:
    TemplateScreens()
    {
        given({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc},
              {{"TRAS", "M", "TRASIEGO"}, {"SULF", "C", "SULFITADO"}});
    }

    // With no code the editor starts an insert; with a stored one, such as TR01, it opens that
    // template.
    static ScreenDriver edit(const QString& code = {})
    {
        // The code is captured by value, since the screen stays open after this function returns.
        // The copy inside is needed because a by-value capture is const in the lambda.
        return open([code] {
            QString given = code;
            tplantilla(given);
        });
    }
};

} // namespace

TEST_F(TemplateScreens, ATemplateItsLinesAndTheirParametersAreEnteredByKeyboardAndCommittedOnReturn)
{
    auto screen = edit();
    EXPECT_EQ(screen.mode(), "Insertar");
    // A tab ends a field. The code is typed in lower case and is expected back as TR01.
    screen.keys("tr01\tTrasiego con sulfitado\t");
    screen.keys("10\t");
    screen.choose("TempTipLin", "Trasiego");
    screen.keys("\ttras\t");
    EXPECT_EQ(committed({PLALIN.TempNroLin}), Rows{});             // written, not yet committed
    screen.keys("1\tod\t\t\t\t\t\t500\t1\tDepósito de destino\t"); // the type as typed, in lower case
    // The first Esc goes from the parameters back to their line, the second from the lines to the
    // header. The second one commits, so the rows can be read from here on.
    screen.press("Esc");
    EXPECT_EQ(screen.focus(), "Comando");
    screen.press("Esc");
    EXPECT_EQ(committed({PLANTILL.TempCod, PLANTILL.TempDes}), (Rows{{"TR01", "Trasiego con sulfitado"}}));
    // The list shows "Trasiego" but the column holds its short form, MO.
    EXPECT_EQ(committed({PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod}), (Rows{{10, "MO", "TRAS"}}));
    EXPECT_EQ(committed({PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParCant, PLAPAR.ParTxt}),
              (Rows{{1, "OD", 500_d, "Depósito de destino"}}));
    // After an insert the header stands empty for the next template.
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Código")}), QStringList({"Insertar", ""}));
}

TEST_F(TemplateScreens, ANegativeUnitIsRefusedByItsRange)
{
    auto screen = edit();
    screen.keys("tr01\tTrasiego\t10\t");
    screen.choose("TempTipLin", "Trasiego");
    // A parameter row has ten cells. After the type, five are passed over empty, so 500 lands in
    // the quantity and -1 in the unit.
    screen.keys("\ttras\t1\tod\t\t\t\t\t\t500\t-1\t");
    screen.expectMessage("Campo Unidad de Medida del Parámetro fuera del rango");
    // The refusal keeps the cursor in the faulty cell, so the next keys replace the -1.
    EXPECT_EQ(screen.focus(), "Unidad");
    // The first tab accepts unit 1 and the second passes over the text, the last cell, which
    // writes the new row.
    screen.keys("1\t\t");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(committed({PLAPAR.ParNro, PLAPAR.ParMed}), (Rows{{1, 1}}));
}

TEST_F(TemplateScreens, ALineGoesWithItsParametersAndATemplateWithLinesStays)
{
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"TR01", "Trasiego"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin}, {{"TR01", 10, "MO"}, {"TR01", 20, "XX"}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo},
          {{"TR01", 10, 1, "OD"}, {"TR01", 10, 2, "OO"}, {"TR01", 20, 1, "OD"}});
    auto screen = edit("TR01");
    EXPECT_EQ(screen.focus(), "Descripción"); // the code given takes no input
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Línea de Planilla ");

    screen.click("Comando");
    // Goes to the last line, 20, whose command XX raises the message.
    screen.press("Ctrl+End");
    // A stored command outside the list shows as the first one, and is kept unless another is chosen.
    screen.expectMessage("Comando en Línea de Plantilla fuera de rango");
    EXPECT_EQ(screen.text("TempTipLin"), "Corrección");
    screen.press("Ctrl+Home");
    screen.click(Actions::erase);
    screen.answer("Eliminar toda la informacion en  Línea de Planilla ?", Answer::Yes);
    screen.expectMessage("Comando en Línea de Plantilla fuera de rango"); // the next line, 20, is shown
    screen.press("Esc");
    screen.press("Esc");
    // XX is still stored although the screen showed "Corrección" for it: showing a line must not
    // rewrite it.
    EXPECT_EQ(committed({PLALIN.TempNroLin, PLALIN.TempTipLin}), (Rows{{20, "XX"}}));
    EXPECT_EQ(committed({PLAPAR.TempNroLin, PLAPAR.ParNro}), (Rows{{20, 1}}));
}

TEST_F(TemplateScreens, TheListOpensTheEditorOnARowAndEmptyAsksForOne)
{
    auto screen = open([] {
        QString none;
        wplantil(none);
    });
    // The list is still empty, so there is no row for the button to work on.
    screen.click("Modifica el Item Seleccionado");
    screen.expectMessage("Debe seleccionar una plantilla");
    screen.press("F6");
    screen.keys("ab\tAbierta\t");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(screen.column(" Plantilla "), QStringList({"AB"}));
    // The 1 typed on the row, once confirmed, opens the editor on AB.
    screen.keys("1\n");
    EXPECT_EQ(screen.title(), "Definición de Plantillas");
    EXPECT_EQ(screen.text("Descripción"), "Abierta");
}

TEST_F(TemplateScreens, AListedTemplateIsCopiedOpenedOnItsCopyAndChecked)
{
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"AB", "Abierta"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod}, {{"AB", 10, "MO", "TRAS"}});
    auto screen = open([] {
        QString none;
        wplantil(none);
    });
    screen.click("Replicar Plantilla Seleccionada");
    EXPECT_EQ(QStringList({screen.title(), screen.text("TempDes")}),
              QStringList({"Copiar Plantilla", "Abierta"}));
    // Confirming with no new code is refused and the dialog stays open, so the code can be typed
    // straight after.
    screen.press("F10");
    screen.expectMessage("No puede dejar el código de la nueva plantilla vacío");
    screen.keys("ab2");
    screen.press("F10");
    // The copy opens in the editor under its new code, and one Esc from there returns to the list.
    EXPECT_EQ(QStringList({screen.title(), screen.text("Código")}),
              QStringList({"Definición de Plantillas", "AB2"}));
    screen.press("Esc");
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    // The copy has a line of its own with the same operation, and the line of the model is
    // untouched.
    EXPECT_EQ(committed({PLALIN.TempCod, PLALIN.OperCod}), (Rows{{"AB", "TRAS"}, {"AB2", "TRAS"}}));

    screen.press("F5");
    screen.keys("v\n"); // compiles without a word
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
}

TEST_F(TemplateScreens, ACopyOfAModelThatAnotherStationRemovedSaysWhyAndKeepsWhatWasTyped)
{
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"AB", "Abierta"}});
    auto screen = open([] {
        QString none;
        wplantil(none);
    });
    // The removal comes after the list was read, so the list still offers AB when the copy is
    // asked for.
    atOtherStation([] {
        removeWhere(PLANTILL, PLANTILL.TempCod == "AB");
        commit();
    });
    screen.click("Replicar Plantilla Seleccionada");
    // The dialog reads the model afresh and finds nothing, hence the empty description. It still
    // lets the user try.
    EXPECT_EQ(screen.text("TempDes"), "");
    screen.keys("ab2");
    screen.press("F10");
    EXPECT_EQ(screen.title(), "Error");
    EXPECT_EQ(xgetError()->code, ErrorCode::TemplateNotFound);
    // Closing the error returns to the dialog with the typed code in place, so the user need not
    // start again.
    screen.press("Esc");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Nueva plantilla")}),
              QStringList({"Copiar Plantilla", "AB2"}));
    // Neither the removed model nor a half-made copy is left behind.
    EXPECT_EQ(committed({PLANTILL.TempCod}), Rows{});
}

TEST_F(TemplateScreens, AnotherStationsChangeOrLockStopsTheSaveAndKeepsWhatItSaved)
{
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"TR01", "Trasiego"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod},
          {{"TR01", 10, "MO", "TRAS"}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParCant},
          {{"TR01", 10, 1, "CA", 500_d}});
    auto screen = edit("TR01");
    screen.type("Descripción", "Mío");
    // The other station commits between the reading of the header and its saving, so "Mío" would
    // overwrite a text that this user never saw.
    atOtherStation([] {
        update(PLANTILL, {{PLANTILL.TempDes, "Suyo"}}, PLANTILL.TempCod == "TR01");
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("PLANTILL fue modificada.");
    EXPECT_EQ(committed({PLANTILL.TempDes}), (Rows{{"Suyo"}}));

    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
    if (onSqlite())
        return; // its one writer locks the whole file, so no single row can be held elsewhere
    // This station neither commits nor rolls back here, so its lock on the row lasts until the
    // rollback below.
    atOtherStation([] { findForUpdate(PLAPAR, {"TR01", 10, 1, "CA"}); });
    auto again = edit("TR01");
    again.click("Comando");
    again.clickCell(0, " Cant/Dosis ");
    again.keys("250");
    again.press("Down"); // a stored row is written on leaving it
    again.expectMessage("PLAPAR reservado por otro");
    atOtherStation(rollback);
    // The 250 typed on the screen was not stored: the quantity is still 500.
    EXPECT_EQ(committed({PLAPAR.ParCant}), (Rows{{500_d}}));
}

// The write of a line, or the commit made as the lines are left for the header, whose link drops it, loses
// its reply or goes silent: one box at most, the header and its line as typed, still new, and the next steps
// write them again.
TEST_F(TemplateScreens, ATemplateThatTheLinkTakesIsKeptAndWrittenAgain)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    commit();
    const auto leave = [](ScreenDriver& screen) { screen.click(Actions::leave); };
    const auto intoTheParameters = [](ScreenDriver& screen) { screen.press("Tab"); };
    // A lost reply has no further steps because its commit was stored. A fault at the write needs
    // two: Tab writes the line again, then leaving commits it.
    const struct {
        LinkFault fault;
        bool atTheWrite; ///< As the line is written, going into its parameters; not as the lines are left.
        std::vector<std::function<void(ScreenDriver&)>> then; ///< What stores it, once the link is back.
    } cases[] = {
        {commitDropped, false, {leave}},
        {commitsReplyLost, false, {}},
        {linkSilent, false, {leave}},
        {linkSilent, true, {intoTheParameters, leave}},
    };
    int number = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.fault.name) + (each.atTheWrite ? " at the write" : " at the commit"));
        ProxiedStation station(settings());
        // The cases use the codes TR1 to TR4, so rows stored by one cannot pass for those of
        // another.
        const QString code = QString("TR%1").arg(++number);
        // Gives the header's description followed by the operations of its lines, or no rows if
        // nothing was committed.
        const auto stored = [&] {
            Rows rows = committed({PLANTILL.TempDes}, PLANTILL.TempCod == code);
            for (auto& line : committed({PLALIN.OperCod}, PLALIN.TempCod == code))
                rows.push_back(line);
            return rows;
        };

        auto screen = edit();
        screen.keys(code + "\tTrasiego con sulfitado\t10\t");
        screen.choose("TempTipLin", "Trasiego");
        screen.keys("\ttras");
        if (each.atTheWrite) {
            // Armed just before the key under test, so that the traffic of the earlier keys still
            // goes through.
            each.fault.arm(station.proxy);
            screen.press("Tab"); // the line is written as the cursor goes into its parameters
        } else {
            screen.press("Tab");
            screen.press("Esc"); // out of the parameters, to the line
            each.fault.arm(station.proxy);
            screen.press("Esc"); // to the header, which commits
        }
        // The database did commit and just the answer was lost. The screen must find that out by
        // itself, say nothing and stand empty for the next template, rather than store the same
        // one twice.
        if (each.fault.storesTheCommit) {
            EXPECT_EQ(screen.message(), "");
            EXPECT_EQ(QStringList({screen.text("Código"), screen.mode()}), QStringList({"", "Insertar"}));
            EXPECT_EQ(stored(), (Rows{{"Trasiego con sulfitado"}, {"TRAS"}}));
            continue;
        }
        expectToldOnce(screen, each.fault, station.proxy);
        EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Descripción"), screen.mode()}),
                  QStringList({code, "Trasiego con sulfitado", "Insertar"}));
        // Header and line are both absent, so the user's text now exists on the screen alone.
        EXPECT_EQ(stored(), Rows());

        for (const auto& step : each.then) {
            step(screen);
            EXPECT_EQ(screen.message(), "");
        }
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(stored(), (Rows{{"Trasiego con sulfitado"}, {"TRAS"}}));
    }
}

} // namespace talmira
