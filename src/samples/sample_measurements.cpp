#include "runtime/errors/errors.h"
#include "samples/entry_list.h"
#include "samples/sample_panel.h"

namespace talmira {

void tmuesmed(qint64 sample)
{
    const Row header = describedSample(sample);
    refuseIf(header[MUESTRAS.muesStat] == SampleState::cancelled, "No se puede medir una muestra anulada.");

    const Variable<DateTime> analysed(dateTime(), "Analizado");
    std::map<int, Measurements> asRead;
    const auto recordChanges = [&](const std::vector<Row>& lines, DateTime moment) {
        int error = 0;
        for (const Row& line : lines) {
            const int number = line[MUESLI.muesNroLin];
            if (error == 0 && measurementsOf(line) != asRead.at(number))
                pfixmuestra(sample, number, measurementsOf(line), moment, error);
        }
        return error;
    };

    EntryList list(
        {.name = "TMuesMed",
         .title = "Mediciones de la muestra " + sampleTitle(header),
         .band = Band::Company,
         .picture = "analisis"},
        linesOfSample(sample), [&] {
            if (commitOrRollBack([&] { return recordChanges(list.listing().rows(), list[analysed]); }) == 0)
                return;
            perror(list.info().name, "Mediciones de una muestra");
            refuse();
        });
    const DateTime earlier = header[MUESTRAS.muesFHAna];
    list.field("Analizado", analysed)
        .byDefault(earlier.isEmpty() ? now() : earlier)
        .tip("Fecha y hora del análisis");
    list.keepRowsOnChanging({analysed});

    list.column("Análisis", OPERA.OperDesc);
    list.column("Unidad", MEDIDA.MediSimb);
    for (Field* measurement : addMeasurementColumns(list))
        measurement->readOnly(false);
    list.onRow([&](Row& line) { asRead[line[MUESLI.muesNroLin]] = measurementsOf(line); });
    list.run();
}

} // namespace talmira
