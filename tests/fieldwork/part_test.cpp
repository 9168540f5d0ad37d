/*
 * Takes a field part from its first save as a draft to its fulfilment or annulment, checking after
 * the main steps its status, the quantity left in the lot and the movements booked for it. The
 * fixture supplies a filled-in part and a lot of 200; the tests store the part, read it back by
 * its number and run the completing, annulling, locking and recalculating calls on it. A call that
 * is refused is judged by its error code, by the text left with the error and by what it left
 * unchanged. The save check is tested apart, on parts in memory and with scripted answers.
 */
#include "database/tables/cellar.h"
#include "database/tables/fieldwork.h"
#include "database/tables/orders.h"
#include "fieldwork/part_fixture.h"
#include "platform/station.h"
#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"

namespace talmira {

TEST_F(FieldPartTest, APartSavedReopenedAndSavedAgainIsUnchanged)
{
    const FieldPart entered = fullPart();
    const FieldPart saved = stored(entered);
    ASSERT_GT(saved.number, 0);
    const FieldPart read = *pcargavelbruncamp({saved.number});
    const FieldPart reopened = unnamed(read);

    // This save starts from the part as read, with its number already set. Keeping that number
    // shows that the part was stored over itself and not as a second one.
    const FieldPart again = stored(read);
    EXPECT_EQ(again.number, saved.number);
    EXPECT_EQ(*pcargavelbruncamp({saved.number}), read);

    EXPECT_EQ(reopened.description, "AZUFRADO LA LOMA");
    EXPECT_EQ(reopened.date, QDate(2024, 3, 14));
    EXPECT_EQ(reopened.notes, "Con viento");
    EXPECT_EQ(reopened.costCentre, 10);
    EXPECT_EQ(reopened.plots, entered.plots);
    ASSERT_EQ(reopened.lines.size(), 1u);
    EXPECT_EQ(reopened.lines.at(0).plots, entered.lines.at(0).plots);
    EXPECT_EQ(reopened.lines.at(0).quantity, 5);
    EXPECT_EQ(reopened.tasks, entered.tasks);
    EXPECT_EQ(reopened.crews, entered.crews);
    EXPECT_EQ(reopened.crews.at(0).members.size(), 3u);
    EXPECT_EQ(reopened.operators, entered.operators);
    EXPECT_EQ(reopened.hours, entered.hours);
    EXPECT_EQ(reopened.machines, entered.machines);
    EXPECT_EQ(reopened.materials, entered.materials);
    EXPECT_EQ(status(saved.number), -1);
    EXPECT_EQ(lotQuantity(), 200) << "a draft consumes nothing";
}

TEST_F(FieldPartTest, ADayWhoseCampaignCannotBeStoredIsRefusedAndLeavesThePartAsItWas)
{
    const FieldPart saved = stored(fullPart());
    // Counted after the first save, so that the same count at the end shows that neither refused
    // attempt left an order behind.
    const qint64 orders = from(TRABAJOS).count();
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "a new part" : "a stored part");
        FieldPart late = isNew ? fullPart() : saved;
        // The campaign of this day is 10000, one above the calendar year, and that is what has the
        // save refused.
        late.date = QDate(9999, 12, 31);
        int error = 0;
        pauxvelbruncampo(late, SaveAction::Draft, error);
        EXPECT_EQ(error, ErrorCode::OrderNotCreated);
        EXPECT_EQ(xgetError()->context, "La fecha del parte cae en la campaña 10000, que no existe.");
        // Drops whatever the refused save had begun, so that neither the next pass nor the reads
        // at the end see it.
        rollback();
    }
    EXPECT_EQ(pcargavelbruncamp({saved.number})->date, QDate(2024, 3, 14));
    EXPECT_EQ(from(TRABAJOS).count(), orders);
}

// Both roads to a fulfilled part book the same, and the annulment gives it all back.
TEST_F(FieldPartTest, CompletingBooksTheMaterialOutOfItsLotByEitherRoadAndAnnullingReturnsIt)
{
    for (const bool fromTheList : {true, false}) {
        SCOPED_TRACE(fromTheList ? "the list's Cumplir" : "the editor's Id_cumplido");
        FieldPart part = stored(fullPart(), SaveAction::Draft);
        // Starts at -1, so that the 0 asserted below must have been set by the call, whichever
        // road was taken.
        int error = -1;
        if (fromTheList)
            pconfpartetrab({part.number}, error);
        else
            pauxvelbruncampo(part, SaveAction::Fulfilled, error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(status(part.number), 2);
        // The part takes 12 from the lot of 200 and leaves 188. The annulment brings the 12 back
        // and removes the movement, so the second pass starts from 200 again.
        EXPECT_EQ(lotQuantity(), 188);
        EXPECT_EQ(
            committed({TMOVIM.movTipo, TMOVIM.movLoteOri, TMOVIM.movCant}, TMOVIM.trabNro == part.number),
            (Rows{{"C", lot, 12}}));

        panularorden({part.number}, error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(status(part.number), -2);
        EXPECT_EQ(lotQuantity(), 200);
        EXPECT_TRUE(committed({TMOVIM.movNro}, TMOVIM.trabNro == part.number).empty());
    }
}

TEST_F(FieldPartTest, AFailedAnnulmentLeavesNothingForTheNextCommit)
{
    const FieldPart part = stored(fullPart(), SaveAction::Fulfilled);
    // The lot has gone on to another container, so its material cannot be returned where it was taken.
    const qint64 elsewhere = container("V1");
    // Committed at the other station, so the annulment finds the lot in V1 although the part took
    // it from CEN ALM1.
    atOtherStation([&] {
        update(LOTDEP, {{LOTDEP.ObjCod, elsewhere}}, LOTDEP.LoteNro == lot);
        commit();
    });
    int error = 0;
    panularorden({part.number}, error);
    EXPECT_EQ(error, ErrorCode::LaterMoves);
    EXPECT_EQ(xgetError()->context, QString("El lote %1 ya no está en CEN ALM1.").arg(lot));
    // Makes permanent anything that the failed call left pending. Had it touched the status or the
    // movement before it found the lot gone, the two checks below would see it.
    commit();
    EXPECT_EQ(status(part.number), 2);
    EXPECT_EQ(committed({TMOVIM.movTipo}, TMOVIM.trabNro == part.number), (Rows{{"C"}}));
}

TEST_F(FieldPartTest, TheLockKeepsOneStationOnAPartUntilItIsFreedOrBroken)
{
    const FieldPart part = stored(fullPart());
    EXPECT_EQ(lockPart(part.number).kind, LockOutcome::Granted);
    EXPECT_EQ(committed({BLOQPART.BlqPuesto}, BLOQPART.trabNro == part.number), (Rows{{"BODEGA1"}}));

    // One process plays both stations: a lock is stored under the machine's name, so changing the
    // name makes the calls that follow come from another station.
    setMachineName("CAMPO2");
    const LockOutcome second = lockPart(part.number);
    EXPECT_EQ(second.kind, LockOutcome::Held);
    EXPECT_EQ(holderText(second.holder), "el puesto BODEGA1 desde el 15/03/2024 10:30");
    int error = 0;
    pconfpartetrab({part.number}, error);
    EXPECT_EQ(error, ErrorCode::PartBeingEdited);
    unlockPart(part.number); // Not this station's lock.
    EXPECT_EQ(partHolder(part.number)->station, "BODEGA1");

    // CAMPO2 breaks the lock of BODEGA1, and it is the save made as BODEGA1 that discovers it.
    // Once CAMPO2 has let go too, the confirmation refused above goes through, and a part that is
    // fulfilled is no longer a draft to lock.
    breakPartLock(part.number);
    setMachineName("BODEGA1");
    FieldPart mine = part;
    pauxvelbruncampo(mine, SaveAction::Draft, error);
    EXPECT_EQ(error, ErrorCode::PartLockLost) << "the first station learns that it lost the part";

    setMachineName("CAMPO2");
    unlockPart(part.number);
    EXPECT_FALSE(partHolder(part.number));
    pconfpartetrab({part.number}, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(lockPart(part.number).kind, LockOutcome::NotADraft);
    setMachineName("BODEGA1");
}

TEST_F(FieldPartTest, AMaterialFollowsEachRecalculationByTheDifferenceAndNeverGrowsOnReopening)
{
    FieldPart part;
    std::vector<LineConsumption> consumed;
    const struct {
        const char* product;
        int quantity;
        std::vector<std::pair<QString, int>> materials;
    } steps[] = {
        {"AZUFRET", 10, {{"AZUFRET", 10}}},
        {"AZUFRET", 15, {{"AZUFRET", 15}}},
        {"COBRET", 4, {{"AZUFRET", 0}, {"COBRET", 4}}}, // another material takes over the whole line
        {"COBRET", 6, {{"AZUFRET", 0}, {"COBRET", 6}}},
        {"", 0, {{"AZUFRET", 0}, {"COBRET", 0}}}, // the line needs nothing any more
    };
    // The part and the consumption carry over from step to step. From 10 to 15 the material grows
    // by 5; when COBRET takes over with 4, AZUFRET falls to 0 but keeps its row.
    for (const auto& step : steps) {
        adjustMaterial(part, consumed, EntryId(1), {step.product, step.quantity, kilos});
        std::vector<std::pair<QString, int>> materials;
        for (const PartMaterial& material : part.materials)
            materials.emplace_back(material.product, int(material.quantity.toInteger()));
        EXPECT_EQ(materials, step.materials) << step.product << " " << step.quantity;
    }

    // 6 kg/ha on 2,1 + 1,3 ha of La Loma and 4 kg/ha on the 1,525 ha of El Bajo.
    const FieldPart reopened = *pcargavelbruncamp({stored(fullPart()).number});
    MaterialNeed need;
    ASSERT_EQ(materialNeed(reopened, reopened.lines.at(0), need), 0);
    EXPECT_EQ(need.product, "AZUFRET");
    // 6 times 3,4 ha is 20,4 and 4 times 1,525 ha is 6,1: together 26,5.
    EXPECT_EQ(need.quantity, 26.5_d);
    FieldPart recalculated = reopened;
    // The need is 26,5 but the part was saved with 12. With the consumption seeded from the
    // reopened part, the same need makes no difference, and the 12 stays.
    std::vector<LineConsumption> seeded = consumptionOf(reopened);
    adjustMaterial(recalculated, seeded, reopened.lines.at(0).id, need);
    EXPECT_EQ(recalculated.materials.at(0).quantity, 12) << "the quantity it was saved with";
}

// Whatever operation was handled last, it is the part's live lines that say whether it consumes.
TEST_F(FieldPartTest, APartConsumesWhenOneOfItsLiveLinesTakesAMaterial)
{
    FieldPart part = fullPart();
    EXPECT_TRUE(consumesMaterial(part));
    // Only the lines are replaced. The part keeps its materials, so the answer has to come from
    // the lines.
    part.lines.clear();
    part.lines.push_back({.operation = "DESHT", .description = "DESHOJE DE PRUEBA", .type = "E"});
    EXPECT_FALSE(consumesMaterial(part));
}

TEST_F(FieldPartTest, AFormulaThatDividesByZeroIsAClearError)
{
    FieldPart part = fullPart();
    part.lines.at(0).operation = "DIVT";
    MaterialNeed need;
    EXPECT_EQ(materialNeed(part, part.lines.at(0), need), ErrorCode::FormulaFailed);
    EXPECT_EQ(xgetError()->context,
              "La fórmula «dosis/(sup-sup)» de AZUFRADO DE PRUEBA no da un resultado para La Loma.");
    // The need stays empty, so no product or quantity can be taken from a formula that gave no
    // result.
    EXPECT_TRUE(need.product.isEmpty());
}

// The questions asked, in order, by their first words, and what the answers make of the part.
TEST_F(FieldPartTest, TheSaveCheckAsksByThePartAndTheLastAnswerDecides)
{
    enum Shape { NoPlots, NoLines, NoLots, TwoEmptyLots, Ready, NoPlotsNorLots };
    const auto shaped = [&](Shape shape) {
        FieldPart part = fullPart();
        if (shape == NoPlots || shape == NoPlotsNorLots)
            part.plots.clear();
        if (shape == NoLines)
            part.lines.clear();
        if (shape == NoLots || shape == NoPlotsNorLots)
            part.materials.at(0).lots.clear();
        if (shape == TwoEmptyLots)
            part.materials.at(0).lots = {{lot, "AZUFRET", lot, 0, kilos}, {lot, "AZUFRET", lot, 0, kilos}};
        return part;
    };
    using A = Answer;
    // Without lots, the second question turns Yes into a draft and No into nothing. With two empty
    // lots each is asked about, and the later answer wins: Yes then No stores nothing, No then Yes
    // stores a draft, while Cancel at the first lot ends the asking with a draft.
    const struct {
        Shape shape;
        bool consumes;
        std::vector<Answer> answers;
        QStringList asked;
        SaveAction action;
        SaveCheckEnd end = SaveCheckEnd::Settled;
    } cases[] = {
        {Ready, false, {A::Yes}, {"¿Desea guardar"}, SaveAction::Fulfilled},
        {Ready, true, {A::Yes}, {"¿Desea guardar"}, SaveAction::Fulfilled},
        {Ready, true, {A::No}, {"¿Desea guardar"}, SaveAction::Nothing},
        {Ready, true, {A::Cancel}, {"¿Desea guardar"}, SaveAction::Nothing, SaveCheckEnd::Abandoned},
        {NoLines, true, {}, {}, SaveAction::Nothing},
        {NoPlots, true, {A::Yes}, {"No hay una parcela"}, SaveAction::Draft},
        {NoPlots, true, {A::No}, {"No hay una parcela"}, SaveAction::Nothing, SaveCheckEnd::Close},
        {NoPlots, true, {A::Cancel, A::Yes}, {"No hay una parcela", "¿Desea guardar"}, SaveAction::Fulfilled},
        {NoLots, true, {A::Yes, A::Yes}, {"¿Desea guardar", "No ha agregado"}, SaveAction::Draft},
        {NoLots, true, {A::Yes, A::No}, {"¿Desea guardar", "No ha agregado"}, SaveAction::Nothing},
        {NoLots, false, {A::Yes}, {"¿Desea guardar"}, SaveAction::Fulfilled},
        {TwoEmptyLots,
         true,
         {A::Yes, A::Yes, A::No},
         {"¿Desea guardar", "La cantidad", "La cantidad"},
         SaveAction::Nothing},
        {TwoEmptyLots,
         true,
         {A::Yes, A::No, A::Yes},
         {"¿Desea guardar", "La cantidad", "La cantidad"},
         SaveAction::Draft},
        {TwoEmptyLots, true, {A::Yes, A::Cancel}, {"¿Desea guardar", "La cantidad"}, SaveAction::Draft},
        {NoPlotsNorLots,
         true,
         {A::Yes, A::No},
         {"No hay una parcela", "No ha agregado"},
         SaveAction::Nothing},
    };
    for (size_t test = 0; test < std::size(cases); ++test) {
        const auto& c = cases[test];
        QStringList asked;
        size_t next = 0;
        const SaveCheck check = checkBeforeSaving(shaped(c.shape), c.consumes, [&](const QString& question) {
            // Cuts the question to the length of the opening expected. A question too many is cut
            // to nothing but still added, so the lists differ in length and the comparison fails.
            asked << question.left(c.asked.value(int(asked.size())).size());
            // Says Yes once the listed answers run out, so that an extra question ends in a failed
            // comparison and not in an exception.
            return next < c.answers.size() ? c.answers.at(next++) : Answer::Yes;
        });
        SCOPED_TRACE(test);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(check.action, c.action);
        EXPECT_EQ(check.end, c.end);
    }

    FieldPart stored = fullPart();
    // With a number the part counts as stored, and the question speaks of updating it instead of
    // saving it.
    stored.number = 7;
    QString question;
    checkBeforeSaving(stored, false, [&](const QString& text) {
        question = text;
        return Answer::No;
    });
    EXPECT_TRUE(question.startsWith("¿Desea actualizar el parte de trabajo seleccionado?"));
}

} // namespace talmira
