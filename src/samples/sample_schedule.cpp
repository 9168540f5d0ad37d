/*
 * Lets the user tick analyses and creates one sample per subject with them. The four entry points
 * differ in two ways: whether they start from one subject or from a list of objects, and whether
 * the measuring screen opens afterwards. All of them pass through requestSamples, whose confirm
 * step calls createSamples.
 */
#include "cellar/programs.h"
#include "runtime/errors/errors.h"
#include "samples/entry_list.h"
#include "samples/sample_records.h"

namespace talmira {

namespace {

using Subjects = std::vector<SampleSubject>;

Subjects eachOf(const std::vector<qint64>& objects)
{
    Subjects subjects;
    for (const qint64 object : objects)
        subjects.push_back({.object = object});
    return subjects;
}

// Needs at least one subject, as it reads the front one; requestSamples returns early on an empty
// list. Three subjects read "3 objetos". A single one goes by its lot if that is above 0,
// otherwise by its place, with a range such as " 3 - 7" when `last` is above 0.
QString nameOf(const Subjects& subjects)
{
    if (subjects.size() > 1)
        return QString("%1 objetos").arg(subjects.size());
    const SampleSubject& subject = subjects.front();
    if (subject.lot > 0)
        return QString("lote %1").arg(subject.lot);
    const QString range = subject.last > 0 ? QString(" %1 - %2").arg(subject.first).arg(subject.last) : "";
    return placeName(subject.object) + range;
}

std::vector<qint64> createSamples(const Subjects& subjects, const SampleRequest& request)
{
    // Refused before the transaction starts, so a request without analyses creates nothing.
    refuseIf(request.analyses.empty(), "Debe marcar al menos un análisis.");
    std::vector<qint64> samples;
    // One transaction covers all subjects, and the numbers are returned after it has ended, so
    // callers can open the samples at once.
    commitOrRollBack([&] {
        for (const SampleSubject& subject : subjects)
            samples.push_back(createSample(subject, request));
        return 0;
    });
    return samples;
}

/// The samples that the user has requested; none when they leave.
std::vector<qint64> requestSamples(const QString& title, const Subjects& subjects)
{
    // Filled by the confirm step below; it stays empty if the user leaves without confirming.
    std::vector<qint64> samples;
    if (subjects.empty())
        return samples;

    const Variable<QString> wanted(chars(1), "Pedir");
    // The confirm step refers to `list` itself, which works because it runs during list.run(),
    // when the list is fully built.
    EntryList list(
        {.name = "WAgenda",
         .title = title + ": " + nameOf(subjects),
         .band = Band::Company,
         .picture = "muestra"},
        from(OPERA).leftJoin(MEDIDA, MEDIDA.Cod_medida == OPERA.OperMedCod).where(OPERA.OperTipo == "A"),
        [&] {
            SampleRequest request{.urgency = list[MUESTRAS.muesUrg], .laboratory = list[MUESTRAS.LaboNro]};
            for (const Row& analysis : list.listing().rows()) {
                if (analysis[wanted] == "S")
                    request.analyses.push_back(analysis[OPERA.OperCod]);
            }
            samples = createSamples(subjects, request);
        });
    // Starts at the lowest laboratory number on record; F4 offers the others through wsellab.
    list.field("Laboratorio", MUESTRAS.LaboNro)
        .byDefault(from(LABORATO).value(minimumOf(LABORATO.LaboNro)))
        .lookUpUnlessEmpty(LABORATO, "No existe ese laboratorio. Elija uno con F4.")
        .prompt(wsellab);
    list.echo(LABORATO.LaboNom);
    list.field("Urgente", MUESTRAS.muesUrg).checkBox(normalSample, urgentSample).beside();
    // Changing the laboratory or the urgency must not read the rows again: onRow would set them
    // back to "N" and the ticks would be lost.
    list.keepRowsOnChanging({MUESTRAS.LaboNro, MUESTRAS.muesUrg});

    list.column("Pedir", wanted).checkBox().readOnly(false);
    list.column("Código", OPERA.OperCod);
    list.column("Análisis", OPERA.OperDesc);
    list.column("Unidad", MEDIDA.MediSimb);
    // The box is not a stored column, so each row read starts unticked.
    list.onRow([&](Row& analysis) { analysis.set(wanted, "N"); });
    list.run();
    return samples;
}

void requestAndMeasure(const Subjects& subjects)
{
    // Opens the measuring screen for one sample after another, in the order of the subjects; if
    // the user left the request, none opens.
    std::ranges::for_each(requestSamples("Ingresar análisis", subjects), tmuesmed);
}

} // namespace

void wagenda(const SampleSubject& subject)
{
    // The new numbers are dropped here: the samples stay requested, to be measured later.
    requestSamples("Agendar análisis", {subject});
}

void wagendamultiple(const std::vector<qint64>& objects)
{
    // An empty list of objects returns without opening a screen.
    requestSamples("Agendar análisis", eachOf(objects));
}

void pingresaranalisi(const SampleSubject& subject)
{
    requestAndMeasure({subject});
}

void pingresaranamult(const std::vector<qint64>& objects)
{
    requestAndMeasure(eachOf(objects));
}

} // namespace talmira
