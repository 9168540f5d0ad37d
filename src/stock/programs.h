#pragma once

// Wineries, elaborations and reservations.

#include "forms/parameter_panel.h"
#include "forms/program.h"

namespace talmira {

Programs stockPrograms();

// Pickers. Leaving one leaves its arguments as they were.

void wselbodega(int& winery);
/// Among the CR wineries: those that name themselves as their CR.
void wselctm(int& winery);
/// A vintage and product, among a company's lots of the vintage given (or this year's) and later.
void wselelab(int company, int& vintage, QString& product);

/// "Razones de Reservas": why lots are reserved.
void trazres();
/// Picks a reason of `trazres`.
void wselraz(int& reason);

// Stock.

/// "Movimientos de stock": the movements of one date, of every company, with viewers on each row.
void wstock();
/// Counts again, in PRODOBJE, the lots of each product in each container, or in the leg of its location.
void pmprodobj();
/// "S" when the map object is a location.
void pesubicacion(qint64 object, QString& isLocation);
/// The leg that holds a location; a location that belongs to no leg gives itself.
void pgetpierna(qint64 location, qint64& leg);

// Winery and product filters. A filter travels as a number that names one held by this process; 0 lets
// everything through.

/// One test of a filter: on "BOD" (a winery), or on a product's "PRO" code, "TIP" type, "SUB" subtype or
/// "STA" status. "L" passes the values listed, "R" those from `from` to `to`, both included.
struct FilterCriterion {
    QString subject;
    QChar kind;
    QStringList values;
    QString from;
    QString to;
};
using StockFilter = std::vector<FilterCriterion>;

/// The first criterion decides, numbers compared as numbers.
bool cumpleBodega(int winery, int filter);
/// Every criterion must pass, in order; one of an unknown subject or class is passed over.
bool cumpleProducto(const QString& code, const QString& type, const QString& subtype, const QString& status,
                    int filter);
/// The filter that lets every winery through.
void pfiltrobodega(int& filter);
void pfiltroproducto(int& filter);
/// The user chooses a list or a range of wineries, starting from the filter given; leaving keeps it.
void wfiltrobodega(int& filter);
/// The same on a product's code, type, subtype or status.
void wfiltroproducto(int& filter);

/// What the existence panels, and panels of other areas, share: the winery and product choices with the
/// filters that they build, and the unit list. The filters are plain numbers that the panel hands on and
/// never reads.
class QueryChoices {
public:
    /// "Bodegas": "Todas", or "Selección Avanzada", which opens the winery selection at every pick.
    void wineryChoice(ParameterPanel& panel);
    /// "Productos": the same for products.
    void productChoice(ParameterPanel& panel);
    /// "Unidad de medida": the units that serve for quantities, the first of them chosen.
    Field& unitList(ParameterPanel& panel);
    /// Builds the all-filters afresh before each run, for the choices that are "Todas" or "Todos".
    void buildFiltersBeforeEachRun(ParameterPanel& panel);
    /// The same at once, for a panel that builds them before its checks.
    void buildFilters(const ParameterPanel& panel);

    int wineries = 0;
    int products = 0;
    const Variable<int> unit{digits(3), "Med"};

private:
    const Variable<QString> m_wineryChoice{chars(1), "Opfbod"};
    const Variable<QString> m_productChoice{chars(1), "Opfprod"};
    bool m_hasWineries = false;
    bool m_hasProducts = false;
};

// Existence panels: each asks for its query's values and runs it to the outputs that it offers.

/// "Exist. Prod. en Dep. x Bodega": products in the tanks, by winery.
void wexpdbo();
/// "Existencia de productos en vasijas por bodega".
void wexppbo();
/// "Existencias de un producto", in tanks, vessels or stores.
void wexp();
/// "Exist. Prod. en Bodegas": summaries to a file or a workbook.
void wexpbo();
/// "Estado de Bodega por Depósitos", to a file or a workbook.
void wesbodep();
/// "Estado de Bodega por Piernas", to a file or a workbook.
void wesbopie();
/// "Existencias por ubicaciones de bodega": one winery's locations, within ranges.
void wexubbo();

// Existence queries. Each takes the panel's values by reference, then where the result goes. An empty
// container code is an open bound; quantities are in the unit given where a lot's unit converts to it.

struct Destination;
/// By winery, tank and product, for the tanks from one code to the other.
void rexpdbx(int& wineryFilter, int& productFilter, QString& firstContainer, QString& lastContainer,
             int& unit, const Destination& destination);
/// By winery, leg and product, for the vessels in the legs from one number to the other.
void rexppbo(int& wineryFilter, int& firstLeg, int& lastLeg, int& unit, const Destination& destination);
/// One product in the tanks, the vessels or the stores of the wineries.
void rexpd(int& wineryFilter, QString& product, int& unit, const Destination& destination);
void rexpp(int& wineryFilter, QString& product, int& unit, const Destination& destination);
void rexpa(int& wineryFilter, QString& product, int& unit, const Destination& destination);
/// Summaries: 1 by types, 2 wines by winery, 3 by type and subtype, 4 by winery, type and subtype, 0 all
/// four.
void pexpxfo(int& wineryFilter, int& productFilter, QString& alter, int& option, int& unit,
             const Destination& destination);
/// A winery's state by containers: tanks, vessels and stores.
void pesbodep(int& wineryFilter, int& productFilter, QString& firstContainer, QString& lastContainer,
              int& unit, const Destination& destination);
/// The same, with "S" for each kind of container to include besides the stores, which always count: tanks,
/// vessels. The third flag is taken and changes nothing.
void pesbode2(int& wineryFilter, int& productFilter, QString& firstContainer, QString& lastContainer,
              int& unit, QString& tanks, QString& vessels, QString& third, const Destination& destination);
/// What stands in the locations of one winery within the ranges of legs, levels and positions, by level and
/// then position ("E") or the other way ("U"), with its empty vessels and empty locations where asked ("S").
void rexubbo(int& winery, int& productFilter, int& firstLeg, int& lastLeg, int& firstLevel, int& lastLevel,
             int& firstLocation, int& lastLocation, QString& order, QString& emptyVessels,
             QString& emptyLocations, const Destination& destination);
/// A winery's state by legs, from one leg number to the other.
void pesbopie(int& wineryFilter, int& productFilter, int& firstLeg, int& lastLeg, int& unit, QString& empty,
              const Destination& destination);

} // namespace talmira
