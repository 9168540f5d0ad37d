#pragma once

// What the screens and procedures of winery samples share.

#include "database/tables/cellar.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "forms/rules/field.h"
#include "samples/programs.h"

namespace talmira {

struct SampleState {
    static inline const QString requested = "O";
    static inline const QString programmed = "P";
    static inline const QString taken = "S";
    static inline const QString analysed = "A";
    static inline const QString published = "U";
    static inline const QString cancelled = "N";
};

struct SampleLineState {
    static inline const QString open = "O";
    static inline const QString closed = "C";
};

inline const QString wineryClass = "B";
inline const QString maturationClass = "M";
inline constexpr int urgentSample = 0;
inline constexpr int normalSample = 9;

/// The states with their names, in the order in which a sample reaches them.
const std::vector<Choice>& sampleStates();
/// The column that tells when a sample reached a state. Cancelling has none, and goes by the request.
const Column<DateTime>& momentOfState(const QString& state);

/// Samples with their product and their map object, which may both be missing.
Query describedSamples();
/// Throws when there is no such sample.
Row describedSample(qint64 sample);
/// A sample's lines in order, each with its analysis and that one's unit.
Query linesOfSample(qint64 sample);
/// Adds the analysis and its unit to a query over MUESLI.
Query withAnalyses(Query lines);

/// Where a sample was taken: the name of its object, and the lot or the range of positions within it.
QString sampleLocation(const Row& sample, const QString& objectName);
/// "12 - Tannat - CEN TK01 - Lote 1", from a `describedSample`.
QString sampleTitle(const Row& sample);

/// Before a screen writes the measurements of a sample's line over what it showed: the line, and with
/// `analysedAsRead` the sample's analysis time, are locked and compared with what the screen read. Another
/// station's work since is told as the stored row's own message ("MUESLI fue modificada.", "MUESTRAS
/// reservado por otro"), and nothing is to be written; nothing comes back when the write may go on.
std::optional<QString> measuredElsewhere(qint64 sample, int line, const Measurements& asRead,
                                         const std::optional<DateTime>& analysedAsRead);

/// A product's name and specification; empty for a code that names none.
void pgetpdat(const QString& product, QString& name, int& specification);

} // namespace talmira
