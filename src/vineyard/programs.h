#pragma once

// Varieties, soils and provinces; growers, their plots and the plots' terraces.

#include "forms/program.h"
#include "forms/rules/mode.h"

namespace talmira {

Programs vineyardPrograms();

/// What the list of plots opens in the areas above this one, which the shell hands it at start-up: a plot's
/// maturation samples.
struct VineyardLinks {
    std::function<void(int grower, int plot)> plotSamples = [](int, int) { notInstalled("wmadparc"); };
};
VineyardLinks& vineyardLinks();

/// "Variedades", in the caller's mode; number 0 lets the user type one. The mode at closing comes back.
void tvaried(int variety, Mode& mode);
/// "Tipos de suelo"; modeless.
void tsuelos();
/// "Departamentos/Provincias".
void tdepart();
/// The grower editor: on one grower, or with 0 on any.
void tviticu(int grower);
/// The list of growers.
void wviticu();
/// The plot editor: on one plot, or with plot 0 on new ones of the grower.
void tcuadros(int grower, int plot);
/// The list of a grower's plots, or with 0 of all.
void wcuadros(int grower);

// Pickers. Leaving one leaves its arguments as they were.

void wselvari(int& variety);
void wselviti(int& grower);
void wselcuad(int& grower, int& plot);
/// Among the plots of one grower.
void wselvipa(int grower, int& plot);
/// Among the varieties of a plot's active terraces.
void wselvacu(int grower, int plot, int& variety);
/// It also adds and renames groups.
void wselgrpviti(int& group);
void wseldep(int& department);
void wselsuelo(int& soil);
void wselicono(QString& key);

/// Adds a plot's map object; 0 when it cannot. No commit.
void poparcela(int grower, int plot, qint64& object);
/// Whether another active terrace of the plot has that code.
void pvalbanc(int grower, int plot, int line, int code, bool& repeated);
/// Sets a plot's area and plants to the sums of its active terraces. No commit.
void pfixsupplnts(int grower, int plot);

} // namespace talmira
