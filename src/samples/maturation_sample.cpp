#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/samples.h"
#include "forms/messages.h"
#include "forms/transaction.h"
#include "runtime/session/session.h"
#include "samples/maturation_measurements.h"
#include "samples/sample_records.h"

namespace talmira {

namespace {

/// The laboratory's values as the login left them; a change reaches the screen at the next login.
struct LaboratoryValues {
    Decimal acidityFactor = getLocals("factorsoda").to<Decimal>();
    DegreeCoefficients degree = {.p1 = getLocals("labP1").to<Decimal>(),
                                 .p2 = getLocals("labP2").to<Decimal>(),
                                 .p3 = getLocals("labP3").to<Decimal>()};
};

/// What the screen holds of the sample's measurements.
MaturationMeasurements measurementsOn(const Transaction& form)
{
    return {.berries = form[MUESTRAS.PesoGranos],
            .weight = form[MUESTRAS.PesoMed],
            .temperature = form[MUESTRAS.muesTemp],
            .measuredDegree = form[MUESTRAS.GradRefrac],
            .totalAcidity = form[MUESTRAS.AcidTotMed],
            .acidityFactor = form[MUESTRAS.AnaAcidFac]};
}

/// What the screen works out of the measurements as they are typed: shown, never stored; wide enough for
/// whatever the measurements give.
struct WorkedOut {
    const Variable<Decimal> berryWeight{digits(4, 2)}, weight120{digits(7, 2)}, acidity{digits(3, 2)};
};

bool isNew(const Transaction& form)
{
    return form.mode() == Mode::Insert;
}

/// The sample that the screen was given: the terraces of a new one, and what it last read of a stored one.
/// One that another station removed meanwhile is shown blank with its own number and date, and may be stored
/// again only whole, as a new sample of the terraces that it was taken from.
struct SampleHeld {
    TerraceSet& terraces;
    int& count;
    bool wasStored = false;
    int number = 0;
    DateTime analysed;
    TerraceSet storedTerraces;

    /// The terraces that a new sample is written with.
    TerraceSet newTerraces() const
    {
        if (wasStored)
            return storedTerraces;
        return {terraces.begin(), terraces.begin() + std::clamp(count, 0, int(terraces.size()))};
    }
};

/// The rules that follow the sample's entries.
struct MaturationRules {
    Transaction& form;
    const LaboratoryValues& laboratory;
    const WorkedOut& shown;

    void computeWeights() const
    {
        const MaturationMeasurements measured = measurementsOn(form);
        form.set(shown.berryWeight, measured.berryWeight());
        form.set(shown.weight120, measured.weightOf120());
    }

    void computeAcidity() const { form.set(shown.acidity, measurementsOn(form).acidity()); }

    void computeDegree() const
    {
        const AdjustedDegree degree = measurementsOn(form).adjustedDegree(laboratory.degree);
        refuseIf(!degree.refusal.isEmpty(), degree.refusal);
        form.set(MUESTRAS.GradBe, degree.value);
    }

    // Every state of a maturation sample is reached at its analysis; only a new one takes its campaign and,
    // as a preview, the short number that its confirmation will draw.
    void followAnalysisTime() const
    {
        // Kept to the minute, as it is typed.
        const DateTime typed = form[MUESTRAS.muesFHAna];
        const QTime time = typed.time();
        const DateTime analysed =
            typed.isEmpty() ? typed : DateTime(typed.date(), QTime(time.hour(), time.minute()));
        form.set(MUESTRAS.muesFHAna, analysed);
        for (const auto* state :
             {&MUESTRAS.muesFHOrd, &MUESTRAS.muesFHPen, &MUESTRAS.muesFHSac, &MUESTRAS.muesFHPub})
            form.set(*state, analysed);
        if (!isNew(form))
            return;
        int campaign = 0;
        pgetcamp(analysed.date(), campaign);
        // The last days of year 9999 would belong to a campaign that no number can hold.
        refuseIf(!MUESTRAS.muesCamp.mask().fits(campaign), "Fecha fuera del rango de las campañas");
        qint64 preview = 0;
        pgetcanu(Numerator::MaturationSample, campaign, preview);
        form.set(MUESTRAS.muesCamp, campaign);
        form.set(MUESTRAS.muesAbrv, int(preview));
    }
};

void declareFields(Transaction& form, const WorkedOut& shown, const MaturationRules& rules)
{
    form.key({}, MUESTRAS.muesNro).visibleWhen([] { return false; });
    form.field("Número", MUESTRAS.muesAbrv).readOnly();
    form.field("Fecha", MUESTRAS.muesFHAna)
        .mask(dateTime().twoDigitYear())
        .whenUnreadable([] { refuse("Invalid DateTime"); })
        .rule([&rules] { rules.followAnalysisTime(); });
    form.field("Granos pesados", MUESTRAS.PesoGranos);
    form.field("Peso medido", MUESTRAS.PesoMed).rule([&rules] { rules.computeWeights(); });
    form.field("Peso un grano", shown.berryWeight).readOnly();
    form.field("Peso 120 granos", shown.weight120).readOnly().beside();
    form.field("Temperatura", MUESTRAS.muesTemp);
    form.field("Grado Medido", MUESTRAS.GradRefrac).rule([&rules] { rules.computeDegree(); });
    form.field("Ajustado", MUESTRAS.GradBe).beside();
    form.field("Acidez", MUESTRAS.AcidTotMed).rule([&rules] { rules.computeAcidity(); });
    form.field("*", MUESTRAS.AnaAcidFac).readOnly().beside();
    form.field("=", shown.acidity).readOnly().beside();
    form.field("pH", MUESTRAS.pH);
    form.field("PT", MUESTRAS.PT).beside();
    form.field("ANT", MUESTRAS.ANT).beside();
    form.field("BT", MUESTRAS.BT).beside();
    form.field("Observaciones", MUESTRAS.muesObs).mask(chars(480));
}

void declareNewAndStored(Transaction& form, const LaboratoryValues& laboratory, const MaturationRules& rules,
                         SampleHeld& held)
{
    form.onNew([&form, &laboratory, &held] {
        form.set(MUESTRAS.muesClas, maturationClass);
        form.set(MUESTRAS.muesStat, SampleState::published);
        form.set(MUESTRAS.muesUrg, normalSample);
        form.set(MUESTRAS.muesFHAna, held.wasStored ? held.analysed : now());
        form.set(MUESTRAS.AnaAcidFac, laboratory.acidityFactor);
        form.set(MUESTRAS.UsuaCod, currentUser());
        if (held.wasStored)
            form.set(MUESTRAS.muesAbrv, held.number);
    });
    // A stored sample is shown with today's coefficients, so that confirming it stores what it shows.
    form.onLoad([&form, &laboratory, &rules, &held] {
        held.wasStored = true;
        held.number = form[MUESTRAS.muesAbrv];
        held.analysed = form[MUESTRAS.muesFHAna];
        int count = 0;
        pgetmuesbanc(form[MUESTRAS.muesNro], held.storedTerraces, count);
        rules.followAnalysisTime();
        if (form[MUESTRAS.AnaAcidFac].isZero())
            form.set(MUESTRAS.AnaAcidFac, laboratory.acidityFactor);
        rules.computeAcidity();
        rules.computeWeights();
        rules.computeDegree();
    });
}

void declareNumbering(Transaction& form, SampleHeld& held)
{
    // A new sample is numbered as it is confirmed; one shown under the number of a sample that another
    // station removed meanwhile keeps that number, which the user saw and which is free since. One that has
    // no terraces to be written with, which no list would show, is not stored.
    form.beforeWrite([&form, &held] {
        if (!isNew(form))
            return;
        refuseIf(held.newTerraces().empty(),
                 held.wasStored
                     ? "No se guardó la muestra de maduración: fue eliminada en otro puesto sin "
                       "bancales de los que se haya tomado."
                     : "No se guardó la muestra de maduración: no tiene bancales de los que se haya "
                       "tomado.");
        form.set(MUESTRAS.muesNro, qint64(0));
    });
    // The numbers, the terraces and the row are one unit: a refused insert leaves none of them behind.
    form.numberedBy([] {
        qint64 number = 0;
        psummnum(number);
        return Value(number);
    });
    form.beforeWrite([&form, &held] {
        if (!isNew(form))
            return;
        if (held.wasStored) {
            form.set(MUESTRAS.muesAbrv, held.number);
        } else {
            const auto draw = [&form] {
                qint64 shortNumber = 0;
                psumcanu(Numerator::MaturationSample, form[MUESTRAS.muesCamp], shortNumber);
                return Value(shortNumber);
            };
            const Row* first = form.rewritten();
            const Value shortNumber = first ? numberAgain(draw, first->value(MUESTRAS.muesAbrv)) : draw();
            form.set(MUESTRAS.muesAbrv, int(shortNumber.toInteger()));
        }
        qint64 number = form[MUESTRAS.muesNro];
        refuseIf(number == 0, "Falló el numerador de muestras de maduración.");
        if (!held.wasStored)
            return pguardabancales(number, held.terraces, held.count);
        TerraceSet again = held.storedTerraces;
        int count = int(again.size());
        pguardabancales(number, again, count);
    });
}

void declareDeletion(Transaction& form)
{
    form.refuseDeleteIfUsedBy(MUESMAD.muesNro, "Bancales de muestra de madurac");
    form.refuseDeleteIfUsedBy(MUESLI.muesNro, "Línea de la muestra");
    form.action(Actions::erase).tip("Elimina Información");
}

/// The other analyses of a sample; those of a new one are asked once it is confirmed.
void offerOtherAnalyses(Transaction& form, bool& pending)
{
    form.action("otros análisis",
                [&form, &pending] {
                    if (isNew(form)) {
                        xwait("Luego de confirmar la muestra de maduración se presentará el diálogo para "
                              "ingresar el resto "
                              "de los análisis.");
                        pending = true;
                    } else {
                        qint64 number = form[MUESTRAS.muesNro];
                        tmuesotros(number);
                    }
                })
        .captionedButton("Otros análisis", "Otros análisis");
    form.afterCommit([&form, &pending](Mode mode) {
        if (!pending || mode != Mode::Insert)
            return;
        xwait();
        pending = false;
        qint64 number = form[MUESTRAS.muesNro];
        tmuesotros(number);
    });
}

// The screen holds one sample: the moves only start it over, as it is stored, or afresh when it is new.
void startOverOnEveryMove(Transaction& form)
{
    for (const QString& move : {Actions::first, Actions::previous, Actions::next, Actions::last}) {
        form.action(move).does([&form] {
            form.rewind();
            if (form.mayDiscard())
                form.showRecord(form.key());
            form.rewind();
        });
    }
}

} // namespace

void tmadura(qint64 sample, TerraceSet& terraces, int& count)
{
    const LaboratoryValues laboratory;
    const WorkedOut shown;
    bool otherAnalysesPending = false;

    Transaction form({.name = "TMadura", .title = "Muestra de maduración", .helpTopic = 192}, MUESTRAS);
    // After another station's lock the entries stay for the next confirm; its change or removal shows the
    // sample as stored at once.
    form.onConflict(AfterConflict::keepTypedShowChanges());
    const MaturationRules rules{form, laboratory, shown};
    SampleHeld held{.terraces = terraces, .count = count};

    declareFields(form, shown, rules);
    declareNewAndStored(form, laboratory, rules, held);
    declareNumbering(form, held);
    declareDeletion(form);
    offerOtherAnalyses(form, otherAnalysesPending);
    startOverOnEveryMove(form);
    form.forOneRecord();
    // A number that is no longer stored opens a new sample, numbered as any other at its confirmation.
    form.run(find(MUESTRAS, {sample}) ? sample : qint64(0));
    xwait();
}

} // namespace talmira
