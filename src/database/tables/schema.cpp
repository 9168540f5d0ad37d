/*
 * Defines the one shared object that describes each database table and gathers their addresses
 * into a single list. The headers declare these objects extern, so code elsewhere names a table
 * such as TRABAJOS directly, while allTables() serves code that must go through the whole schema.
 * The objects are built during static initialisation, in the order written here, and stay constant
 * afterwards. A new table needs its struct and extern declaration in a header, its definition here
 * and its own entry in the list.
 */
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/fieldwork.h"
#include "database/tables/losses.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "database/tables/stock.h"
#include "database/tables/templates.h"
#include "database/tables/vineyard.h"

namespace talmira {

// The extern declaration in the header is what gives a const object at namespace scope external
// linkage. Without it the definition would be private to this source file, and uses elsewhere
// would fail to link.
const MapObjects OBJETOS;
const MapImages IMAGENES;
const Wineries BODEGAS;
const Containers DEPOSITO;
const Lots LOTES;
const LotPlacements LOTDEP;
const LotAnalyses LOTANA;
const ReservationReasons RAZRES;
const LotReservations LOTRES;

const Companies EMPRESA;
const Numerators NUMERA;
const CampaignNumerators NUMCAMP;
const Owners PROPIETA;
const CostConcepts COSTCONC;

const Operators PERSONAS;
const Machines MAQUINAS;
const CostCentres CTROCOST;
const Crews CUADRILL;
// Const applies to the description of the table, not to its rows: locks come and go in the
// database while this object stays the same.
const PartLocks BLOQPART;
const PartCrews TRABCUAD;
const PersonHours TRABHORA;
const PartMaterials TRABMATE;
const PartMaterialLots TRABMLOT;
const WorkLineObjects TRABLIOB;
const WorkCostObjects TRABOBJC;
const OperatorHours TRABOPEH;
const MachineHours TRABMAQH;
const CostEntries REGCOSTE;

const Losses MERMAS;
const LossCauses CAUSAS;

const Operations OPERA;
const PredeterminedResults OPVDETER;

// The order of these definitions carries no dependency: the constructors of the order tables use
// only their own columns, and links such as TLINEAS.trabNro to TRABAJOS are matching key columns,
// not references between objects.
const WorkOrders TRABAJOS;
const OrderLines TLINEAS;
const OrderLineObjects TOBJETOS;
const OrderMovements TMOVIM;
const OrderTasks TFAENAS;
const OrderTransformations TTRANSF;
const OrderVesselMoves TTRASLA;
const OrderConsumptions TRABCONS;

const Products PRODUCTO;
const Units MEDIDA;
const ProductTypes FAMILIAS;
const ProductSubtypes SUBFAM;
const ProductSuperTypes SUPERTIP;
const PresentationTemplates PLLAPRES;
const WineTypes TIPOVINO;

const Samples MUESTRAS;
const SampleLines MUESLI;
const SampledTerraces MUESMAD;
const GrapeSamples MUESUVA;
const Laboratories LABORATO;

const Users USUARI;
const Stations LOGIN;
const Menus DAXMEN;
const MenuOptions OPCION;
const Rights RIGHTS;
const EventListeners LISTENER;
const AuditLines AUDITO;
const Reorganisations REORGDB;

const WineryPreferences PREFEREN;
const LaboratoryPreferences PREFLABO;
const LabelPreferences PREFETIQ;
const FieldPreferences PREFCAMP;
const DefaultMovementTypes TMOVDEF;

const Specifications ESPEC;
const Stages ETAPAS;
const SpecificationStages ESPETAP;
const StageOperations ESPOPER;
const AnalysisRanges ESPRANG;

const StockMovements STOCK;
const ProductMovements STOCKP;
const VesselMovements STOCKV;
const ProductLocations PRODOBJE;

const OrderTemplates PLANTILL;
const TemplateLines PLALIN;
const TemplateParameters PLAPAR;

const Varieties VARIED;
const Soils SUELOS;
const Provinces DEPART;
const GrowerGroups GRPVITI;
const Growers VITICU;
const Plots CUADROS;
const Terraces CUAVAR;
const PlotCampaigns CUADCAMP;
const GrapeDeliveries VIAJES;
const WineContracts CONVINCI;
const AlcHeaders ALCAEXP;

// Leaving a table out of this list still compiles and links, and code that names the table
// directly still works; only callers that walk the list miss it.
const std::vector<const Table*>& allTables()
{
    // Built once, on the first call. It stores addresses only, so it copies no table and owns
    // none. The order is not quite that of the definitions: CUADRILL is defined right after
    // CTROCOST but comes after ALCAEXP here.
    static const std::vector<const Table*> tables = {
        &OBJETOS,  &IMAGENES, &BODEGAS,  &DEPOSITO, &LOTES,    &LOTDEP,   &LOTANA,   &RAZRES,   &LOTRES,
        &EMPRESA,  &NUMERA,   &NUMCAMP,  &PROPIETA, &COSTCONC, &PERSONAS, &MAQUINAS, &CTROCOST, &TRABLIOB,
        &TRABOBJC, &TRABOPEH, &TRABMAQH, &REGCOSTE, &MERMAS,   &CAUSAS,   &OPERA,    &OPVDETER, &TRABAJOS,
        &TLINEAS,  &TOBJETOS, &TMOVIM,   &TFAENAS,  &TTRANSF,  &TTRASLA,  &TRABCONS, &PRODUCTO, &MEDIDA,
        &FAMILIAS, &SUBFAM,   &SUPERTIP, &PLLAPRES, &TIPOVINO, &MUESTRAS, &MUESLI,   &MUESMAD,  &MUESUVA,
        &LABORATO, &USUARI,   &LOGIN,    &DAXMEN,   &OPCION,   &RIGHTS,   &LISTENER, &AUDITO,   &REORGDB,
        &PREFEREN, &PREFLABO, &PREFETIQ, &PREFCAMP, &TMOVDEF,  &ESPEC,    &ETAPAS,   &ESPETAP,  &ESPOPER,
        &ESPRANG,  &STOCK,    &STOCKP,   &STOCKV,   &PRODOBJE, &PLANTILL, &PLALIN,   &PLAPAR,   &VARIED,
        &SUELOS,   &DEPART,   &GRPVITI,  &VITICU,   &CUADROS,  &CUAVAR,   &CUADCAMP, &VIAJES,   &CONVINCI,
        &ALCAEXP,  &CUADRILL, &BLOQPART, &TRABCUAD, &TRABHORA, &TRABMATE, &TRABMLOT};
    return tables;
}

} // namespace talmira
