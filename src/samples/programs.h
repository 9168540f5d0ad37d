#pragma once

// Winery samples and the laboratory. A procedure's `error` is 0, or the code of the current error that it has
// recorded.

#include "forms/program.h"
#include "values/dates.h"
#include "values/decimal.h"

#include <array>
#include <vector>

namespace talmira {

Programs samplePrograms();

/// "Trabajar con Muestras": the samples of one state, and what can be done to them; modeless.
void wmuestras();
/// "Ingreso Rápido de Mediciones": one analysis in many samples.
void wmuesrap();
/// "Laboratorios".
void tlaboratorios();
/// Picks a laboratory. Leaving it leaves the number as it was.
void wsellab(int& laboratory);

// Requesting samples.

/// What is sampled: a lot, or else a container, a place or a permanent set.
struct SampleSubject {
    qint64 lot = 0;
    qint64 object = 0;
    int first = 0; ///< With `last`, a range of the positions of a level.
    int last = 0;
    QString product = {}; ///< Blank for that of the wine which is there.
    QString stage = {};   ///< Blank for the product's initial stage.
};

struct SampleRequest {
    std::vector<QString> analyses;
    int urgency = 9; ///< 0 urgent.
    int laboratory = 1;
};
/// Stores a requested sample with an open line for each analysis, and returns its number. No commit.
qint64 createSample(const SampleSubject& subject, const SampleRequest& request);
/// The next sample number. No commit.
void psummnum(qint64& number);

/// Asks for the analyses, and commits a requested sample.
void wagenda(const SampleSubject& subject);
/// One choice of analyses, and a sample for each object.
void wagendamultiple(const std::vector<qint64>& objects);
// The same two, going on to the measurements of each sample.
void pingresaranalisi(const SampleSubject& subject);
void pingresaranamult(const std::vector<qint64>& objects);

// A sample's life. Unless it says otherwise, each procedure commits, or leaves nothing of its work.

/// Takes a sample forward to programmed ('P') or taken ('S').
void pmuesstat(qint64 sample, QChar state, DateTime moment, int& error);
/// Asks for a sample's measurements.
void tmuesmed(qint64 sample);
using Measurements = std::array<Decimal, 3>;
/// Records and closes a line. The sample becomes analysed with its last open line. No commit.
void pfixmuestra(qint64 sample, int line, const Measurements& values, DateTime moment, int& error);
/// Publishes a sample at the user's word ('U'), or only if no line is open any more ('A'). `order` is the
/// work order that this has created, or 0.
void ppublica(qint64 sample, QChar how, int& order, int& error);
void panularmuestra(qint64 sample, int& error);
/// Deletes a sample with its lines and terraces; refuses a winery sample that is past requested. No commit.
void pborramuestra(qint64 sample);

// The laboratory's settings.

/// "Parámetros de Laboratorio", beside the other windows; they apply from the next login.
void tpreflab();
/// "Etiquetas de Muestras": the layout of a sheet of sample labels.
void tprefetiq();

// Maturation sampling: samples of grapes taken from terraces of the vineyard, class 'M'.

/// A terrace that a maturation sample took grapes from.
struct SampledTerrace {
    int grower = 0;
    int plot = 0;
    int line = 0;
    friend bool operator==(const SampledTerrace&, const SampledTerrace&) = default;
};
using TerraceSet = std::vector<SampledTerrace>;

/// "Maduración": the published maturation samples of three months, one row for each terrace sampled.
void wmadura();
/// "Muestra de maduración": one sample, stored or new (`sample` 0); a new one is recorded for `terraces`. It
/// closes after its first completed write.
void tmadura(qint64 sample, TerraceSet& terraces, int& count);
/// "Muestras de maduración por día": the period and filters of `rmumxdia`, and where it goes.
void wmumxdia();
/// The class M samples of a period, day by day, for each terrace; `onePerPlot` 'S' exports a line per plot.
void rmumxdia(QDate& from, QDate& to, int& grower, int& plot, int& variety, const QString& file,
              const QString& format, const QString& output, const QString& onePerPlot);
/// Removes a grape sample of the older model with its terraces, and commits.
void pborrama(int sample);
/// Asks for the terraces of a plot and opens a new maturation sample of them.
void pcrearmaduraui();
/// The terraces of a maturation sample, in place of those held.
void pgetmuesbanc(qint64 sample, TerraceSet& terraces, int& count);
/// Records the terraces of a new maturation sample. No commit.
void pguardabancales(qint64 sample, TerraceSet& terraces, int& count);
/// The samples of one plot, to read.
void wmadparc(int grower, int plot);
/// The other analyses of a sample.
void tmuesotros(qint64& sample);

// Labels.

void pimpmuestra(qint64 sample);
/// Sheets of labels in the order given, to "SCR", "PRN" or "FIL".
void rimpnmuestras(const std::vector<qint64>& samples, const QString& output);

// Read-only views.

void wvermuestra(qint64 sample);
void wmueslote(qint64 lot);
void wmuesdeposito(qint64 container);
/// The samples of a permanent set, a group or a level.
void wmuesconjunto(qint64 set);
/// A lot's published results.
void wverhistoriaanal(qint64 lot);
/// What a specification expects of an analysis in a stage.
void wveranra(int specification, const QString& stage, const QString& analysis);

} // namespace talmira
