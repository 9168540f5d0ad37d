/*
 * Read-only screens over samples: one sample with its lines, the samples of a lot or an object,
 * the analysis history of a lot, and the expected values of an analysis. They are put together
 * from the shared queries and a few helpers, and the lists of samples lead to wvermuestra through
 * the action that addViewAction sets up. wsellab is the exception, as it hands the chosen
 * laboratory back to its caller.
 */
#include "cellar/programs.h"
#include "database/tables/specifications.h"
#include "forms/catalogue.h"
#include "samples/sample_panel.h"

namespace talmira {

namespace {

void addResultColumns(List& list)
{
    list.column("Análisis", OPERA.OperDesc).width(22);
    // Zeros are blanked here, so a line not yet measured does not look like a result of 0; a
    // measured 0 is blank too.
    for (Field* measurement : addMeasurementColumns(list))
        measurement->mask(measurement->traits().mask.blankWhenZero());
    list.column("Unidad", MEDIDA.MediSimb);
}

// The list must read MUESTRAS.muesNro, and must outlive its run because the confirm action keeps a
// reference to it. Callers meet this with a local list that they run before returning.
void addViewAction(List& list)
{
    list.withoutRow("Debe seleccionar una muestra");
    list.rowAction(
            "visualizar", [](const Row& row) { wvermuestra(row[MUESTRAS.muesNro]); }, Reload::No)
        .button("Ver.bmp", "Ver muestra seleccionada");
    // Confirming a row does the same as the view button.
    list.action(Actions::confirm).does([&list] { list.dispatch("visualizar"); });
    list.carry({MUESTRAS.muesNro});
}

// Newest requests first, with the higher number leading when the dates are equal. Unlike
// SamplePanel, this adds no condition on the class: `which` alone selects the samples.
void showSamples(const QString& program, const QString& whose, const Condition& which)
{
    List list({.name = program, .title = "Muestras " + whose, .picture = "muestra"},
              describedSamples().where(which).orderBy(
                  {descending(MUESTRAS.muesFHOrd), descending(MUESTRAS.muesNro)}));
    list.column("Número", MUESTRAS.muesAbrv);
    list.column("Solicitada", MUESTRAS.muesFHOrd);
    list.column("Estado", MUESTRAS.muesStat).choices(sampleStates());
    list.column("Producto", PRODUCTO.ElabNom).width(22);
    addLocationColumn(list);
    addViewAction(list);
    list.run();
}

/// A value of a record, shown above the list of its lines.
Field& show(List& list, const QString& label, const Row& record, const Term& term)
{
    // The value comes from the record already read, not from the list's own query, which reads the
    // lines.
    return list.field(label, term).readOnly().byDefault(record.value(term));
}

} // namespace

// The choice comes back through `laboratory`, which lets the laboratory field of a request use
// this as its prompt.
void wsellab(int& laboratory)
{
    pickFromCatalogue({.name = "WSelLab", .title = "Seleccionar Laboratorio"}, LABORATO.LaboNro,
                      LABORATO.LaboNom, laboratory);
}

void wvermuestra(qint64 sample)
{
    // Read first, so a sample that no longer exists is refused before a screen is built.
    const Row header = describedSample(sample);
    List list({.name = "WVerMuestra",
               .title = "Muestra " + sampleTitle(header),
               .band = Band::Company,
               .picture = "muestra"},
              linesOfSample(sample));
    show(list, "Estado", header, MUESTRAS.muesStat).choices(sampleStates());
    show(list, "Urgente", header, MUESTRAS.muesUrg)
        .checkBox(normalSample, urgentSample)
        .byDefault(header[MUESTRAS.muesUrg]);
    show(list, "Etapa", header, MUESTRAS.muesEtap);
    show(list, "Laboratorio", header, MUESTRAS.LaboNro).lookUp(LABORATO);
    list.echo(LABORATO.LaboNom).width(22);
    list.nextColumn();
    // Gives one date per state, labelled with the state's name. Cancelled is left out because
    // momentOfState would repeat the date of the request for it.
    for (const auto& [state, name] : sampleStates()) {
        if (state.toText() != SampleState::cancelled)
            show(list, name, header, momentOfState(state.toText()));
    }
    addResultColumns(list);
    list.column("Estado", MUESLI.muesStatLi)
        .choices({{SampleLineState::open, "Pendiente"}, {SampleLineState::closed, "Medido"}});
    list.run();
}

void wmueslote(qint64 lot)
{
    showSamples("WMuesLote", QString("del lote %1").arg(lot), MUESTRAS.muesLote == lot);
}

// Selects by ObjCod just as wmuesconjunto does; the two differ in the program name they give the
// screen.
void wmuesdeposito(qint64 container)
{
    showSamples("WMuesDeposito", "de " + placeName(container), MUESTRAS.ObjCod == container);
}

void wmuesconjunto(qint64 set)
{
    showSamples("WMuesConjunto", "de " + placeName(set), MUESTRAS.ObjCod == set);
}

// Shows closed lines of published samples, so partial or unpublished results stay out. The latest
// analysis comes first, and sorting by sample and then by line keeps the lines of one sample
// together when times are equal.
void wverhistoriaanal(qint64 lot)
{
    List list({.name = "WVerHistoriaAnal",
               .title = QString("Historia de análisis del lote %1").arg(lot),
               .picture = "analisis"},
              withAnalyses(from(MUESLI).join(MUESTRAS, MUESTRAS.muesNro == MUESLI.muesNro))
                  .where(MUESTRAS.muesLote == lot && MUESTRAS.muesStat == SampleState::published
                         && MUESLI.muesStatLi == SampleLineState::closed)
                  .orderBy({descending(MUESTRAS.muesFHAna), descending(MUESLI.muesNro), MUESLI.muesNroLin}));
    list.column("Analizada", MUESTRAS.muesFHAna);
    list.column("Muestra", MUESTRAS.muesAbrv);
    addResultColumns(list);
    addViewAction(list);
    list.run();
}

void wveranra(int specification, const QString& stage, const QString& analysis)
{
    const Key key = {specification, stage, analysis};
    const auto expected = find(ESPOPER, key);
    // Without a row in ESPOPER there are no limits to show, so the user is told and no screen
    // opens. The check must also precede the uses of *expected below.
    if (!expected)
        return inform(
            QString("El curriculum del producto no incluye el análisis %1 en esta etapa.").arg(analysis));

    List list({.name = "WVerAnRa",
               .title = QString("Análisis %1 en la etapa %2").arg(analysis, stage),
               .band = Band::Company,
               .picture = "curricul"},
              from(ESPRANG).where(hasKey(ESPRANG, key)));
    // These three come from the single ESPOPER row and stand above the list, whose rows are the
    // ESPRANG ranges stored under the same specification, stage and analysis.
    show(list, "Valor", *expected, ESPOPER.OperValor);
    show(list, "Mínimo", *expected, ESPOPER.specPiso).beside();
    show(list, "Máximo", *expected, ESPOPER.specTecho).beside();
    list.column("Rango", ESPRANG.RangNro);
    list.column("Desde", ESPRANG.RangDesde);
    list.column("Hasta", ESPRANG.RangHasta);
    list.run();
}

} // namespace talmira
