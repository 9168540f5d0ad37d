/*
 * Drives the maturation screens as a user would, by keys, clicks and typed fields, and then
 * compares the committed rows with what the screen showed. A sample is entered for a set of
 * terraces, its derived figures are computed from the laboratory's settings, and confirming stores
 * one sample row plus one row per terrace. The first fixture builds a minimal database whose
 * numbers start at 1; the later ones use the sample winery, so their counts depend on its data.
 * Other stations, a lost link, the printer and the desktop are simulated around the same screens.
 */
#include "companies/programs.h"
#include "database/tables/samples.h"
#include "database/tables/settings.h"
#include "database/tables/vineyard.h"
#include "platform/desktop.h"
#include "runtime/export/cursor.h"
#include "runtime/export/workbook_import.h"
#include "samples/programs.h"
#include "shell/programs.h"
#include "support/caught_reports.h"
#include "support/link_proxy.h"
#include "support/other_readers.h"
#include "support/screen_fixture.h"
#include "vineyard/programs.h"

#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace talmira {

namespace {

/// A new database with one grower and one plot of two terraces, and a laboratory whose acidity factor is
/// 0,750 and whose coefficients are 1,05, 0,5 and 0,06.
class Maturation : public SeededTest {
protected:
    // The keys given here come back in the expectations: grower 7, plot 3, terrace 1 with TANNAT
    // and terrace 2 with MERLOT.
    Maturation()
    {
        given({VARIED.VariNro, VARIED.VariCod, VARIED.VariNom}, {{1, "TAN", "TANNAT"}, {2, "MER", "MERLOT"}});
        given({VITICU.VitiNro, VITICU.VitiNom, VITICU.VitiBaja}, {{7, "CERRO ALTO", "N"}});
        given({CUADROS.VitiNro, CUADROS.CuadNro, CUADROS.CuadDes, CUADROS.CuadBaja},
              {{7, 3, "La Cuesta", "N"}});
        given({CUAVAR.VitiNro, CUAVAR.CuadNro, CUAVAR.CuadLin, CUAVAR.VariNro, CUAVAR.CuaVBaja},
              {{7, 3, 1, 1, "N"}, {7, 3, 2, 2, "N"}});
        setLaboratory(0.75_d);
    }

    static void setLaboratory(Decimal factor)
    {
        // The old row goes first, so that calling this again after the constructor leaves one
        // laboratory row and not two.
        removeWhere(PREFLABO, {});
        given(
            {PREFLABO.LPrfCod, PREFLABO.LaboFact, PREFLABO.LPrfCoef1, PREFLABO.LPrfCoef2, PREFLABO.LPrfCoef3},
            {{0, factor, 1.05_d, 0.5_d, 0.06_d}});
        pambusuario(1, 1); // the values reach the samples at the next login
    }

    /// A new sample of both terraces.
    static ScreenDriver newSample()
    {
        // Number 0 asks for a new sample. The count must agree with the set, and both are locals
        // of the lambda, so they last as long as the call that uses them.
        return ScreenTest::open([] {
            TerraceSet terraces{{7, 3, 1}, {7, 3, 2}};
            int count = 2;
            tmadura(0, terraces, count);
        });
    }

    // With the fixture's laboratory these entries give 250 / 200 = 1,25 for a berry, 150,00 for
    // 120 of them and 1.05 * 12 - 0.5 + 0.06 * (25 - 20) = 12,40 for the adjusted degree.
    static void typeMeasurements(ScreenDriver& screen)
    {
        screen.enter("Granos pesados", "200");
        screen.enter("Peso medido", "250");
        screen.enter("Temperatura", "25");
        screen.enter("Grado Medido", "12");
    }

    Rows storedSamples()
    {
        return committed({MUESTRAS.muesAbrv, MUESTRAS.muesClas, MUESTRAS.muesStat, MUESTRAS.muesUrg,
                          MUESTRAS.PesoGranos, MUESTRAS.PesoMed, MUESTRAS.muesTemp, MUESTRAS.GradRefrac,
                          MUESTRAS.GradBe, MUESTRAS.AcidTotMed, MUESTRAS.AnaAcidFac});
    }
};

} // namespace

// The answer to a new sample's COMMIT is lost while the server cannot be reached: the sample is stored once,
// with its terraces, under the number shown, whether that COMMIT reached the server or not.
TEST_F(Maturation, ASampleWhoseCommitMayHaveBeenStoredIsStoredOnceUnderTheNumberShown)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "never stored");
        // The second round expects 2 because the first one used up number 1, and removing its rows
        // does not give the number back.
        const int number = stored ? 1 : 2;
        LinkProxy proxy(settings());
        Connection station(proxy.settings());
        const UsingConnection over(station);
        auto screen = newSample();
        typeMeasurements(screen);
        // Armed after the screen is open and filled in, so that the COMMIT held back is the one
        // that Alt+C sends. New links fail meanwhile, so the station cannot find out what became
        // of it.
        proxy.holdCommit(LinkProxy::NewLinks::Fail);
        screen.press("Alt+C");
        EXPECT_THAT(screen.message().toStdString(), testing::HasSubstr("todavía no se sabe si se guardó"));
        // The check above looks for a part of the text; this one is given the whole message as it
        // stands and acknowledges it, so that the form can be used again.
        screen.expectMessage(screen.message());
        EXPECT_EQ(QStringList({screen.text("Número"), screen.text("Temperatura"), screen.mode()}),
                  QStringList({QString::number(number), "25,00", "Insertar"}));

        // Only now is the outcome settled: the server either gets the held COMMIT or loses it. The
        // screen has shown the same thing in both rounds up to here.
        if (stored)
            proxy.releaseCommit();
        else
            proxy.dropCommit();
        // Confirming again must first settle the doubt. A stored sample is reported and not
        // inserted a second time; a lost one is inserted now, without a message.
        screen.press("Alt+C");
        if (stored)
            screen.expectMessage(
                "El servidor de la base de datos guardó lo que estaba sin confirmar: solo se "
                "había perdido su respuesta. Se muestra lo guardado.");
        EXPECT_EQ(screen.message(), "");
        EXPECT_EQ(committed({MUESTRAS.muesAbrv, MUESTRAS.muesTemp}), (Rows{{number, 25}}));
        EXPECT_EQ(committed({MUESMAD.CuadLin}), (Rows{{1}, {2}}));
        // Closes whatever is still open, so the round does not depend on whether confirming closed
        // the screen.
        while (screen.isOpen())
            screen.press("Esc");
        // The next round counts rows in these tables, so this round's must be gone, and committed
        // as gone, before it starts.
        removeWhere(MUESMAD, {});
        removeWhere(MUESTRAS, {});
        commit();
    }
}

TEST_F(Maturation, TheFirstSampleIsMadeFromThePanelAndListedThere)
{
    auto screen = open(wmadura);
    screen.menu({"Acciones", "modificar"});
    screen.expectMessage("Debe seleccionar una muestra de maduración.");
    screen.press("F6");
    EXPECT_EQ(screen.title(), "Seleccionar Parcelas");
    // The first Alt+C accepts the plot that the list stands on; the one after the two clicks
    // accepts the chosen terraces.
    screen.press("Alt+C");
    screen.click("Bancal 1  TANNAT");
    screen.click("Bancal 2  MERLOT");
    screen.press("Alt+C");

    EXPECT_EQ(screen.title(), "Muestra de maduración");
    EXPECT_EQ(screen.mode(), "Insertar");
    EXPECT_EQ(screen.focus(), "Fecha");
    typeMeasurements(screen);
    EXPECT_EQ(screen.text("Número"), "1"); // a preview: nothing is drawn yet
    EXPECT_EQ(screen.text("Peso un grano"), "1,25");
    EXPECT_EQ(screen.text("Peso 120 granos"), "150,00");
    EXPECT_EQ(screen.text("Ajustado"), "12,40");
    screen.enter("Acidez", "6,4");
    // The two fields labelled with signs are the factor and the product: 6.4 * 0.75 = 4.80.
    EXPECT_EQ(screen.text("*"), "0,750");
    EXPECT_EQ(screen.text("="), "4,80");
    screen.menu({"Acciones", "otros análisis"}); // they are asked for once the sample exists
    screen.keys("\t\t\t\t\t"); // through pH, PT, ANT, BT and the observations onto Confirmar
    screen.expectMessage("El programa tmuesotros no está instalado.");

    EXPECT_EQ(screen.title(), "Maduración");
    // The acidity is stored as measured, 6.4, next to the factor 0.75; the product 4,80 is not
    // among these columns and is worked out for display.
    EXPECT_EQ(storedSamples(), (Rows{{1, "M", "U", 9, 200, 250, 25, 12, 12.4_d, 6.4_d, 0.75_d}}));
    EXPECT_EQ(committed({MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin}), (Rows{{7, 3, 1}, {7, 3, 2}}));
    // The three moments of a new sample must be one and the same, so they are compared with each
    // other and not with a fixed time.
    const Rows moments = committed({MUESTRAS.muesFHAna, MUESTRAS.muesFHOrd, MUESTRAS.muesFHPub});
    EXPECT_TRUE(moments[0][0] == moments[0][1] && moments[0][0] == moments[0][2]);
    // The panel has a row per terrace, so the sample's own figures, such as the acidity below,
    // appear twice.
    EXPECT_EQ(screen.column(" Variedad "), (QStringList{"TAN", "MER"}));
    EXPECT_EQ(screen.column(" Acidez "), (QStringList{"4,80", "4,80"}));
}

TEST_F(Maturation, APlotWithoutTerracesSaysWhereTheyAreAddedAndMakesNoSample)
{
    // Takes away the terraces but leaves the plot, which can therefore still be chosen in the
    // list.
    removeWhere(CUAVAR, {});
    auto screen = open(wmadura);
    screen.press("F6");
    screen.press("Alt+C");
    screen.expectMessage(
        "La parcela no tiene bancales activos: agregue uno en la página Bancales de la parcela.");
    EXPECT_EQ(screen.title(), "Maduración");
    EXPECT_EQ(committed({MUESMAD.muesNro}), Rows{});
}

TEST_F(Maturation, ClickingAboutKeepsTheEntriesAndATypedAdjustedDegreeUntilTheDegreeIsLeftAgain)
{
    auto screen = newSample();
    typeMeasurements(screen);
    screen.enter("Ajustado", "13");
    screen.click("Fecha"); // correcting the date keeps what was typed
    EXPECT_EQ(screen.text("Granos pesados"), "200");
    EXPECT_EQ(screen.text("Ajustado"), "13,00");
    screen.click("pH"); // forward past the degree, which is computed again
    EXPECT_EQ(screen.text("Ajustado"), "12,40");
    // Moving to another record would lose the entries, so the screen asks; No must leave both the
    // entries and the sample as they were.
    screen.menu({"Ver", "Primero"});
    screen.answer("Descarta modificaciones (S/N)", Answer::No);
    EXPECT_EQ(screen.focus(), "Fecha");
    EXPECT_EQ(screen.text("Granos pesados"), "200");

    // At 20 degrees the temperature term is 0, so the degree becomes 1.05 * 12 - 0.5 = 12,10.
    // Going from the temperature to the adjusted degree passes the measured one, which triggers
    // the computation.
    screen.type("Temperatura", "20");
    screen.click("Ajustado");
    EXPECT_EQ(screen.text("Ajustado"), "12,10");
    // Typed after the computation and left forwards, so nothing computes the degree again and 13
    // is what gets stored.
    screen.keys("13\t");
    screen.click("Confirma la Información Ingresada");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({MUESTRAS.GradBe}), (Rows{{13}}));

    // Starting over is asked first, and then the sample starts afresh.
    screen.run([] {
        TerraceSet none;
        int count = 0;
        tmadura(0, none, count);
    });
    screen.enter("Granos pesados", "120");
    screen.press("Ctrl+End");
    screen.answer("Descarta modificaciones (S/N)", Answer::Yes);
    EXPECT_EQ(screen.text("Granos pesados"), "0");
}

TEST_F(Maturation, ZerosOverflowsAndImpossibleDatesGetClearAnswers)
{
    {
        // The block closes this screen before the second half opens its own.
        auto screen = newSample();
        screen.type("Fecha", "31/02/24 10:00");
        screen.press("Tab");
        screen.expectMessage("Invalid DateTime");
        // A date that exists in the calendar but lies beyond the campaigns gets a different
        // message from one that does not exist, like 31/02.
        screen.type("Fecha", "31/12/9999 10:00");
        screen.press("Tab");
        screen.expectMessage("Fecha fuera del rango de las campañas");
        EXPECT_EQ(screen.focus(), "Fecha");
        screen.type("Fecha", "10/03/24 10:00");
        screen.press("Tab");
        // The temperature is still 0, so the result is 1.05 * 999.99 - 0.5 - 0.06 * 20 =
        // 1048.2895, rounded to 1048,29: the measured degree fits its field but the adjusted one
        // does not.
        screen.enter("Grado Medido", "999,99");
        screen.expectMessage("El grado ajustado calculado (1048,29) no cabe en el campo.");
        EXPECT_EQ(screen.focus(), "Grado Medido");
        screen.press("Esc");
    }
    EXPECT_TRUE(committed({MUESTRAS.muesNro}).empty());

    // With nothing measured the weights and the acidity are 0, and the degree is that of the formula; the
    // moment of the analysis loses its seconds.
    setClock(DateTime(QDate(2024, 3, 15), QTime(10, 30, 42)));
    auto screen = newSample();
    screen.press("Alt+C");
    // The degree of an empty sample is not 0: 1.05 * 0 - 0.5 + 0.06 * (0 - 20) = -1.7.
    EXPECT_EQ(committed({MUESTRAS.GradBe, MUESTRAS.PesoGranos, MUESTRAS.muesFHAna}),
              (Rows{{-1.7_d, 0, DateTime(QDate(2024, 3, 15), QTime(10, 30))}}));
}

TEST_F(Maturation, EachMeasurementTakesTheWholeDigitsOfItsPictureAndNoMore)
{
    const struct {
        QString field;
        QString tooWide;
        QString widest;
        // Digits before the comma. The message quotes this number, and with 1 it uses the singular
        // word.
        int wholeDigits;
    } fields[] = {
        {"Peso medido", "12345", "9999,99", 4},
        {"Temperatura", "123", "99,99", 2},
        {"Grado Medido", "1234", "999,99", 3},
        {"Ajustado", "1234", "999,99", 3},
        {"Acidez", "123", "99,99", 2},
        {"pH", "12", "9,99", 1},
        {"PT", "1234", "999,99", 3},
        {"ANT", "1234", "999,99", 3},
        {"BT", "1234", "999,99", 3},
    };
    // The adjusted degree is the measured one, which fits wherever that does.
    removeWhere(PREFLABO, {});
    // With the fixture's coefficients the widest entries would give 1.05 * 999.99 - 0.5 + 0.06 *
    // 79.99 = 1054.29, which is refused, and the loop could not get past the degree.
    given({PREFLABO.LPrfCod, PREFLABO.LaboFact, PREFLABO.LPrfCoef1}, {{0, 1, 1}});
    pambusuario(1, 1);
    auto screen = newSample();
    // For each field the entry that is one digit too wide must be refused with the focus kept
    // there; the widest one that fits is then typed in its place and stays for the final
    // comparison.
    for (const auto& [field, tooWide, widest, whole] : fields) {
        screen.enter(field, tooWide);
        screen.expectMessage(QString("«%1» no cabe en el campo, que admite %2 %3 antes de la coma.")
                                 .arg(tooWide)
                                 .arg(whole)
                                 .arg(whole == 1 ? "cifra" : "cifras"));
        EXPECT_EQ(screen.focus(), field);
        screen.enter(field, widest);
    }
    screen.press("Alt+C");
    EXPECT_EQ(
        committed({MUESTRAS.PesoMed, MUESTRAS.muesTemp, MUESTRAS.GradRefrac, MUESTRAS.GradBe,
                   MUESTRAS.AcidTotMed, MUESTRAS.pH, MUESTRAS.PT, MUESTRAS.ANT, MUESTRAS.BT}),
        (Rows{{9999.99_d, 99.99_d, 999.99_d, 999.99_d, 99.99_d, 9.99_d, 999.99_d, 999.99_d, 999.99_d}}));
}

TEST_F(Maturation, AMeasurementStoredWiderByAnEarlierVersionIsShownWholeAndNeverCut)
{
    // Its columns there are one whole digit wider than the fields.
    given({MUESTRAS.muesNro, MUESTRAS.muesClas, MUESTRAS.muesStat, MUESTRAS.muesUrg, MUESTRAS.muesAbrv},
          {{40, "M", "U", 9, 5}});
    // The new types leave room for five whole digits in PesoMed and two in pH, one more than the
    // form's fields accept.
    if (!onSqlite()) // where each column holds only what it declares
        asSchemaOwner({"ALTER TABLE MUESTRAS ALTER COLUMN PesoMed TYPE NUMERIC(7,2), ALTER COLUMN pH TYPE "
                       "NUMERIC(4,2)"});
    // Written by a direct statement, because a save through the form refuses a pH of 12, as the
    // message further down shows.
    database().execute({"UPDATE MUESTRAS SET PesoMed = 12345.5, pH = 12 WHERE muesNro = 40"});
    commit();
    TerraceSet none;
    int count = 0;
    auto screen = open([&] { tmadura(40, none, count); });
    EXPECT_EQ(screen.text("Peso medido"), "12.345,50");
    EXPECT_EQ(screen.text("pH"), "12,00");
    // A change to another field is enough to make the screen save the row, and with it the pH that
    // is too wide.
    screen.enter("Granos pesados", "10");
    screen.press("Alt+C");
    screen.expectMessage("Desbordamiento: 12 no cabe en MUESTRAS.pH.");
    screen.press("Esc");
    // The refusal covers the whole save: the 10 berries are not stored either, and the wide values
    // are left as they were, not cut to fit.
    EXPECT_EQ(committed({MUESTRAS.PesoMed, MUESTRAS.pH, MUESTRAS.PesoGranos}), (Rows{{12345.5_d, 12, 0}}));
}

TEST_F(Maturation, ARefusedInsertLeavesNeitherTerracesNorNumbersAndKeepsTheEntries)
{
    // A stray row holds the number that the numerator gives next.
    given({MUESTRAS.muesNro, MUESTRAS.muesClas}, {{1, "B"}});
    auto screen = newSample();
    typeMeasurements(screen);
    screen.press("Alt+C");
    screen.expectMessage("Ya existe el registro");
    EXPECT_EQ(screen.mode(), "Insertar");
    EXPECT_EQ(screen.text("Peso medido"), "250,00");
    // Looked up before and after Esc, so that terraces written by the failed attempt show up
    // whether they were left at once or on closing.
    EXPECT_TRUE(committed({MUESMAD.muesNro}).empty());
    screen.press("Esc");
    EXPECT_TRUE(committed({MUESMAD.muesNro}).empty());
    EXPECT_EQ(committed({MUESTRAS.muesNro}), (Rows{{1}}));
}

TEST_F(Maturation, ASampleConfirmedMeanwhileElsewhereTakesThePreviewedNumbers)
{
    auto screen = newSample();
    typeMeasurements(screen);
    EXPECT_EQ(screen.text("Número"), "1");
    // The other station draws a sample number and a short number and stores one terrace, but adds
    // no sample row. That uses up the 1 that this screen previewed.
    atOtherStation([] {
        TerraceSet terraces{{7, 3, 1}};
        int count = 1;
        qint64 number = 0;
        psummnum(number);
        pguardabancales(number, terraces, count);
        qint64 shortNumber = 0;
        psumcanu(Numerator::MaturationSample, today().year(), shortNumber);
        commit();
    });
    screen.press("Alt+C");
    // The numbers are drawn on confirming and not when the form opens, so the sample becomes 2 in
    // both series. Its two terraces must carry the 2 as well and not join the other station's
    // terrace under 1.
    EXPECT_EQ(committed({MUESTRAS.muesNro, MUESTRAS.muesAbrv}), (Rows{{2, 2}}));
    EXPECT_EQ(committed({MUESMAD.muesNro}), (Rows{{1}, {2}, {2}}));
}

TEST_F(Maturation, AStoredSampleIsShownWithTodaysCoefficientsAndGuardedAgainstOtherStations)
{
    // The stored adjusted degree of 11 is deliberately not what the formula gives for 12 at 25
    // degrees, 12.4, so the screen shows which of the two it uses.
    given({MUESTRAS.muesNro, MUESTRAS.muesClas, MUESTRAS.muesStat, MUESTRAS.muesUrg, MUESTRAS.GradRefrac,
           MUESTRAS.muesTemp, MUESTRAS.GradBe, MUESTRAS.AnaAcidFac, MUESTRAS.AcidTotMed, MUESTRAS.muesAbrv},
          {{40, "M", "U", 9, 12, 25, 11, 0, 6.4_d, 5}});
    given({MUESMAD.muesNro, MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin}, {{40, 7, 3, 1}});
    {
        TerraceSet none;
        int count = 0;
        auto screen = open([&] { tmadura(40, none, count); });
        EXPECT_EQ(screen.mode(), "Modificar");
        EXPECT_EQ(screen.text("Ajustado"), "12,40"); // recomputed, visible before confirming
        EXPECT_EQ(screen.text("*"), "0,750");        // a factor of 0 takes the laboratory's
        // A sample that still has terraces cannot be deleted from its own form; the terrace given
        // above is what blocks it.
        screen.menu({"Acciones", "Eliminar"});
        screen.expectMessage("Eliminacion invalida, hay informacion en Bancales de muestra de madurac ");

        screen.enter("pH", "3,2");
        // The other station changes a column that this one has not touched. The save is refused
        // all the same, because the row as a whole is compared with what was read.
        atOtherStation([] {
            update(MUESTRAS, {{MUESTRAS.muesObs, "OTRA"}}, MUESTRAS.muesNro == 40);
            commit();
        });
        // Keeping what was typed keeps the values as read too, so the other station's change still counts.
        screen.menu({"Ver", "Primero"});
        screen.answer("Descarta modificaciones (S/N)", Answer::No);
        EXPECT_EQ(screen.text("pH"), "3,20");
        screen.press("Alt+C");
        screen.expectMessage("MUESTRAS fue modificada.");
        EXPECT_TRUE(screen.isOpen());
        screen.press("Esc");
    }
    // The stored degree is still 11: showing the recomputed 12,40 wrote nothing, and the refused
    // save stored neither that nor the pH.
    EXPECT_EQ(committed({MUESTRAS.pH, MUESTRAS.muesObs, MUESTRAS.GradBe}), (Rows{{0, "OTRA", 11}}));

    // The plot list opens the plot's samples.
    auto screen = open([] { wcuadros(7); });
    screen.click("Muestras de Maduración");
    // The list shows the short number 5, not the key 40.
    EXPECT_EQ(screen.column(" Número "), QStringList{"5"});
}

// A sample that another station removes while it is open is told and shown blank with its own number and
// date; nothing is stored for it until it is typed again, and then it is stored whole, as a new sample of the
// terraces that it was taken from, which the list of the plot shows. A sample without terraces, which no list
// would show, is never stored.
TEST_F(Maturation, ASampleRemovedElsewhereIsStoredAgainOnlyWholeWithItsTerraces)
{
    given({MUESTRAS.muesNro, MUESTRAS.muesClas, MUESTRAS.muesStat, MUESTRAS.muesUrg, MUESTRAS.muesAbrv,
           MUESTRAS.muesFHAna, MUESTRAS.muesFHOrd},
          {{40, "M", "U", 9, 5, DateTime(QDate(2024, 3, 10), QTime(9, 30)),
            DateTime(QDate(2024, 3, 10), QTime(9, 30))}});
    given({MUESMAD.muesNro, MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin}, {{40, 7, 3, 2}});
    // Committed before the form opens, so that the other station can see the sample and remove it.
    commit();
    TerraceSet none;
    int count = 0;
    {
        auto screen = open([&] { tmadura(40, none, count); });
        screen.type("pH", "3,2");
        atOtherStation([] {
            pborramuestra(40);
            commit();
        });
        screen.press("Alt+C");
        screen.expectMessage("MUESTRAS fue modificada.");
        // The pH typed before is cleared along with the rest, and the mode turns to insertion, as
        // the row to modify no longer exists.
        EXPECT_EQ(
            QStringList({screen.text("Número"), screen.text("Fecha"), screen.text("pH"), screen.mode()}),
            QStringList({"5", "10/03/24 09:30", "0,00", "Insertar"}));
        // Confirming without typing anything must not store the blank form; the same message comes
        // back.
        screen.press("Alt+C");
        screen.expectMessage("MUESTRAS fue modificada.");
        EXPECT_TRUE(committed({MUESTRAS.muesNro}).empty());

        screen.type("pH", "3,3");
        screen.press("Alt+C");
        EXPECT_FALSE(screen.isOpen());
    }
    EXPECT_EQ(committed({MUESTRAS.muesClas, MUESTRAS.pH}), (Rows{{"M", 3.3_d}}));
    const Rows sampled = committed({MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin});
    EXPECT_EQ(sampled, (Rows{{7, 3, 2}}));
    // The sample may come back under a new key, so the terrace's key is compared with the sample's
    // and not with 40.
    EXPECT_EQ(committed({MUESMAD.muesNro}), committed({MUESTRAS.muesNro}));

    auto screen = open([] { wcuadros(7); });
    screen.click("Muestras de Maduración");
    EXPECT_EQ(screen.column(" Número "), QStringList{"5"}); // the number shown, not a new one
    screen.press("Esc");
    screen.press("Esc");

    // Opened on a number that is no longer stored, with no terraces given.
    screen.run([&] { tmadura(41, none, count); });
    screen.type("pH", "3,4");
    screen.press("Alt+C");
    screen.expectMessage(
        "No se guardó la muestra de maduración: no tiene bancales de los que se haya tomado.");
    screen.press("Esc");
    EXPECT_EQ(committed({MUESTRAS.pH}), (Rows{{3.3_d}}));

    // A stored sample without terraces, removed elsewhere while it is open.
    given({MUESTRAS.muesNro, MUESTRAS.muesClas, MUESTRAS.muesStat, MUESTRAS.muesUrg, MUESTRAS.muesAbrv},
          {{42, "M", "U", 9, 6}});
    commit();
    screen.run([&] { tmadura(42, none, count); });
    atOtherStation([] {
        pborramuestra(42);
        commit();
    });
    screen.type("pH", "3,5");
    screen.press("Alt+C");
    screen.expectMessage("MUESTRAS fue modificada.");
    // The first attempt cleared the form, so the pH has to be typed again before the screen tries
    // to store the sample.
    screen.type("pH", "3,5");
    screen.press("Alt+C");
    // The text differs from that of 41, as this sample did exist when it was opened and the user
    // is told that it was removed elsewhere.
    screen.expectMessage(
        "No se guardó la muestra de maduración: fue eliminada en otro puesto sin bancales de "
        "los que se haya tomado.");
    screen.press("Esc");
    EXPECT_EQ(committed({MUESTRAS.pH}), (Rows{{3.3_d}}));
}

TEST_F(Maturation, WalkFromTheFirstSampleToTheWeeksReportInEveryOutput)
{
    auto panel = open(wmadura);
    // Takes the panel from the plot list to a blank form for both terraces. It expects the panel
    // to be the screen in front when it is called.
    const auto sampleBothTerraces = [&] {
        panel.press("F6");
        panel.press("Alt+C");
        panel.click("Bancal 1  TANNAT");
        panel.click("Bancal 2  MERLOT");
        panel.press("Alt+C");
        EXPECT_EQ(panel.title(), "Muestra de maduración");
    };

    // In screen order, by keyboard.
    sampleBothTerraces();
    typeMeasurements(panel);
    EXPECT_EQ(
        QStringList({panel.text("Peso un grano"), panel.text("Peso 120 granos"), panel.text("Ajustado")}),
        QStringList({"1,25", "150,00", "12,40"}));
    panel.enter("Acidez", "6,4");
    EXPECT_EQ(panel.text("="), "4,80");
    panel.keys("\t\t\t\t\t");
    EXPECT_EQ(panel.title(), "Maduración");

    // Again by clicking about: the degree first, then what comes before it.
    sampleBothTerraces();
    // Here 150 / 100 = 1,50 a berry, and 1.05 * 12 - 0.5 = 12,10. The degree is typed before the
    // temperature, so it is right only if it is computed again on the way to the adjusted field.
    panel.type("Grado Medido", "12");
    panel.type("Granos pesados", "100");
    panel.type("Peso medido", "150");
    panel.type("Temperatura", "20");
    panel.click("Ajustado");
    EXPECT_EQ(QStringList({panel.text("Peso un grano"), panel.text("Ajustado")}),
              QStringList({"1,50", "12,10"}));
    panel.click("Confirma la Información Ingresada");
    EXPECT_EQ(panel.title(), "Maduración");
    panel.press("Esc");

    // A new acidity factor on the laboratory's parameters reaches the samples from the next login.
    panel.run(tpreflab);
    panel.type("Factor de acidez", "1,2");
    panel.press("Alt+C");
    panel.press("Esc");
    // Stands for the next login. Without it the new form would still show the factor 0,750.
    pambusuario(1, 1);
    panel.run(wmadura);
    sampleBothTerraces();
    EXPECT_EQ(panel.text("*"), "1,200");
    panel.press("Esc");
    panel.press("Esc");

    panel.run([] { wcuadros(7); });
    panel.click("Muestras de Maduración");
    EXPECT_EQ(panel.column(" Número "), QStringList({"1", "1", "2", "2"})); // a row a terrace
    panel.press("Esc");
    panel.press("Esc");

    // The week's samples: two, of two terraces each.
    QString opened;
    // Keeps the path and answers true through the comma operator, so the document is noted here
    // and not handed to the desktop.
    DocumentInterceptor desktop{[&](const QString& path) { return opened = path, true; }};
    QTemporaryDir folder;
    panel.run(wmumxdia);
    panel.type("Período", "11/03/2024");
    panel.type("-", "17/03/2024");
    {
        // Reports are caught only within this block. It has to end before the printer button is
        // used, or no document would be opened below.
        const CaughtReports reports;
        panel.click("Desplegar por Pantalla");
        EXPECT_EQ(reports.last().lines().filter("| La Cuesta |").size(), 4);
    }
    panel.click("Emitir por Impresora");
    // Counts the page objects in the PDF; the word boundary leaves out the Pages node. Taking the
    // path with exchange empties the variable, so a stale PDF path cannot pass for the workbook
    // later.
    EXPECT_EQ(python("import re\nprint(len(re.findall(rb'/Type\\s*/Page\\b', open(path, 'rb').read())))",
                     std::exchange(opened, {})),
              QStringList({"1"}));
    panel.click("Exportar a Archivo");
    // Typed in lower case and without an extension; the file is then looked for as SEMANA.XLS.
    panel.keys(folder.filePath("semana"));
    panel.press("F10");
    EXPECT_EQ(python("import xlrd\nprint(xlrd.open_workbook(path).sheet_by_index(0).nrows)",
                     folder.filePath("SEMANA.XLS")),
              QStringList({"5"})); // the heading and a row a terrace
    panel.click("Enviar a Excel");
    // Counts the rows that name the plot and not the sheet's rows, so the title and the heading do
    // not matter.
    EXPECT_EQ(
        python("import openpyxl\nprint(sum(1 for row in openpyxl.load_workbook(path).active.iter_rows() if "
               "any(c.value == 'La Cuesta' for c in row)))",
               opened),
        QStringList({"4"}));
}

TEST_F(Maturation, TheNewAcidityFactorReachesSamplesAtTheNextLogin)
{
    // The helper ends with a login, which is what brings 1,200 to the form opened next.
    setLaboratory(1.2_d);
    auto screen = newSample();
    EXPECT_EQ(screen.text("*"), "1,200");
}

TEST_F(Maturation, ThePeriodIsCheckedBeforeTheReportRuns)
{
    auto screen = open(wmumxdia);
    // The two messages come from separate checks: 1/1/96 is refused for itself, while 1/1/97 is
    // accepted and then fails because the period would end a day before it starts.
    screen.type("Período", "1/1/96");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Revise el período indicado.");
    screen.type("Período", "1/1/97");
    screen.type("-", "31/12/96");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Verificar el período indicado.");
    EXPECT_TRUE(screen.isOpen());
}

TEST_F(Maturation, AnOlderGrapeSampleGoesWithItsTerracesAndNoCurrentOnes)
{
    // The number 5 is used twice on purpose: the first two terraces belong to grape sample 5
    // through AnaNro, the third to current sample 5 through muesNro.
    given({MUESUVA.AnaNro}, {{5}});
    given({MUESMAD.muesNro, MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin, MUESMAD.AnaNro},
          {{0, 7, 3, 1, 5}, {0, 7, 3, 2, 5}, {5, 7, 3, 1, 0}});
    pborrama(5);
    // Current terraces carry 0 in AnaNro, so a removal for 0 that went ahead would take them. The
    // row that is left shows that it does nothing.
    pborrama(0);
    EXPECT_TRUE(committed({MUESUVA.AnaNro}).empty());
    EXPECT_EQ(committed({MUESMAD.muesNro}), (Rows{{5}}));
}

} // namespace talmira

namespace talmira {

namespace {

class MaturationReport : public SampleWineryTest {
protected:
    MaturationReport() { QDir::temp().mkdir("Maduración"); }

    /// The rows of the first sheet of a workbook, as another reader sees them.
    static int rowsIn(const QString& workbook)
    {
        // Minus 1 tells a workbook that cannot be read from one without rows, which gives 0.
        if (!fromexcel(workbook))
            return -1;
        int rows = 0;
        // Walks the cursor that fromexcel has just filled. The heading is not counted, so the
        // result is the number of records.
        for (xgoTop(); !xeof(); xskip())
            ++rows;
        return rows;
    }

    // Ends in a slash because the file names are appended to it directly.
    const QString folder = QDir::temp().filePath("Maduración/");
    CaughtReports reports;
    QString opened;
    // Declared after the path that its function writes to, so it is destroyed first.
    DocumentInterceptor desktop{[this](const QString& path) { return opened = path, true; }};
};

} // namespace

TEST_F(MaturationReport, TheSamplesOfAPeriodGoToTheScreenAFileAndAWorkbook)
{
    auto screen = open(wmumxdia);
    screen.type("Período", "20/02/24");
    screen.click("Desplegar por Pantalla");
    EXPECT_EQ(reports.last().settings.output, ReportOutput::Screen);
    EXPECT_TRUE(reports.last().lines().join('\n').contains("La Loma"));

    // The sample winery's seven samples took grapes from ten terraces, of seven plots a sample.
    screen.click(" Exportar sólo una línea por Parcela");
    // The click switches the option on, for a row per plot of a sample; the same click further
    // down switches it off again and gives a row per terrace.
    screen.click("Exportar a Archivo");
    screen.keys(folder + "maduracion");
    screen.press("F10");
    EXPECT_EQ(rowsIn(folder + "MADURACION.XLS"), 7);
    screen.click(" Exportar sólo una línea por Parcela");
    screen.click("Exportar a Archivo");
    screen.keys(folder + "terrazas");
    screen.press("F10");
    EXPECT_EQ(rowsIn(folder + "TERRAZAS.XLS"), 10);
    // The workbook opens under its title, which a reader of plain tables does not expect.
    screen.click("Enviar a Excel");
    EXPECT_TRUE(opened.endsWith(".xlsx") && fromexcel(opened));
    EXPECT_TRUE(screen.isOpen());
}

using MaturationPrinting = SampleWineryTest;

TEST_F(MaturationPrinting, WithoutAPrinterTheReportPrintsItsPagesToAPdf)
{
    // The PDF is what printing falls back on without a printer, so on a machine that has one the
    // test stops here.
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty()) << "a printer is set up here";
    QString opened;
    DocumentInterceptor desktop{[&](const QString& path) { return opened = path, true; }};
    auto screen = open(wmumxdia);
    screen.type("Período", "20/02/24");
    // Held in an optional so that catching can be ended halfway through the test.
    std::optional<CaughtReports> reports(std::in_place);
    screen.click("Emitir por Impresora");
    // Read while the caught report still exists. The check for more than 0 keeps the later
    // comparison from passing with two empty results.
    const int pages = reports->last().pageCount();
    ASSERT_GT(pages, 0);
    EXPECT_EQ(reports->last().settings.output, ReportOutput::Printer);

    // From here on the same button really prints, and the PDF must have as many pages as the
    // report caught before.
    reports.reset();
    screen.click("Emitir por Impresora");
    ASSERT_TRUE(opened.endsWith(".pdf")) << opened;
    EXPECT_EQ(
        python("import re\nprint(len(re.findall(rb'/Type\\s*/Page\\b', open(path, 'rb').read())))", opened),
        QStringList({QString::number(pages)}));
    QFile::remove(opened);
}

} // namespace talmira

namespace talmira {

using MaturationPanel = SampleWineryTest;

TEST_F(MaturationPanel, ANewSampleOfTheSameTerracesIsListedAndTheWholeSampleIsDeleted)
{
    auto screen = open(wmadura);
    screen.enter("Fecha >=", "23/02/24");
    screen.press("F5");
    // The rest of the test relies on these 10 rows: the new sample is looked for from index 10 on.
    ASSERT_EQ(screen.column(" Número ").size(), 10);
    screen.clickCell(0, " Parcela ");
    screen.menu({"Acciones", "nueva muestra"});
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.enter("Granos pesados", "100");
    screen.press("Alt+C");
    EXPECT_EQ(screen.column(" Número ").mid(10), (QStringList{"8", "8"}));
    EXPECT_EQ(screen.column(" Variedad ").mid(10), (QStringList{"TAN", "MER"}));

    // Row 11 is the second terrace of the new sample. Deleting from there must take its other row
    // too, which brings the list back to 10.
    screen.clickCell(11, " Parcela ");
    screen.menu({"Acciones", "eliminar"});
    screen.answer("¿ Desea eliminar la muestra seleccionada ?", Answer::Yes);
    EXPECT_EQ(screen.column(" Número ").size(), 10);
    // The list could hide terraces left without their sample, so the table itself is searched for
    // numbers above 17.
    EXPECT_TRUE(committed({MUESMAD.muesNro}, MUESMAD.muesNro > 17).empty());

    // The day steps move the window: from 24/02 on, the first sample is left out.
    screen.menu({"Acciones", "siguiente"});
    // The first sample has two terraces, so leaving it out takes two rows: 10 - 2 = 8.
    EXPECT_EQ(screen.column(" Número ").size(), 8);
    screen.menu({"Acciones", "anterior"});
    EXPECT_EQ(screen.column(" Número ").size(), 10);
}

} // namespace talmira
