/*
 * Drives the laboratory's windows and procedures against the sample winery's database and checks
 * what they store, show and print. A test opens a program through a ScreenDriver, types and clicks
 * as a user would, and reads the result back with committed or from the caught reports. Several
 * tests slip another station's committed change in between the moment a window reads its rows and
 * the moment it confirms them, to see that the stale window does not overwrite it. Samples carry
 * one-letter states, so a run over several of them is checked by the states it leaves behind.
 */
#include "database/tables/samples.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "forms/action.h"
#include "mapconsole/programs.h"
#include "runtime/errors/errors.h"
#include "samples/programs.h"
#include "support/caught_reports.h"
#include "support/map_user.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

const QString eraseQuestion = "¿Desea eliminar todas las muestras seleccionadas?";

/// The sample winery has samples 1 and 2 published, 3 analysed, 4 taken, 5 programmed and 6 to 10 requested;
/// its maturation samples follow them.
class Laboratory : public SampleWineryTest {
protected:
    // Read while the fixture is built, before a test body creates anything, so it remains the
    // number of the first sample that the test adds.
    const qint64 newSample = from(MUESTRAS).value(maximumOf(MUESTRAS.muesNro)) + 1;

    QString stateOf(qint64 sample)
    {
        // A sample that has no row gives "-", so a deleted one still takes up one character where
        // states are joined.
        const Rows rows = committed({MUESTRAS.muesStat}, MUESTRAS.muesNro == sample);
        return rows.empty() ? "-" : rows[0][0].toText();
    }

    // The position tells the sample: "OOUPO" means that 6, 7 and 10 are O, 8 is U and 9 is P.
    QString statesOfRequested() { return stateOf(6) + stateOf(7) + stateOf(8) + stateOf(9) + stateOf(10); }

    void changeElsewhere(qint64 sample, const QString& state)
    {
        // The change is committed, so a window that listed the sample earlier now holds an
        // outdated state.
        atOtherStation([&] {
            update(MUESTRAS, {{MUESTRAS.muesStat, state}}, MUESTRAS.muesNro == sample);
            commit();
        });
    }

    static void typeIn(ScreenDriver& screen, int number, const QString& column, const QString& keys)
    {
        // The row is looked up by sample number because filters and header clicks change the
        // order; indexOf gives -1 for a number that is not listed.
        const int row = int(screen.column("Número").indexOf(QString::number(number)));
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line without the keys having been typed.
        ASSERT_GE(row, 0) << "sample " << number << " is not listed";
        screen.clickCell(row, column);
        screen.keys(keys);
    }

    static void showState(ScreenDriver& screen, const QString& state)
    {
        screen.choose("Estado", state);
        screen.press("F5");
    }

    static void chooseOnTank(ScreenDriver& screen, const QString& entry)
    {
        MapUser(screen).choose("TK02", {entry});
    }

    static void expectError(ScreenDriver& screen, int code)
    {
        EXPECT_EQ(screen.title(), "Error");
        // The code is read while the error window is still up; Esc then closes it, so that the
        // caller can go on with the window beneath.
        EXPECT_EQ(xgetError()->code, code);
        screen.press("Esc");
    }

    CaughtReports reports;
};

// One sample passes through four programs. Each earlier driver lives in its own block, so it is
// gone before the next program opens.
TEST_F(Laboratory, ASampleGoesFromTheMapToTheLotsHistory)
{
    update(USUARI, {{USUARI.UsuaBode, 1}}, {}); // the map opens on this winery
    commit();
    {
        auto screen = open(dare3);
        chooseOnTank(screen, "Ordenar análisis...");
        // With nothing marked the confirm is refused and the window stays open, so the clicks
        // below go on in the same order.
        screen.press("Alt+C");
        screen.expectMessage("Debe marcar al menos un análisis.");
        // Rows count from zero: rows 1 and 2 are the analyses that the label below prints as ALCOH
        // and PH.
        screen.clickCell(1, "Pedir");
        screen.click("Urgente");
        screen.clickCell(2, "Pedir");
        screen.press("Alt+C");
    }
    // An urgent sample is stored with 0 in muesUrg, not 1; the label printed from it says URGENTE.
    EXPECT_EQ(committed({MUESTRAS.muesUrg, MUESTRAS.muesProd, MUESTRAS.muesEtap, MUESTRAS.muesBode},
                        MUESTRAS.muesNro == newSample),
              (Rows{{0, "TANNAT", "CRIANZA", 1}}));
    {
        auto screen = open(wmuestras);
        screen.press("F5");
        typeIn(screen, 11, "Op", "p\n");
        // Once programmed, the sample is no longer among the requested ones, so the list must be
        // switched to its new state before typeIn can find its row again. The same holds after it
        // is taken.
        showState(screen, "Programada");
        typeIn(screen, 11, "Op", "s\n");
        showState(screen, "Sacada");
        screen.press("F3");
        EXPECT_EQ(reports.last().lines(),
                  (QStringList{"Muestra 11 | URGENTE", "Tannat", "CEN TK02 - Lote 2",
                               dateTime().format(now()), "ALCOH  GRADO ALCOHÓLICO", "PH     PH"}));
    }
    {
        auto screen = open(wmuesrap);
        screen.choose("Estado", "Sacada");
        screen.enter("Análisis", "alcoh");
        EXPECT_EQ(screen.status(), "Por destilación");
        typeIn(screen, 11, "Medición 1", "13,5");
        screen.click("confirmar");
        // PH has no result yet, so the sample stays taken. The result of its last open analysis
        // then brings it to U in the same confirm, without a separate publishing step.
        EXPECT_EQ(stateOf(newSample), "S");
        screen.enter("Análisis", "PH");
        typeIn(screen, 11, "Medición 1", "3,6");
        screen.click("confirmar");
        EXPECT_EQ(stateOf(newSample), "U");
    }
    auto screen = open(dare3);
    chooseOnTank(screen, "Historia de análisis");
    EXPECT_EQ(screen.column("Análisis"), (QStringList{"GRADO ALCOHÓLICO", "PH"}));
    EXPECT_EQ(screen.column("Medición 1"), (QStringList{"13,5000", "3,6000"}));
}

TEST_F(Laboratory, TheListOpensEmptyAndThenFollowsItsFilters)
{
    auto screen = open(wmuestras);
    EXPECT_TRUE(screen.column("Número").isEmpty());
    screen.click("publicar");
    screen.expectMessage("Debe seleccionar una muestra");
    // Leaving the filter is what first fills the list; until then there is no row for a button to
    // act on.
    screen.press("Tab");
    EXPECT_EQ(screen.column("Número"), (QStringList{"9", "6", "7", "8", "10"}));
    // Indexes follow the order just checked, 9, 6, 7, 8, 10, so index 2 is sample 7 and index 4 is
    // sample 10.
    EXPECT_EQ(screen.column("Ubicación")[2], "CEN PNA 1 E1 1 - 9");
    EXPECT_TRUE(screen.column("Ubicación")[4].startsWith("CEN PNA 2 E1   3 - Lote "));

    screen.enter("Fecha", "14/3/24");
    EXPECT_EQ(screen.column("Número"), (QStringList{"6", "7", "8"}));
    screen.enter("Bodega =", "2");
    EXPECT_EQ(screen.column("Número"), QStringList{"8"});
    // Winery 0 lifts the filter: sample 8 alone was left under winery 2, and 6 and 7 come back
    // with it.
    screen.enter("Bodega =", "0");
    screen.choose("Opfch", "a partir de la fecha");
    // The period counts its first day, so its last day lies 364 days later. One day more would
    // bring in 9 and 10 as well.
    screen.enter("Fecha", "16/3/23"); // its 365 days end with 14/3/24
    EXPECT_EQ(screen.column("Número"), (QStringList{"6", "7", "8"}));
    screen.enter("Fecha", "15/3/24");
    EXPECT_EQ(screen.column("Número"), (QStringList{"9", "10"}));
}

// The run goes down the rows as sorted on the screen: 10 is printed, 9 is programmed, and 8 fails
// because it is already published. Samples 7 and 6 are not reached.
TEST_F(Laboratory, ARunFollowsTheOrderShownAndEndsAtAnErrorWithItsLabels)
{
    auto screen = open(wmuestras);
    screen.press("F5");
    screen.clickHeader("Número");
    // The first click sorts by number and the second reverses it, giving 10, 9, 8, 7, 6.
    screen.clickHeader("Número");
    for (const auto& [number, letter] : {std::pair(10, "i"), {9, "p"}, {8, "s"}, {7, "i"}, {6, "p"}})
        typeIn(screen, number, "Op", letter);
    changeElsewhere(8, "U");

    screen.press("Alt+C");

    expectError(screen, ErrorCode::SampleFurtherOn);
    EXPECT_EQ(statesOfRequested(), "OOUPO");
    // The label asked for before the failing row is still printed; the one asked for on sample 7
    // is not.
    EXPECT_EQ(reports.last().lines().value(0), "Muestra 10");
    // The three rows are 6, 7 and 10, the samples still requested. Their letters are cleared even
    // where the run did not get to them, so a second confirm does not repeat old orders.
    EXPECT_EQ(screen.column("Op"), QStringList(3, ""));
}

// The rows come in the order 9, 6, 7, 8, 10. No spares 9 alone and the question returns at 6; Yes
// then holds for the rest, so 10 is deleted without being asked about.
TEST_F(Laboratory, ANoSkipsOneRowAndOnlyWhatIsStillRequestedIsDeleted)
{
    auto screen = open(wmuestras);
    screen.press("F5");
    for (const int number : {9, 6, 7, 8, 10})
        typeIn(screen, number, "Op", "e");
    changeElsewhere(7, "U");
    // Sample 8 gets a measurement but stays in state O, so the state alone does not decide whether
    // a sample may be deleted.
    atOtherStation([] {
        int error = 0;
        pfixmuestra(8, 1, {12}, now(), error);
        commit();
    });

    screen.press("Return");

    screen.answer(eraseQuestion, Answer::No);
    screen.answer(eraseQuestion, Answer::Yes);
    screen.expectMessage("La muestra 7 ya no está solicitada: no se puede eliminar, sólo anular.");
    screen.expectMessage(
        "La muestra 8 ya tiene mediciones: no se puede eliminar. Márquela como sacada para poder anularla.");
    EXPECT_EQ(statesOfRequested(), "-UOO-");
    // The lines of a deleted sample must go with it, or they would be left without their sample.
    EXPECT_EQ(committed({MUESLI.muesNro}, MUESLI.muesNro == 6), Rows{});
}

// A step on a sample that is not there, or on an analysis that the sample lacks, records which is missing and
// changes nothing.
TEST_F(Laboratory, AStepOnASampleOrAnAnalysisThatIsNotThereRecordsWhichIsMissing)
{
    int error = 0;
    panularmuestra(newSample, error);
    EXPECT_EQ(error, ErrorCode::SampleNotFound);
    pfixmuestra(8, 99, {12}, now(), error);
    EXPECT_EQ(error, ErrorCode::SampleLineNotFound);
    // Sample 9 was not touched, so it serves as the measure for 8, which must still be in the same
    // state.
    EXPECT_EQ(stateOf(8), stateOf(9));

    // A cancelled sample is not measured, and labels of a sample that is gone are not printed.
    panularmuestra(6, error);
    // The variable still holds the previous failure here, so this also shows that a successful
    // step sets it back to 0.
    ASSERT_EQ(error, 0);
    // A lambda cannot capture a member by its name alone, so the number is copied into a local
    // that it can hold by value.
    const qint64 gone = newSample;
    for (const auto& [program, refusal] : std::vector<std::pair<std::function<void()>, QString>>{
             {[] { tmuesmed(6); }, "No se puede medir una muestra anulada."},
             {[gone] { rimpnmuestras({gone}, "SCR"); }, "La muestra ya no existe."}}) {
        auto screen = open(program);
        screen.expectMessage(refusal);
    }
}

TEST_F(Laboratory, TheButtonsMeasurePublishAndCancel)
{
    auto screen = open(wmuestras);
    showState(screen, "Sacada");
    screen.click("modificar");
    // The three tabs pass Medición 2 and Medición 3 and arrive at Medición 1 of the second line,
    // so 0,5 and 30 land on two lines of sample 4. With both measured, the sample becomes A.
    screen.keys("0,5\t\t\t30");
    screen.press("Alt+C");
    EXPECT_EQ(committed({MUESLI.muesMed1}, MUESLI.muesNro == 4), (Rows{{0.5_d}, {30_d}}));
    EXPECT_EQ(stateOf(4), "A");

    showState(screen, "Analizada");
    screen.click("publicar");
    EXPECT_EQ(stateOf(3), "U");
    showState(screen, "Publicada");
    screen.click("publicar");
    screen.answer("¿Desea re publicar todas las muestras seleccionadas?", Answer::No);
    // The same button that deletes a requested sample annuls a published one: the row stays, with
    // state N.
    screen.click("eliminar");
    screen.answer("¿Desea anular todas las muestras seleccionadas?", Answer::Yes);
    EXPECT_EQ(stateOf(1), "N");

    showState(screen, "Anulada");
    screen.click("publicar");
    expectError(screen, ErrorCode::SampleCancelled);
}

// A sample is annulled by the state that the list shows: one that another station analysed since is left as
// it stored it, and the list says why.
TEST_F(Laboratory, ASampleAnalysedElsewhereSinceItWasListedIsNotAnnulled)
{
    auto screen = open(wmuestras);
    showState(screen, "Sacada");
    // The list is already on the screen, so it goes on showing sample 4 as taken when the button
    // is pressed.
    changeElsewhere(4, "A");
    screen.click("eliminar");
    screen.answer("¿Desea anular todas las muestras seleccionadas?", Answer::Yes);
    screen.expectMessage("MUESTRAS fue modificada.");
    EXPECT_EQ(stateOf(4), "A");
}

// The confirm works down the rows: 6 is recorded, 7 is passed over, and 8 stops the run because it
// was cancelled meanwhile. Sample 9 was not reached, so its 22 stays on the screen for another
// confirm.
TEST_F(Laboratory, AStoppedQuickEntryKeepsOnlyWhatIsStillToBeRecorded)
{
    auto screen = open(wmuesrap);
    screen.enter("Análisis", "SO2LIB");
    typeIn(screen, 6, "Medición 1", "28");
    typeIn(screen, 7, "Medición 3", "5\n"); // alone, the third does not count
    EXPECT_EQ(screen.currentRow(), 1);
    typeIn(screen, 8, "Medición 2", "31");
    // Entered after some results were typed, the time must not clear them, and it applies to the
    // whole confirm: sample 6 is stored with it.
    screen.enter("Analizado", "15/3/24 9:00");
    typeIn(screen, 9, "Medición 1", "22");
    changeElsewhere(8, "N");

    screen.click("confirmar");

    expectError(screen, ErrorCode::SampleCancelled);
    // The lower bound leaves out samples that had results before the test; the single row shows
    // that nothing was recorded for 7 to 10.
    EXPECT_EQ(committed({MUESLI.muesNro}, MUESLI.muesNro > 5 && MUESLI.muesStatLi == "C"), Rows{{6}});
    EXPECT_EQ(committed({MUESTRAS.muesFHAna}, MUESTRAS.muesNro == 6), Rows{{DateTime(today(), {9, 0})}});
    EXPECT_EQ(screen.column("Medición 1"), (QStringList{"0,0000", "0,0000", "0,0000", "22,0000", "0,0000"}));
    // The stopped run must leave no transaction open, which could keep rows locked for other
    // stations.
    EXPECT_TRUE(database().isIdle());
}

// A station that has a sample's measurements open while another stores a result on one of its lines writes
// nothing over that result as it confirms another measurement of the line: it says so, shows the line as
// stored, and the next confirm writes what is shown.
TEST_F(Laboratory, AResultStoredElsewhereIsNeitherOverwrittenNorHidden)
{
    const Condition lineOne = MUESLI.muesNro == 3 && MUESLI.muesNroLin == 1;
    auto screen = open([] { tmuesmed(3); });
    screen.clickCell(0, "Medición 3");
    screen.keys("9");
    atOtherStation([&] {
        // The other station writes Medición 1 while this window changes Medición 3. The conflict
        // is judged by line, so a different column does not let the write through.
        update(MUESLI, {{MUESLI.muesMed1, 14.1_d}}, lineOne);
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("MUESLI fue modificada.");
    // The 9 was not stored: the line holds the other station's 14.1 and still 0 in Medición 3.
    EXPECT_EQ(committed({MUESLI.muesMed1, MUESLI.muesMed3}, lineOne), (Rows{{14.1_d, 0_d}}));
    EXPECT_EQ(screen.row(0).mid(2, 3), (QStringList{"14,1000", "0,0000", "0,0000"}));

    // The refused value has to be typed again because the line was shown afresh; this time the
    // window's copy matches the stored line.
    screen.clickCell(0, "Medición 3");
    screen.keys("9");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({MUESLI.muesMed1, MUESLI.muesMed3}, lineOne), (Rows{{14.1_d, 9_d}}));
}

// The same in the quick entry: a line that another station measured meanwhile keeps that station's result.
TEST_F(Laboratory, AQuickEntryLeavesALineMeasuredElsewhereAsStored)
{
    auto screen = open(wmuesrap);
    screen.enter("Análisis", "SO2LIB");
    typeIn(screen, 6, "Medición 1", "28");
    atOtherStation([] {
        update(MUESLI, {{MUESLI.muesMed1, 31_d}}, MUESLI.muesNro == 6 && MUESLI.OperCod == "SO2LIB");
        commit();
    });
    screen.click("confirmar");
    screen.expectMessage("MUESLI fue modificada.");
    // The 28 typed here was refused and the other station's 31 stands.
    EXPECT_EQ(committed({MUESLI.muesMed1}, MUESLI.muesNro == 6 && MUESLI.OperCod == "SO2LIB"),
              (Rows{{31_d}}));
}

TEST_F(Laboratory, EnteringAnalysesCreatesASampleForEachObjectAndAsksForItsMeasurements)
{
    auto screen = open([] { pingresaranamult({sample::container("TK02"), sample::container("TK05")}); });
    screen.press("Down");
    screen.press("Down");
    screen.press("Space");
    screen.press("Alt+C");
    // A measurement window comes up for each new sample in turn. The first is filled in and
    // confirmed, giving A; Esc on the second leaves its sample created but requested.
    screen.keys("3,4");
    screen.press("Alt+C");
    screen.press("Esc");
    EXPECT_EQ(committed({MUESTRAS.muesStat, MUESTRAS.muesProd}, MUESTRAS.muesNro >= newSample),
              (Rows{{"A", "TANNAT"}, {"O", ""}}));
}

TEST_F(Laboratory, ALotIsSampledInItsContainerAndAPublishedMaturationSampleCanBeDeleted)
{
    const qint64 store = sample::container("ALM1");
    // The sample names only a lot, the second in the store; its container and its product are
    // worked out from that lot.
    const qint64 sample = createSample({.lot = lotsIn(store).at(1).number}, {{"PH"}});
    const Row stored = *find(MUESTRAS, {sample});
    EXPECT_EQ(stored.valuesOf({MUESTRAS.ObjCod, MUESTRAS.muesProd}), (Key{store, "CHARDO"}));

    // The class and state are set directly in the table, so that the deletion meets a published
    // maturation sample without going through the earlier steps.
    update(MUESTRAS, {{MUESTRAS.muesClas, "M"}, {MUESTRAS.muesStat, "U"}}, MUESTRAS.muesNro == sample);
    insert(MUESMAD, {{MUESMAD.muesNro, sample}});
    pborramuestra(sample);
    EXPECT_FALSE(find(MUESTRAS, {sample}) || from(MUESMAD).where(MUESMAD.muesNro == sample).exists());
}

TEST_F(Laboratory, LabelsFollowTheStoredLayoutAsFarAsItFitsThePage)
{
    // The empty condition changes every row of PREFETIQ, so the layout holds whichever row the
    // printing reads.
    const auto layOut = [](int count, int space, int analyses) {
        update(PREFETIQ,
               {{PREFETIQ.PrfEtCantH, count},
                {PREFETIQ.PrfEtCantV, count},
                {PREFETIQ.PrfEtEspH, space},
                {PREFETIQ.PrfEtEspV, space},
                {PREFETIQ.PrfEtMarH, space},
                {PREFETIQ.PrfEtMarV, space},
                {PREFETIQ.PrfEtMaxL, analyses}},
               {});
    };
    // Four labels fit a page, with three analyses on each. Sample 5 needs a second label, which
    // makes five: 7 and 5, then 5 and 6, and 10 alone on page two.
    layOut(2, 2, 3);
    rimpnmuestras({7, 5, 6, 10}, "SCR");
    EXPECT_EQ(reports.last().lines(1).value(0), "Muestra 7 | Muestra 5");
    EXPECT_TRUE(reports.last().lines(1).contains("Muestra 5 | Muestra 6")); // its fourth analysis
    EXPECT_EQ(reports.last().lines(2).value(0), "Muestra 10");

    // Sizes too large for the paper are cut down instead of failing; here one label is left to a
    // page, so two samples take two pages.
    layOut(99, 99, 99);
    rimpnmuestras({7, 5}, "SCR");
    EXPECT_EQ(reports.last().pageCount(), 2);
}

TEST_F(Laboratory, ALaboratoryNeedsANumberAndANameAndStaysWhileSamplesNameIt)
{
    auto screen = open(tlaboratorios);
    screen.press("Tab");
    screen.expectMessage("Campo Número de laboratorio fuera del rango");
    screen.enter("Número", "3");
    screen.press("Alt+C");
    screen.expectMessage("No se permite dejar la Descripción vacía");
    screen.enter("Nombre", "Andes");
    screen.type("Abreviado", "and");
    screen.press("Alt+C");
    // The abbreviation was typed in lower case and is stored in capitals.
    EXPECT_EQ(committed({LABORATO.LaboAbrv}, LABORATO.LaboNro == 3), Rows{{"AND"}});

    // Laboratory 2 is named by samples, so it cannot be removed without leaving them pointing at
    // nothing.
    screen.enter("Número", "2");
    screen.menu({"Acciones", "Eliminar"});
    screen.expectMessage("Eliminacion invalida, hay informacion en Muestras ");
}

} // namespace

TEST_F(Laboratory, TheLaboratorysParametersAreOneRowMadeWithItsDefaultsAndOneWindowOnly)
{
    removeWhere(PREFLABO, {});
    commit();
    auto screen = open(tpreflab);
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Publicar automáticamente las muestras fuera de rango"),
                           screen.text("Grado Medido en Muestras de Uva")}),
              QStringList({"Insertar", "Si", "Baumé"}));
    screen.keys("1,25");
    screen.run(tpreflab); // the open window comes forward, with what was typed
    EXPECT_EQ(screen.text("Factor de acidez"), "1,25");
    screen.press("Alt+C");
    // Read without a condition, so a second row would fail the check as well. Only the factor was
    // typed; the other values are the defaults.
    EXPECT_EQ(committed({PREFLABO.LaboFact, PREFLABO.AgendaAuto, PREFLABO.LPrfPubAut, PREFLABO.LPrfTrabAu}),
              (Rows{{1.25_d, "S", "S", "N"}}));
    EXPECT_EQ(screen.mode(), "Modificar");
    screen.click(Actions::erase);
    screen.expectMessage("No se pueden eliminar las preferencias de laboratorio.");
    screen.press("Esc");

    removeWhere(PREFETIQ, {});
    commit();
    screen.run(tprefetiq);
    screen.press("Alt+C");
    EXPECT_EQ(committed({PREFETIQ.PrfEtCantH, PREFETIQ.PrfEtCantV, PREFETIQ.PrfEtEspH, PREFETIQ.PrfEtEspV,
                         PREFETIQ.PrfEtMarH, PREFETIQ.PrfEtMarV, PREFETIQ.PrfEtMaxL}),
              (Rows{{2, 2, 2, 2, 2, 2, 4}}));
}

TEST_F(Laboratory, WithoutRowZeroTheParametersStartFromTheLowestStoredRowAndAnOddScaleShowsBaume)
{
    removeWhere(PREFLABO, {});
    // Row 7 is given first and filled with different values, so taking the first row inserted, or
    // the highest code, would show.
    given({PREFLABO.LPrfCod, PREFLABO.LaboFact, PREFLABO.LPrfCoef1, PREFLABO.LPrfGrado, PREFLABO.AgendaAuto,
           PREFLABO.LPrfPubAut, PREFLABO.LPrfTxtCS1},
          {{7, 9, 9, "X", "N", "", "OTRA"}, {5, 2.5_d, 1.25_d, "Z", "N", "N", ""}});
    commit();
    auto screen = open(tpreflab);
    EXPECT_EQ(
        QStringList({screen.mode(), screen.text("Factor de acidez"),
                     screen.text("Parámetros para Obtener/Ajustar Grado"),
                     screen.text("Publicar automáticamente las muestras fuera de rango"),
                     screen.text("Grado Medido en Muestras de Uva"), screen.text("Calidad Subjetiva 1")}),
        QStringList({"Insertar", "2,500", "1,2500", "No", "Baumé", ""}));
    // A point before three digits is the decimal comma here, for the field holds one whole digit.
    screen.enter("Factor de acidez", "0.750");
    screen.press("Alt+C");
    // Row 0 receives the Z as it was in row 5, although the window shows Baumé: a value that the
    // cursor has not visited is stored unchanged.
    EXPECT_EQ(committed({PREFLABO.LaboFact, PREFLABO.LPrfCoef1, PREFLABO.LPrfGrado, PREFLABO.AgendaAuto,
                         PREFLABO.LPrfPubAut, PREFLABO.LPrfTrabAu},
                        PREFLABO.LPrfCod == 0),
              (Rows{{0.75_d, 1.25_d, "Z", "N", "N", "N"}}));
    EXPECT_EQ(screen.mode(), "Modificar");

    // The list shows a scale that is neither as Baumé, and stores it so when the cursor leaves it.
    EXPECT_EQ(screen.focus(), "Factor de acidez");
    screen.keys("\t\t\t\t");
    EXPECT_EQ(screen.focus(), "Grado Medido en Muestras de Uva");
    screen.press("Tab");
    screen.press("Alt+C");
    EXPECT_EQ(committed({PREFLABO.LPrfGrado}, PREFLABO.LPrfCod == 0), (Rows{{"B"}}));
}

TEST_F(Laboratory, WithoutRowZeroTheLabelsStartFromTheLowestStoredRowWithTheDefaultsInItsEmptyPlaces)
{
    removeWhere(PREFETIQ, {});
    // Row 3 is the lowest. Its 5 and 7 are kept and its zeros count as empty, so they take the
    // defaults: 5, 2, 7, 2, 2, 2, 4.
    given({PREFETIQ.EPrfCod, PREFETIQ.PrfEtCantH, PREFETIQ.PrfEtCantV, PREFETIQ.PrfEtEspH, PREFETIQ.PrfEtEspV,
           PREFETIQ.PrfEtMarH, PREFETIQ.PrfEtMarV, PREFETIQ.PrfEtMaxL},
          {{5, 9, 9, 9, 9, 9, 9, 9}, {3, 5, 0, 7, 0, 0, 0, 0}});
    commit();
    auto screen = open(tprefetiq);
    EXPECT_EQ(
        QStringList({screen.mode(), screen.text("Cantidad horizontal"), screen.text("Cantidad vertical"),
                     screen.text("Horizontal (en caracteres)"), screen.text("Cantidad de análisis")}),
        QStringList({"Insertar", "5", "2", "7", "4"}));
    screen.press("Alt+C");
    EXPECT_EQ(committed({PREFETIQ.PrfEtCantH, PREFETIQ.PrfEtCantV, PREFETIQ.PrfEtEspH, PREFETIQ.PrfEtEspV,
                         PREFETIQ.PrfEtMarH, PREFETIQ.PrfEtMarV, PREFETIQ.PrfEtMaxL},
                        PREFETIQ.EPrfCod == 0),
              (Rows{{5, 2, 7, 2, 2, 2, 4}}));
    EXPECT_EQ(screen.mode(), "Modificar");
}

} // namespace talmira
