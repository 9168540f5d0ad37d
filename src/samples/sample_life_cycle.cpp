/*
 * Changes the stored state of a sample and its lines: advancing, measuring, publishing, cancelling
 * and erasing. pmuesstat, pfixmuestra and ppublica go through withLiveSample, which turns a
 * missing or cancelled sample into an error code before their own work runs. pmuesstat, ppublica
 * and panularmuestra end their own transaction, while pfixmuestra and pborramuestra leave the
 * commit to the caller. A screen calls measuredElsewhere before pfixmuestra in one transaction, so
 * that the rows compared stay locked until they are written.
 */
#include "forms/rules/level.h"
#include "runtime/errors/errors.h"
#include "runtime/sql/rows_as_seen.h"
#include "samples/sample_records.h"

namespace talmira {

namespace {

QString contextOf(const Row& sample)
{
    // Messages name the sample by muesAbrv, the number that the lists show, and not by the key
    // muesNro.
    return QString("Muestra %1").arg(sample[MUESTRAS.muesAbrv]);
}

/// Runs `work` on the locked row of a sample that exists and is not cancelled.
int withLiveSample(qint64 number, const DaxProgram& program, const std::function<int(const Row&)>& work)
{
    const auto sample = findForUpdate(MUESTRAS, {number});
    if (!sample)
        return recordError(ErrorCode::SampleNotFound, program);
    if ((*sample)[MUESTRAS.muesStat] == SampleState::cancelled)
        return recordError(ErrorCode::SampleCancelled, program, contextOf(*sample));
    return work(*sample);
}

// Compares places in sampleStates(), not letters: from "S" to "A" is 2 < 3 and so forward, though
// "A" sorts first as text. Equal states give false, so a sample cannot advance to the state it
// already has.
bool isBefore(const Row& sample, const QString& state)
{
    const auto place = [](const Value& letter) {
        return std::ranges::find(sampleStates(), letter, &Choice::value);
    };
    return place(sample[MUESTRAS.muesStat]) < place(state);
}

void setState(qint64 sample, const QString& state, DateTime moment)
{
    // The state and its own date change in one update: "P" fills muesFHPen, "U" fills muesFHPub.
    // Not for cancelling, whose column is muesFHOrd: the date of the request would be overwritten.
    update(MUESTRAS, {{MUESTRAS.muesStat, state}, {momentOfState(state), moment}},
           MUESTRAS.muesNro == sample);
}

bool hasOpenLines(qint64 sample)
{
    return from(MUESLI)
        .where(MUESLI.muesNro == sample && MUESLI.muesStatLi == SampleLineState::open)
        .exists();
}

} // namespace

void pmuesstat(qint64 sample, QChar state, DateTime moment, int& error)
{
    const DaxProgram self("PMuesStat", "Cambia el estado de una muestra");
    const auto advance = [&](const Row& stored) {
        // Steps may be skipped, as from requested straight to taken, but a sample does not go
        // back: "S" on an analysed one is refused.
        if (!isBefore(stored, state))
            return recordError(ErrorCode::SampleFurtherOn, self, contextOf(stored));
        setState(sample, state, moment);
        return 0;
    };
    error = commitOrRollBack([&] { return withLiveSample(sample, self, advance); });
}

std::optional<QString> measuredElsewhere(qint64 sample, int line, const Measurements& asRead,
                                         const std::optional<DateTime>& analysedAsRead)
{
    // The sample is locked before its line, the order in which pfixmuestra takes them too. Without
    // a time to compare, just the line is checked.
    if (analysedAsRead) {
        if (auto conflict =
                changedSinceShown(MUESTRAS, {sample}, Row().setValue(MUESTRAS.muesFHAna, *analysedAsRead)))
            return conflict;
    }
    Row shown;
    shown.setValue(MUESLI.muesMed1, asRead[0])
        .setValue(MUESLI.muesMed2, asRead[1])
        .setValue(MUESLI.muesMed3, asRead[2]);
    return changedSinceShown(MUESLI, {sample, line}, shown);
}

void pfixmuestra(qint64 sample, int line, const Measurements& values, DateTime moment, int& error)
{
    const DaxProgram self("PFixMuestra", "Registra las mediciones de una muestra");
    error = withLiveSample(sample, self, [&](const Row& stored) {
        const qint64 found = update(MUESLI,
                                    {{MUESLI.muesMed1, values[0]},
                                     {MUESLI.muesMed2, values[1]},
                                     {MUESLI.muesMed3, values[2]},
                                     {MUESLI.muesStatLi, SampleLineState::closed}},
                                    hasKey(MUESLI, {sample, line}));
        // The key matched no line, so the sample's row is left alone and the caller gets an error
        // to roll back on.
        if (found == 0)
            return recordError(ErrorCode::SampleLineNotFound, self, contextOf(stored));

        // Asked after the update above, so the line just closed no longer counts as open. With two
        // open lines, the first call leaves the state as it was and the second makes it analysed.
        // A sample already published keeps its state when measured again.
        const bool completes = isBefore(stored, SampleState::analysed) && !hasOpenLines(sample);
        update(MUESTRAS,
               {{MUESTRAS.muesStat, completes ? SampleState::analysed : stored[MUESTRAS.muesStat]},
                {MUESTRAS.muesFHAna, moment.isEmpty() ? now() : moment}},
               MUESTRAS.muesNro == sample);
        return 0;
    });
}

void ppublica(qint64 sample, QChar how, int& order, int& error)
{
    order = 0;
    const auto publish = [&](const Row&) {
        // With 'A', a sample that still has open lines is left as it is and the call succeeds. Any
        // other letter publishes regardless of open lines, and publishing again renews muesFHPub.
        if (how != u'A' || !hasOpenLines(sample))
            setState(sample, SampleState::published, now());
        return 0;
    };
    error = commitOrRollBack([&] {
        return withLiveSample(sample, {"PPublica", "Publica una muestra"}, publish);
    });
}

void panularmuestra(qint64 sample, int& error)
{
    const DaxProgram self("PAnularMuestra", "Anula una muestra");
    error = commitOrRollBack([&] {
        // Annulled as the user saw it: a sample that another station analysed meanwhile is not annulled
        // unseen.
        const RowsAsSeen asSeen({{MUESTRAS, MUESTRAS.muesNro == sample}, {MUESLI, MUESLI.muesNro == sample}});
        // Filled by the locking step below and kept outside it, since the check for a missing
        // sample comes after the comparison.
        std::optional<Row> stored;
        if (const auto changed = asSeen.lockUnchanged([&] { stored = findForUpdate(MUESTRAS, {sample}); }))
            return recordError(ErrorCode::ChangedElsewhere, self, *changed);
        if (!stored)
            return recordError(ErrorCode::SampleNotFound, self);
        // Written directly and not through setState, so that muesFHOrd keeps the date of the
        // request.
        update(MUESTRAS, {{MUESTRAS.muesStat, SampleState::cancelled}}, MUESTRAS.muesNro == sample);
        return 0;
    });
}

// Has no error code: a refusal leaves through refuseIf, before anything is removed. The two checks
// apply to winery samples; those of another class are removed whatever their state.
void pborramuestra(qint64 sample)
{
    Savepoint savepoint;
    const auto stored = findForUpdate(MUESTRAS, {sample});
    if (stored && (*stored)[MUESTRAS.muesClas] == wineryClass) {
        const QString name = QString("La muestra %1").arg((*stored)[MUESTRAS.muesAbrv]);
        refuseIf((*stored)[MUESTRAS.muesStat] != SampleState::requested,
                 name + " ya no está solicitada: no se puede eliminar, sólo anular.");
        // A sample stays requested while it is only partly measured.
        refuseIf(
            from(MUESLI)
                .where(MUESLI.muesNro == sample && MUESLI.muesStatLi != SampleLineState::open)
                .exists(),
            name + " ya tiene mediciones: no se puede eliminar. Márquela como sacada para poder anularla.");
    }
    removeWhere(MUESLI, MUESLI.muesNro == sample);
    removeWhere(MUESMAD, MUESMAD.muesNro == sample && MUESMAD.AnaNro == 0);
    removeWhere(MUESTRAS, MUESTRAS.muesNro == sample);
    // Reached once all three removals have run. This keeps the work within the caller's
    // transaction, which the caller must still commit.
    savepoint.keep();
}

} // namespace talmira
