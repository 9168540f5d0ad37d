/*
 * Gives the laboratory a specification for aged reds, cellar samples at different points of their
 * course, and a campaign of maturation samples. Cellar samples are made by createSample and led
 * through their steps by the first add, while the second add writes the rows of a maturation
 * sample directly. Dates count back from today, so the samples stay recent whenever the data is
 * made. Products and containers have to be stored beforehand, since they are looked up or updated
 * here.
 */
#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "database/tables/specifications.h"
#include "runtime/session/session.h"
#include "sample_winery/parts.h"
#include "samples/programs.h"

namespace talmira {

namespace {

constexpr int agedReds = 901;

void addSpecification()
{
    storeSample({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"CRIANZA", "Crianza", "P"}});
    storeSample({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap},
                {{agedReds, "Tintos de crianza", "P", "CRIANZA"}});
    storeSample({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapMeses}, {{agedReds, "CRIANZA", 12}});
    // Free sulphur aims at 30, with 25 and 40 as its bounds; the 32 and 27 found in TK01 both lie
    // within them.
    storeSample({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper, ESPOPER.OperValor, ESPOPER.specPiso,
                 ESPOPER.specTecho},
                {{agedReds, "CRIANZA", "SO2LIB", 30, 25, 40}});
    // The two ranges meet at 15 and end at 25, where the bounds above begin, so a result of 27
    // falls in neither.
    storeSample({ESPRANG.SpecNro, ESPRANG.EtapCod, ESPRANG.SpecOper, ESPRANG.RangNro, ESPRANG.RangDesde,
                 ESPRANG.RangHasta},
                {{agedReds, "CRIANZA", "SO2LIB", 1, 0, 15}, {agedReds, "CRIANZA", "SO2LIB", 2, 15, 25}});
    // Ties the specification to two wines already stored; the rosé and the whites are left without
    // it.
    update(PRODUCTO, {{PRODUCTO.SpecNro, agedReds}}, isOneOf(PRODUCTO.ElabNro, {"TANNAT", "MERLOT"}));
}

// Finds any map object by its code, not just tanks: B203 below is a barrel.
SampleSubject tank(const QString& code)
{
    return {.object = from(OBJETOS).where(OBJETOS.ObjAlt == code).value(OBJETOS.ObjCod)};
}

// The defaults let a story end early: without steps or results the sample is just ordered, and
// without days it is ordered today.
struct SampleStory {
    SampleSubject subject;
    SampleRequest request;
    int daysAgo = 0;
    QString steps = {}; ///< P programmed, S taken, U published.
    // In the order of the request's analyses, since they are entered by line number: for the full
    // request 13.6 is ALCOH and 32 is SO2LIB.
    std::vector<Decimal> results = {};
};

void add(const SampleStory& story)
{
    const qint64 sample = createSample(story.subject, story.request);
    // A quarter past the hour on the day of the story. The hours used rise from 7 to 16, which
    // keeps order, programming, taking, results and publication in sequence.
    const auto at = [&](int hour) { return DateTime(today().addDays(-story.daysAgo), QTime(hour, 15)); };
    const Condition its = MUESTRAS.muesNro == sample;
    // Moves the time of the order back to the day of the story, ahead of the steps that follow.
    update(MUESTRAS, {{MUESTRAS.muesFHOrd, at(7)}}, its);

    int error = 0;
    if (story.steps.contains(u'P'))
        pmuesstat(sample, u'P', at(8), error);
    if (story.steps.contains(u'S'))
        pmuesstat(sample, u'S', at(9), error);
    // Lines count from 1, hence the increment before use.
    int line = 0;
    for (const Decimal result : story.results)
        pfixmuestra(sample, ++line, {result}, at(14), error);
    // Publication is written straight to the row, after the results, while the two earlier steps
    // go through pmuesstat.
    if (story.steps.contains(u'U'))
        update(MUESTRAS, {{MUESTRAS.muesStat, "U"}, {MUESTRAS.muesFHPub, at(16)}}, its);
}

/// A maturation sample of some terraces, analysed `daysAgo` at noon.
struct MaturationStory {
    std::vector<std::array<int, 3>> terraces; ///< Grower, plot and line.
    int daysAgo;
    // The weight goes with this count: 310.40 for 200 berries is 1.552 each, and 351.00 two weeks
    // later is 1.755.
    int berries;
    // Filled by position and all of one type, so two values swapped in a story would still
    // compile.
    Decimal weight, temperature, degree, acidity, pH;
};

// Keeps the measured degree beside the adjusted one: 19.2 is stored in GradRefrac and 20.7 in
// GradBe. The 1.5 added is also the LaboFact that addSampleSettings stores later, so a change to
// one calls for the other.
void add(const MaturationStory& story)
{
    const DateTime analysed(today().addDays(-story.daysAgo), QTime(12, 0));
    qint64 number = 0;
    psummnum(number);
    // The campaign comes from the date of analysis and has to be known before the short number is
    // drawn, as that numerator is asked for by campaign.
    int campaign = 0;
    pgetcamp(analysed.date(), campaign);
    qint64 shortNumber = 0;
    psumcanu(Numerator::MaturationSample, campaign, shortNumber);
    // Adjusted as the laboratory of the sample winery does: one degree and a half over the measured one.
    insert(MUESTRAS, {{MUESTRAS.muesNro, number},
                      {MUESTRAS.muesClas, "M"},
                      {MUESTRAS.UsuaCod, currentUser()},
                      {MUESTRAS.muesStat, "U"},
                      {MUESTRAS.muesUrg, 9},
                      {MUESTRAS.muesFHAna, analysed},
                      {MUESTRAS.muesFHOrd, analysed},
                      {MUESTRAS.muesFHPen, analysed},
                      {MUESTRAS.muesFHSac, analysed},
                      {MUESTRAS.muesFHPub, analysed},
                      {MUESTRAS.GradBe, story.degree + 1.5_d},
                      {MUESTRAS.AnaAcidFac, 1},
                      {MUESTRAS.muesAbrv, int(shortNumber)},
                      {MUESTRAS.muesCamp, campaign},
                      {MUESTRAS.muesTemp, story.temperature},
                      {MUESTRAS.AcidTotMed, story.acidity},
                      {MUESTRAS.pH, story.pH},
                      {MUESTRAS.PesoMed, story.weight},
                      {MUESTRAS.PesoGranos, story.berries},
                      {MUESTRAS.GradRefrac, story.degree}});
    // One row for each terrace, all under the same sample number: {1, 1, 1} and {1, 1, 2} share a
    // single analysis.
    for (const auto& [grower, plot, line] : story.terraces)
        insert(MUESMAD, {{MUESMAD.muesNro, number},
                         {MUESMAD.VitiNro, grower},
                         {MUESMAD.CuadNro, plot},
                         {MUESMAD.CuadLin, line}});
}

// The same terraces come back on later dates so that a curve can be followed: plot 1 of grower 1
// goes from 19.2 to 20.6 and 22.1 degrees at 21, 14 and 7 days ago.
void addMaturationCampaign()
{
    // The grapes ripen over three weeks: weight and degree rise as the acidity falls.
    for (const MaturationStory& story : std::vector<MaturationStory>{
             {{{1, 1, 1}, {1, 1, 2}}, 21, 200, 310.40_d, 22.5_d, 19.2_d, 7.9_d, 3.12_d},
             {{{1, 2, 1}}, 20, 200, 284.00_d, 23.0_d, 18.4_d, 8.6_d, 3.05_d},
             {{{2, 1, 1}}, 18, 120, 171.60_d, 21.0_d, 19.0_d, 7.2_d, 3.20_d},
             {{{1, 1, 1}, {1, 1, 2}}, 14, 200, 332.80_d, 24.0_d, 20.6_d, 6.8_d, 3.28_d},
             {{{1, 2, 1}}, 13, 200, 301.20_d, 25.5_d, 19.9_d, 7.4_d, 3.21_d},
             {{{1, 1, 1}, {1, 1, 2}}, 7, 200, 351.00_d, 23.5_d, 22.1_d, 5.9_d, 3.41_d},
             {{{2, 1, 1}}, 6, 120, 190.80_d, 22.0_d, 21.7_d, 5.6_d, 3.44_d}})
        add(story);
}

} // namespace

void addSampleLaboratory()
{
    storeSample(
        {LABORATO.LaboNro, LABORATO.LaboAbrv, LABORATO.LaboNom, LABORATO.LaboDir, LABORATO.LaboTel},
        {{2, "ENSUR", "Laboratorio Enológico del Sur", "Av. Artigas 1250, Las Piedras", "2364 1180"}});
    addSpecification();

    const SampleRequest full{{"ALCOH", "ACIVOL", "PH", "SO2LIB"}};
    const SampleRequest routine{{"ACIVOL", "SO2LIB"}};
    // The first leg of the first winery of company 1, reached by adding one step of each kind to
    // the company's number.
    const qint64 leg = mapcode::ofCompany(1) + mapcode::wineryStep + mapcode::legStep;
    // Level 1 without a single position; first and last give the span instead. It stops at 9
    // because the tenth barrel, B110, is empty.
    const SampleSubject barrels{.object = mapcode::ofLocation(leg, 1, 0), .first = 1, .last = 9};
    for (const SampleStory& story :
         std::vector<SampleStory>{{tank("TK01"), full, 45, "PSU", {13.6_d, 0.42_d, 3.62_d, 32}},
                                  {tank("TK01"), routine, 14, "PSU", {0.48_d, 27}},
                                  {tank("TK06"), full, 4, "PS", {12.8_d, 0.31_d, 3.28_d, 35}},
                                  {tank("TK03"), routine, 2, "PS"},
                                  {tank("TK08"), full, 2, "P"},
                                  {tank("TK01"), routine, 1},
                                  {barrels, routine, 1},
                                  {tank("LM02"), {.analyses = full.analyses, .laboratory = 2}, 1},
                                  {tank("TK04"), {.analyses = routine.analyses, .urgency = 0}},
                                  {tank("B203"), routine}})
        add(story);
    addMaturationCampaign();
}

} // namespace talmira
