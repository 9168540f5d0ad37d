/*
 * Tests the editing of a field part in memory, and its way from the tables and back. PartEdit
 * makes the changes and asks for doses, hours and header data through a PartQuestions, which
 * Answers fills with scripted replies while noting what was asked. Quantities are used up in
 * order, so a test must queue them in the order in which its edits will ask. Most checks compare
 * the part after each edit, the questions noted, and the refusal or error in the returned change;
 * the last test compares stored rows.
 */
#include "database/tables/fieldwork.h"
#include "database/tables/orders.h"
#include "fieldwork/part_edit.h"
#include "fieldwork/part_fixture.h"
#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"

#include <deque>

namespace talmira {

namespace {

/// Answers the part's questions in turn, from a list, and keeps what was asked: each prompt, "horas" and the
/// people whose hours were asked, or "cabezal".
struct Answers {
    // Replies to quantity questions, first one first. An empty optional stands for a question
    // given up, and so does a list that has run out.
    std::deque<std::optional<Quantity>> quantities;
    // The date that the header question puts on the part; set it before changing a header.
    QDate newDate;
    QStringList asked;
    // The amount offered with each quantity question. Unlike the prompts it is not emptied by
    // taken, so its indexes count from the start of the test.
    std::vector<Quantity> proposals;
    // One list of person codes for each time hours were asked.
    std::vector<std::vector<int>> hoursOf;

    PartQuestions questions()
    {
        // The functions returned keep a pointer to this object, so it must outlive them and stay
        // where it is.
        return {.quantity =
                    [this](const QString& prompt, AskedQuantity, const Quantity& proposal) {
                        asked << prompt;
                        proposals.push_back(proposal);
                        std::optional<Quantity> answer;
                        if (!quantities.empty()) {
                            answer = quantities.front();
                            quantities.pop_front();
                        }
                        return answer;
                    },
                .hours =
                    [this](const std::vector<PartPerson>& people, const std::vector<PartTask>&,
                           std::vector<HoursWorked>& hours) {
                        asked << "horas";
                        std::vector<int>& codes = hoursOf.emplace_back();
                        for (const PartPerson& person : people) {
                            codes.push_back(person.code);
                            // Each person gets 2 hours of the same operation, whatever tasks the
                            // part has.
                            hours.push_back({person.code, "AZUFT", 2});
                        }
                        return true;
                    },
                .header =
                    [this](FieldPart& part) {
                        asked << "cabezal";
                        part.date = newDate;
                        return true;
                    }};
    }
    /// What was asked since the last call.
    QStringList taken() { return std::exchange(asked, {}); }
};

class PartEditTest : public FieldPartTest {
protected:
    PartLine treatment() const
    {
        // The kind of line that asks for a dose and brings materials with it.
        return {.operation = "AZUFT", .description = "AZUFRADO DE PRUEBA", .type = "R", .unit = kilos};
    }
    // The other kind of line: it asks for no dose, and neither do its plots.
    PartLine task() const { return {.operation = "DESHT", .description = "DESHOJE DE PRUEBA", .type = "E"}; }
    static Decimal material(const PartEdit& edit, const QString& product = "AZUFRET")
    {
        const auto& materials = edit.part().materials;
        const auto found = std::ranges::find(materials, product, &PartMaterial::product);
        // -1 tells a material that the part does not have from one that it has with quantity 0.
        return found == materials.end() ? Decimal(-1) : found->quantity;
    }
    template <typename Entry>
    static std::vector<EntryId> ids(const std::vector<Entry>& entries)
    {
        std::vector<EntryId> named;
        std::ranges::transform(entries, std::back_inserter(named), &Entry::id);
        return named;
    }

    Answers answers;
    // Must stay declared after answers, whose address it captures while the fixture is being
    // built.
    const PartQuestions ask = answers.questions();
    // Fixed, because crew membership depends on the date: it lies within the March contract used
    // below, and 1 April does not.
    const QDate day{2024, 3, 14};
};

} // namespace

// Whatever the part holds already is left as it is, and nothing is asked, also of the one line of a part of
// type P; another line is refused.
TEST_F(PartEditTest, EachThingIsTakenOnceAndAPartOfTypePTakesOneLine)
{
    PartEdit edit(day);
    // Taken in turn by the line's dose, the dose of its own plot and the machine's hours.
    answers.quantities = {Quantity{6, kilos}, Quantity{4, kilos}, Quantity{2.5_d, 0}};
    const QString refusal = "En partes de trabajo solo puede indicarse un tratamiento/faena a la vez.";
    EXPECT_TRUE(edit.addPlot(plots.at(0)).changed);
    EXPECT_TRUE(edit.addLine(treatment(), ask).changed);
    const EntryId line = edit.part().lines.at(0).id;
    EXPECT_TRUE(edit.addLinePlot(line, plots.at(1), ask).changed);
    // Added before the people, since hours are asked only when the part has a task.
    EXPECT_TRUE(edit.addTask({"DESHT", "DESHOJE DE PRUEBA"}).changed);
    EXPECT_TRUE(edit.addOperator({1, "FERNÁNDEZ, JUAN CARLOS"}, ask).changed);
    EXPECT_TRUE(edit.addCrew(1, "Cuadrilla de la Loma", ask).changed);
    EXPECT_TRUE(edit.addMachine(1, "TRACTOR JOHN DEERE 5075E", ask).changed);
    EXPECT_EQ(answers.taken(),
              QStringList({"Indique dosis / cantidad de AZUFRADO DE PRUEBA.",
                           "Indique dosis de AZUFRADO DE PRUEBA para El Bajo.", "horas", "horas",
                           "Indique cantidad de horas de TRACTOR JOHN DEERE 5075E."}));
    EXPECT_EQ(answers.hoursOf.at(0), std::vector<int>{1});
    // Operator 1 is also on the part in his own right and is still asked about as a member of the
    // crew.
    EXPECT_EQ(answers.hoursOf.at(1), (std::vector<int>{1, 2, 3})) << "the crew's members on the day";

    // A copy, so that the repeated edits cannot alter what they are compared with.
    const FieldPart before = edit.part();
    // The replies are used up by now; a repeat that asked something would show in the prompts
    // noted, checked below.
    const PartChange again[] = {
        edit.addPlot(plots.at(0)),
        edit.addLine(treatment(), ask),
        edit.addLinePlot(line, plots.at(1), ask),
        edit.addTask({"DESHT", "DESHOJE DE PRUEBA"}),
        edit.addTask({"AZUFT", "AZUFRADO DE PRUEBA"}), // the treatment is a task already
        edit.addOperator({1, "FERNÁNDEZ, JUAN CARLOS"}, ask),
        edit.addCrew(1, "Cuadrilla de la Loma", ask),
        edit.addMachine(1, "TRACTOR JOHN DEERE 5075E", ask),
    };
    for (size_t each = 0; each < std::size(again); ++each) {
        EXPECT_FALSE(again[each].changed) << each;
        EXPECT_TRUE(again[each].refusal.isEmpty()) << each;
    }
    EXPECT_EQ(edit.addLine(task(), ask).refusal, refusal);
    EXPECT_TRUE(answers.taken().isEmpty());
    EXPECT_EQ(edit.part(), before);

    // Without its treatment, another may be added; a task asks nothing, and its plots no dose.
    EXPECT_TRUE(edit.remove(line).changed);
    EXPECT_TRUE(edit.addLine(task(), ask).changed);
    EXPECT_TRUE(edit.addLinePlot(edit.part().lines.at(0).id, plots.at(2), ask).changed);
    EXPECT_TRUE(answers.taken().isEmpty());
    // No question was put, so the plot has the dose 0.
    EXPECT_EQ(edit.part().lines.at(0).plots.at(0).dose, 0);
}

TEST_F(PartEditTest, AnEntryKeepsItsIdentityWhateverIsAddedOrRemovedBesideIt)
{
    PartEdit edit(day);
    for (const PartPlot& plot : plots)
        edit.addPlot(plot);
    const std::vector<EntryId> named = ids(edit.part().plots);
    ASSERT_EQ(named.size(), 3u);
    // Taking out the middle one shows that the others keep both their identities and their order.
    EXPECT_TRUE(edit.remove(named.at(1)).changed);
    EXPECT_EQ(ids(edit.part().plots), (std::vector<EntryId>{named.at(0), named.at(2)}));
    EXPECT_FALSE(edit.remove(named.at(1)).changed) << "gone already";
    // The same plot comes back at the end of the list, not in its old place.
    edit.addPlot(plots.at(1));
    EXPECT_EQ(edit.part().plots.back().object, plots.at(1).object);
    EXPECT_FALSE(std::ranges::count(named, edit.part().plots.back().id)) << "a new entry, a new identity";

    // A machine edited after another was taken out is still the one meant.
    answers.quantities = {Quantity{1, 0}, Quantity{2, 0}, Quantity{7, 0}};
    edit.addMachine(1, "TRACTOR JOHN DEERE 5075E", ask);
    edit.addMachine(2, "PULVERIZADORA HARDI 600 L", ask);
    // Noted while the machine is at index 1. Removing the first moves it to index 0, and only the
    // identity still points to it.
    const EntryId sprayer = edit.part().machines.at(1).id;
    edit.remove(edit.part().machines.at(0).id);
    // Drops the prompts of the two additions, so that the next check sees the edit's question
    // alone.
    answers.taken();
    EXPECT_TRUE(edit.edit(sprayer, ask).changed);
    EXPECT_EQ(answers.taken(), QStringList{"Indique cantidad de horas de PULVERIZADORA HARDI 600 L."});
    // An edit proposes the hours entered before, 2, and the reply 7 replaces them.
    EXPECT_EQ(answers.proposals.back().amount, 2);
    EXPECT_EQ(edit.part().machines, (std::vector<PartMachine>{{2, "PULVERIZADORA HARDI 600 L", 7, sprayer}}));

    // A task that is not the last leaves its place to the last.
    for (const char* operation : {"T1", "T2", "T3"})
        edit.addTask({operation, operation});
    // T1, T2, T3 without T1 becomes T3, T2: the last entry moves into the gap and brings its
    // identity along. Code that relies on the order of tasks would go wrong here.
    const EntryId last = edit.part().tasks.back().id;
    edit.remove(edit.part().tasks.front().id);
    EXPECT_EQ(edit.part().tasks.front().operation, "T3");
    EXPECT_EQ(edit.part().tasks.front().id, last);
    EXPECT_EQ(edit.part().tasks.back().operation, "T2");
}

// 6 kg/ha over La Loma's 3,4 ha and El Bajo's 1,525 ha, then other doses and plots: the material is each
// time what the line now needs, and its lots propose what is still to be covered.
TEST_F(PartEditTest, TheMaterialFollowsTheDosesAndGoesWithItsTreatment)
{
    PartEdit edit(day);
    edit.addPlot(plots.at(0));
    edit.addPlot(plots.at(1));
    // The line's first dose, its new dose, and the dose of the plot that it is given for itself.
    answers.quantities = {Quantity{6, kilos}, Quantity{4, kilos}, Quantity{6, kilos}};
    edit.addLine(treatment(), ask);
    const EntryId line = edit.part().lines.at(0).id;
    // The line has no plots of its own yet, so its dose covers the part's plots: 6 × (3,4 + 1,525)
    // = 29,55.
    EXPECT_EQ(material(edit), 29.55_d);
    EXPECT_TRUE(edit.edit(line, ask).calculationMs);
    // 4 × 4,925 = 19,7: the new result replaces the old one and is not added to it.
    EXPECT_EQ(material(edit), 19.7_d);
    edit.addLinePlot(line, plots.at(0), ask);
    // Once the line has a plot of its own, the part's plots no longer count for it: 6 × 3,4 =
    // 20,4.
    EXPECT_EQ(material(edit), 20.4_d) << "the line's own plot, at its own dose";
    edit.remove(edit.part().plots.at(1).id);
    // The plot removed was the part's, which the line is not using now.
    EXPECT_EQ(material(edit), 20.4_d);
    edit.remove(edit.part().lines.at(0).plots.at(0).plot.id);
    // Without its own plot the line goes back to the part's, where La Loma is left: 4 × 3,4 =
    // 13,6.
    EXPECT_EQ(material(edit), 13.6_d) << "the part's one plot at the line's dose";
    EXPECT_EQ(edit.recalculate().error, 0);
    EXPECT_EQ(material(edit), 13.6_d) << "working it out again changes nothing";

    const MaterialLot taken{.lot = lot, .product = "AZUFRET", .listed = lot, .reference = "ALM1"};
    // Three questions for the one lot: 10 is taken, then the remaining 3,6, and the third is given
    // up.
    answers.quantities = {Quantity{10, kilos}, Quantity{3.6_d, kilos}, std::nullopt};
    edit.addLot(taken, kilos, ask);
    edit.addLot(taken, kilos, ask);
    edit.addLot(taken, kilos, ask);
    // The line's two doses and its plot's dose were proposals 0 to 2, so those of the lots begin
    // at 3. They run 13,6, then 13,6 - 10 = 3,6, then 0, as nothing is left to cover.
    const std::vector<Decimal> proposed{answers.proposals.at(3).amount, answers.proposals.at(4).amount,
                                        answers.proposals.at(5).amount};
    EXPECT_EQ(proposed, (std::vector<Decimal>{13.6_d, 3.6_d, 0}));
    EXPECT_EQ(answers.proposals.at(3).unit, kilos);
    ASSERT_EQ(edit.part().materials.at(0).lots.size(), 2u)
        << "the same lot twice; a question given up adds none";
    edit.remove(edit.part().materials.at(0).lots.at(0).id);
    // The second lot moves to the front with its own quantity; it is not raised to make up for the
    // one removed.
    EXPECT_EQ(edit.part().materials.at(0).lots.at(0).quantity, 3.6_d);
    EXPECT_EQ(material(edit), 13.6_d) << "a lot taken out leaves its material as it was";

    // A lot of a material that the part has not worked out brings the material, answered or not.
    answers.quantities = {std::nullopt};
    edit.addLot({.lot = 99, .product = "COBRET"}, kilos, ask);
    // 0 and not -1: the material is there although the question about its lot was given up.
    EXPECT_EQ(material(edit, "COBRET"), 0);

    edit.remove(line);
    // This includes the material that came only with a lot.
    EXPECT_TRUE(edit.part().materials.empty());
    EXPECT_TRUE(edit.part().tasks.empty()) << "the treatment takes its materials and the tasks with it";

    // A formula that fails says so, and the line stays.
    answers.quantities = {Quantity{1, kilos}};
    const PartChange failed =
        edit.addLine({.operation = "DIVT", .description = "DOSIS IMPOSIBLE", .type = "R"}, ask);
    // A change can carry an error and still have been made, so callers must look at both.
    EXPECT_TRUE(failed.changed);
    EXPECT_EQ(failed.error, ErrorCode::FormulaFailed);
    EXPECT_EQ(edit.part().lines.size(), 1u);
}

// Adding people without a task succeeds in silence, while editing their hours is refused with a
// message. Later the header's date is moved past the end of a member's contract, to see what
// follows it and what does not.
TEST_F(PartEditTest, HoursAreAskedOnlyWithATaskAndACrewFollowsThePartsDate)
{
    given({CUADRILL.CdrNro, CUADRILL.CdrDsc, CUADRILL.CdrClas}, {{9, "Cuadrilla de marzo", "C"}});
    // The one member of crew 9, under contract to the last day of March.
    given({PERSONAS.PersCod, PERSONAS.PersApelli, PERSONAS.PersNombre, PERSONAS.PersCdrNro,
           PERSONAS.PersFinCto},
          {{90, "GÓMEZ", "ANA", 9, QDate(2024, 3, 31)}});
    const QString noTask = "Debe seleccionar por lo menos una faena para cargar horas.";
    PartEdit edit(day);
    edit.addOperator({1, "FERNÁNDEZ, JUAN CARLOS"}, ask);
    edit.addCrew(9, "Cuadrilla de marzo", ask);
    // The operator and the crew were added, but no hours were asked for them.
    EXPECT_TRUE(answers.taken().isEmpty());
    const EntryId person = edit.part().operators.at(0).id;
    const EntryId crew = edit.part().crews.at(0).id;
    EXPECT_EQ(edit.edit(person, ask).refusal, noTask);
    EXPECT_EQ(edit.edit(crew, ask).refusal, noTask);

    edit.addTask({"AZUFT", "AZUFRADO DE PRUEBA"});
    edit.addOperator({2, "PEREIRA, LUCÍA"}, ask);
    // Adding an operator asks again about those already there, so operator 1, added before there
    // was a task, gets hours as well.
    EXPECT_EQ(answers.hoursOf.back(), (std::vector<int>{1, 2})) << "every operator of the part";
    EXPECT_TRUE(edit.edit(crew, ask).changed);
    // Editing a crew asks about its own members only, not about the part's operators.
    EXPECT_EQ(answers.hoursOf.back(), std::vector<int>{90});

    // One day after the contract ends.
    answers.newDate = QDate(2024, 4, 1);
    EXPECT_TRUE(edit.changeHeader(ask).changed);
    // The crew itself stays on the part; its members are worked out anew for the new date.
    EXPECT_TRUE(edit.part().crews.at(0).members.empty()) << "her contract ended in March";
    EXPECT_EQ(edit.edit(crew, ask).refusal,
              "No hay operarios en la formación de la cuadrilla de la fecha indicada.");
    // One entry for each of persons 1, 2 and 90. That of 90 remains though she is no longer a
    // member on this date.
    EXPECT_EQ(edit.part().hours.size(), 3u) << "the hours entered stay";
}

// A part as the editor stored it before its entries had identities: read, opened, worked out again and
// stored, every row of its tables is as it was.
TEST_F(PartEditTest, AStoredPartReadsAndStoresBackUnchanged)
{
    const qint64 loma = plots.at(0).object;
    const qint64 bajo = plots.at(1).object;
    given({TRABAJOS.trabNro, TRABAJOS.trabSNro, TRABAJOS.trabAbrv, TRABAJOS.trabUrg, TRABAJOS.trabStat,
           TRABAJOS.trabDes, TRABAJOS.trabFHIniP, TRABAJOS.trabObs, TRABAJOS.trabUltLin, TRABAJOS.trabTipo,
           TRABAJOS.trabCreaUs, TRABAJOS.trabModiUs, TRABAJOS.trabFHCrea, TRABAJOS.trabCamp,
           TRABAJOS.trabClas, TRABAJOS.CtrCst},
          {{90, 0, 90, 9, -1, "AZUFRADO LA LOMA", DateTime(QDate(2024, 3, 14)), "Con viento", 1, "P", 1, 1,
            DateTime(QDate(2024, 3, 15), QTime(10, 30)), 2024, "C", 10}});
    given({TLINEAS.trabNro, TLINEAS.TrabLin, TLINEAS.trabLiStat, TLINEAS.trabOper, TLINEAS.trabCant,
           TLINEAS.trabLiMed},
          {{90, 1, -1, "AZUFT", 5, kilos}});
    // The line's own plots, each with its dose; the rows of TRABOBJC below are the plots of the
    // part itself.
    given({TRABLIOB.trabNro, TRABLIOB.TrabLin, TRABLIOB.ObjCod, TRABLIOB.ObjDes, TRABLIOB.ObjTipo,
           TRABLIOB.TliDosis, TRABLIOB.TliMed},
          {{90, 1, loma, "La Loma", "A", 6, kilos}, {90, 1, bajo, "El Bajo", "A", 4, kilos}});
    given({TRABOBJC.trabNro, TRABOBJC.ObjCod, TRABOBJC.ObjDes, TRABOBJC.ObjTipo},
          {{90, loma, "La Loma", "A"}, {90, bajo, "El Bajo", "A"}});
    given({TFAENAS.trabNro, TFAENAS.trabFaena}, {{90, "AZUFT"}, {90, "DESHT"}});
    given({TRABCUAD.trabNro, TRABCUAD.TcuLin, TRABCUAD.CdrNro}, {{90, 1, 1}});
    given({TRABOPEH.trabNro, TRABOPEH.PersCod}, {{90, 1}, {90, 2}});
    // Person 3 is no operator of the part but belongs to crew 1, so the hours must be kept for
    // people of both kinds.
    given({TRABHORA.trabNro, TRABHORA.ThoLin, TRABHORA.PersCod, TRABHORA.trabFaena, TRABHORA.ThoHoras},
          {{90, 1, 1, "AZUFT", 3.5_d}, {90, 2, 2, "AZUFT", 3}, {90, 3, 3, "DESHT", 8}});
    given({TRABMAQH.trabNro, TRABMAQH.MqCod, TRABMAQH.TmqHoras}, {{90, 1, 2.5_d}});
    given({TRABMATE.trabNro, TRABMATE.TmaLin, TRABMATE.ElabNro, TRABMATE.TmaCant, TRABMATE.TmaMed,
           TRABMATE.TmaCalc, TRABMATE.TmaCalcMed},
          {{90, 1, "AZUFRET", 12, kilos, 12, kilos}});
    // Belongs to the material above through its line, 1.
    given({TRABMLOT.trabNro, TRABMLOT.TmaLin, TRABMLOT.TmlLin, TRABMLOT.LoteNro, TRABMLOT.TmlCant,
           TRABMLOT.TmlMed, TRABMLOT.TmlRef},
          {{90, 1, 1, lot, 12, kilos, "ALM1"}});
    commit();
    const std::vector<const Table*> tables{&TRABAJOS, &TLINEAS,  &TRABLIOB, &TRABOBJC, &TFAENAS, &TRABCUAD,
                                           &TRABOPEH, &TRABHORA, &TRABMAQH, &TRABMATE, &TRABMLOT};
    // Reads whole tables, all columns and not just part 90, so a row added, lost or altered
    // elsewhere in them would show too.
    const auto everyRow = [&] {
        std::vector<Rows> rows;
        for (const Table* table : tables)
            rows.push_back(committed(table->columns()));
        return rows;
    };
    const std::vector<Rows> before = everyRow();

    PartEdit edit(*pcargavelbruncamp({90}));
    EXPECT_EQ(edit.recalculate().error, 0);
    // The plots' doses would make 6 × 3,4 + 4 × 1,525 = 26,5, so 12 is the stored figure and not
    // one derived from them.
    EXPECT_EQ(material(edit), 12) << "what it was stored with, not that and its calculation again";
    FieldPart part = edit.part();
    // Starts at -1, so that the 0 expected below has to come from the save.
    int error = -1;
    pauxvelbruncampo(part, SaveAction::Draft, error);
    ASSERT_EQ(error, 0) << xgetError()->context;
    const std::vector<Rows> after = everyRow();
    // Both lists follow the order of tables, so one index picks the rows before, the rows after
    // and the name to report.
    for (size_t table = 0; table < tables.size(); ++table)
        EXPECT_EQ(after.at(table), before.at(table)) << tables.at(table)->name();
}

} // namespace talmira
