/*
 * Stores the sample winery's production stages and two specifications, then puts one product under
 * the first of them. Each call fills a more detailed table than the one before: stages,
 * specifications, the stages of each, their operations, and a range on one operation. The rows are
 * tied by the two numbers below and by the stage and operation codes, so a code changed in one
 * table has to change in the others.
 */
#include "database/tables/specifications.h"
#include "database/tables/products.h"
#include "sample_winery/parts.h"

namespace talmira {

namespace {

constexpr int youngReds = 902;
constexpr int trellisedVines = 903;

} // namespace

void addSampleSpecifications()
{
    storeSample({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"FERMENT", "Fermentación", "P"},
                                                                    {"ESTABIL", "Estabilización", "P"},
                                                                    {"PODAINV", "Poda de invierno", "C"},
                                                                    {"ENVERO", "Envero", "C"}});
    // The last column is the stage that createSample gives a sample of such a product when the
    // caller names none.
    storeSample({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap},
                {{youngReds, "Tintos jóvenes", "P", "FERMENT"},
                 {trellisedVines, "Viñedo en espaldera", "C", "PODAINV"}});
    // EtapOrden starts again at 1 in each specification.
    storeSample({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapDias, ESPETAP.EtapOrden},
                {{youngReds, "FERMENT", 0, 15, 1},
                 {youngReds, "ESTABIL", 2, 0, 2},
                 {trellisedVines, "PODAINV", 2, 0, 1},
                 {trellisedVines, "ENVERO", 1, 0, 2}});
    storeSample({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper, ESPOPER.OperFreq, ESPOPER.OperValor,
                 ESPOPER.specPiso, ESPOPER.specTecho, ESPOPER.specSeq},
                {{youngReds, "FERMENT", "ALCOH", 2, 0, 10, 14, 1},
                 {youngReds, "FERMENT", "ACIVOL", 2, 0, 0, 0.6_d, 2},
                 {youngReds, "ESTABIL", "SO2LIB", 7, 30, 25, 40, 1},
                 {youngReds, "ESTABIL", "SULFIT", 0, 5, 0, 0, 2},
                 {trellisedVines, "PODAINV", "PODA", 0, 0, 0, 0, 1},
                 {trellisedVines, "ENVERO", "MADUR", 7, 0, 20, 25, 1}});
    // The key repeats that of the SO2LIB row above, and the range from 0 to 25 ends at that row's
    // floor of 25. TRASUL is the template that addSampleTemplates stores.
    storeSample({ESPRANG.SpecNro, ESPRANG.EtapCod, ESPRANG.SpecOper, ESPRANG.RangNro, ESPRANG.RangDesde,
                 ESPRANG.RangHasta, ESPRANG.trabTipoC},
                {{youngReds, "ESTABIL", "SO2LIB", 1, 0, 25, "TRASUL"}});
    // An update adds no row, so the product ROSADO has to be stored before this runs.
    update(PRODUCTO, {{PRODUCTO.SpecNro, youngReds}}, PRODUCTO.ElabNro == "ROSADO");
}

} // namespace talmira
