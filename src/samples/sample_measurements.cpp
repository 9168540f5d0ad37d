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
    DateTime analysedAsRead = header[MUESTRAS.muesFHAna];
    // Each changed line is written over what the screen read of it and of the sample's analysis time; after
    // another station's work since, nothing is written and the screen shows the lines as stored, with the
    // message, and the next confirm writes what is shown.
    std::optional<QString> conflict;
    const auto recordChanges = [&](const std::vector<Row>& lines, DateTime moment) {
        int error = 0;
        // The sample's time is compared once: locked then, it changes only by this confirm's own writes.
        std::optional<DateTime> timeAsRead = analysedAsRead;
        for (const Row& line : lines) {
            const int number = line[MUESLI.muesNroLin];
            if (error != 0 || measurementsOf(line) == asRead.at(number))
                continue;
            if ((conflict =
                     measuredElsewhere(sample, number, asRead.at(number), std::exchange(timeAsRead, {}))))
                return -1;
            pfixmuestra(sample, number, measurementsOf(line), moment, error);
        }
        return error;
    };

    EntryList list({.name = "TMuesMed",
                    .title = "Mediciones de la muestra " + sampleTitle(header),
                    .band = Band::Company,
                    .picture = "analisis"},
                   linesOfSample(sample), [&] {
                       conflict.reset();
                       const int error = commitOrRollBack(
                           [&] { return recordChanges(list.listing().rows(), list[analysed]); });
                       if (conflict) {
                           analysedAsRead = describedSample(sample)[MUESTRAS.muesFHAna];
                           list.set(analysed, analysedAsRead.isEmpty() ? now() : analysedAsRead);
                           list.reload(Reload::KeepingPosition);
                           refuse(*conflict);
                       }
                       if (error == 0)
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
