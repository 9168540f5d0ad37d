/*
 * Sets up what work in the vineyard draws on (machines, a crew, cost centres, a stage with its
 * operations, a lot of sulphur) and then saves two field parts that use it. The parts refer to
 * those rows by code, so the rows are stored before them. The cellar has to exist already, because
 * the new store for supplies is placed in the winery that holds ALM1.
 */
#include "database/tables/fieldwork.h"
#include "cellar/programs.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "database/tables/vineyard.h"
#include "fieldwork/programs.h"
#include "sample_winery/parts.h"

namespace talmira {

namespace {

// The code of the unit, as in the Cod_medida of the products.
constexpr int kilos = 2;
constexpr int trellisedVines = 903; ///< The sample's field specification.

/// Sulphur against powdery mildew, and the shoots thinned out, as the vines sprout.
void addSprouting()
{
    storeSample({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.Cod_medida,
                 PRODUCTO.ElabElabs, PRODUCTO.ElabBaja},
                {{"AZUFRE", "Azufre mojable", "M", kilos, "N", "N"}});
    // The second row stops after three values: thinning out has no unit, product or formula, and
    // storeSample leaves those columns unset.
    storeSample(
        {OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperMedCod, OPERA.OperProd, OPERA.OperForm2},
        {{"AZUFRA", "R", "AZUFRADO", kilos, "AZUFRE", "dosis*sup"}, {"DESBRO", "E", "DESBROTE"}});
    storeSample({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"BROTAC", "Brotación", "C"}});
    storeSample({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapOrden},
                {{trellisedVines, "BROTAC", 2, 2}});
    // Sulphuring carries a dose of 6, thinning out none; the last value puts them in order within
    // the stage.
    storeSample({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper, ESPOPER.OperValor, ESPOPER.specSeq},
                {{trellisedVines, "BROTAC", "AZUFRA", 6, 1}, {trellisedVines, "BROTAC", "DESBRO", 0, 2}});
    storeSample({PREFCAMP.CPrfNro, PREFCAMP.CPrfSpecNr}, {{1, trellisedVines}});
}

// Looks the plot up by its description, so the name has to match the stored one exactly.
PartPlot plot(const QString& name)
{
    return {from(CUADROS).where(CUADROS.CuadDes == name).value(CUADROS.ObjCod), name, "A"};
}

/// La Loma sulphured, and done; El Bajo thinned out, still a draft.
void addParts(qint64 sulphur)
{
    const PartPlot loma = plot("La Loma");
    // Needs at least one person: crew.at(0) below throws on an empty list. The people are stored
    // earlier, in addSampleFieldwork.
    const std::vector<PartPerson> crew = pgetoperarios(1, today());
    FieldPart sulphuring{.description = "AZUFRADO LA LOMA", .date = today(), .costCentre = 10};
    sulphuring.plots = {loma};
    // The operation code ties the pieces together: the line, the task and the hours of the
    // operator all say AZUFRA.
    sulphuring.lines = {{.operation = "AZUFRA",
                         .description = "AZUFRADO",
                         .type = "R",
                         .quantity = 6,
                         .unit = kilos,
                         .stage = "BROTAC",
                         .plots = {{loma, 6, kilos}}}};
    sulphuring.tasks = {{"AZUFRA", "AZUFRADO"}};
    sulphuring.operators = {crew.at(0)};
    sulphuring.hours = {{crew.at(0).code, "AZUFRA", 4}};
    sulphuring.machines = {{1, "TRACTOR JOHN DEERE 5075E", 4}, {2, "PULVERIZADORA HARDI 600 L", 4}};
    // The amount used equals the calculated one. By the formula dosis*sup, 20.4 kilos at a dose of
    // 6 answer to a surface of 3.4. It is taken from the lot of 250 kilos in ALM2, whose number
    // the caller passes in.
    sulphuring.materials = {{.product = "AZUFRE",
                             .name = "Azufre mojable",
                             .quantity = 20.4_d,
                             .unit = kilos,
                             .calculated = 20.4_d,
                             .calculatedUnit = kilos,
                             .lots = {{sulphur, "AZUFRE", sulphur, 20.4_d, kilos, "CEN ALM2"}}}};
    int error = 0;
    pauxvelbruncampo(sulphuring, SaveAction::Fulfilled, error);

    const PartPlot bajo = plot("El Bajo");
    FieldPart thinning{.description = "DESBROTE EL BAJO", .date = today(), .costCentre = 10};
    thinning.plots = {bajo};
    thinning.lines = {{.operation = "DESBRO", .description = "DESBROTE", .type = "E", .stage = "BROTAC"}};
    thinning.tasks = {{"DESBRO", "DESBROTE"}};
    thinning.crews = {{1, "Cuadrilla de la Loma", crew}};
    // One entry of hours for each person, not one for the crew: three people make 22.5 hours.
    for (const PartPerson& person : crew)
        thinning.hours.push_back({person.code, "DESBRO", 7.5_d});
    pauxvelbruncampo(thinning, SaveAction::Draft, error);
}

} // namespace

void addSampleFieldwork()
{
    storeSample({MAQUINAS.MqCod, MAQUINAS.MqDsc, MAQUINAS.MqCostHora},
                {{1, "TRACTOR JOHN DEERE 5075E", 38.5_d}, {2, "PULVERIZADORA HARDI 600 L", 12}});
    storeSample({CUADRILL.CdrNro, CUADRILL.CdrDsc, CUADRILL.CdrClas}, {{1, "Cuadrilla de la Loma", "C"}});
    storeSample({PERSONAS.PersCod, PERSONAS.PersApelli, PERSONAS.PersNombre, PERSONAS.PersCdrNro},
                {{1, "FERNÁNDEZ", "JUAN CARLOS", 1}, {2, "PEREIRA", "LUCÍA", 1}, {3, "SOSA", "MARTÍN", 1}});
    storeSample({CTROCOST.CtrCst, CTROCOST.CtrDsc, CTROCOST.CtrTess, CTROCOST.CtrClas},
                {{10, "Viñedo propio", "V01", "C"}, {20, "Bodega", "B01", "B"}});
    addSprouting();
    // The vineyard's supplies stand apart from the wine.
    const qint64 supplies = createContainer({.parent = wineryHolding(sampleContainer("ALM1")),
                                             .type = ContainerType::Store,
                                             .code = "ALM2",
                                             .multiLot = true,
                                             .bounds = {454, 160, 72, 56}});
    // The lot is entered before the parts are saved, as the sulphuring names it. Its year is the
    // current one, not the vintage of the wines.
    addParts(enterLot({supplies, "AZUFRE", today().year(), {250, kilos}}));
}

} // namespace talmira
