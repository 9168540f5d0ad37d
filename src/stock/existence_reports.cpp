/*
 * These are the existence reports, each built along the same path: ask holdings() for the lots,
 * narrow them by container type, leg or location, and pass them to sendExistence() with a list of
 * columns. The shared columns at the top decide both what is shown and how rows are grouped, so
 * leaving out a column merges the rows it would have told apart. Two reports go further: one
 * stacks four summaries in a single table, the other adds rows for vessels and locations that hold
 * nothing.
 */
#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/stock.h"
#include "forms/destination.h"
#include "stock/existence.h"
#include "stock/programs.h"

#include <QSet>
#include <QStringList>

namespace talmira {

namespace {

// The number is padded to three digits so that sorting by text follows it: winery 7 named Norte
// shows as "007 Norte" and comes before "010 Sur".
const ExistenceColumn winery{"Bodega", 30, [](const Holding& h) {
                                 return QString("%1 %2").arg(h.winery, 3, 10, QChar('0')).arg(h.wineryName);
                             }};
const ExistenceColumn container{"Depósito", 6, [](const Holding& h) { return h.containerCode; }};
const ExistenceColumn containerType{"Tipo", 1, [](const Holding& h) { return h.containerType; }};
const ExistenceColumn leg{"Pierna", 3,
                          [](const Holding& h) { return QString::number(mapcode::legNumber(h.leg)); }};
/// Numbers padded, so that the report's order is theirs.
QString padded(int number)
{
    // For example, 9 and 10 become "009" and "010", which sort in that order as text; unpadded,
    // "10" would come first.
    return QString("%1").arg(number, 3, 10, QChar('0'));
}
// This leg is read from the location's code, whereas the column above reads it from the leg
// object. Rows added for empty places carry a location but no leg, so they need this one.
const ExistenceColumn legOfLocation{"Pierna", 3,
                                    [](const Holding& h) { return padded(mapcode::legNumber(h.location)); }};
const ExistenceColumn level{
    "Escala", 1, [](const Holding& h) { return QString::number(mapcode::levelNumber(h.location)); }};
const ExistenceColumn position{"Ubicación", 3,
                               [](const Holding& h) { return padded(mapcode::position(h.location)); }};
const ExistenceColumn product{"Producto", 9, [](const Holding& h) { return h.product; }};
const ExistenceColumn productName{"Descripción", 30, [](const Holding& h) { return h.productName; }};
const ExistenceColumn productType{"Tipo de producto", 2, [](const Holding& h) { return h.productType; }};
const ExistenceColumn productSubtype{"Subtipo", 2, [](const Holding& h) { return h.productSubtype; }};

// Takes its list by value and returns the trimmed copy, so a caller that passes a named list still
// has the full one afterwards.
std::vector<Holding> only(std::vector<Holding> held, const std::function<bool(const Holding&)>& keep)
{
    std::erase_if(held, [&](const Holding& h) { return !keep(h); });
    return held;
}

// Both bounds are inclusive, so 3 to 5 keeps legs 3, 4 and 5. Containers that stand in no leg are
// dropped whatever the range, even when it starts at 0.
std::vector<Holding> withinLegs(const std::vector<Holding>& held, int first, int last)
{
    return only(held, [&](const Holding& h) {
        return h.leg != 0 && first <= mapcode::legNumber(h.leg) && mapcode::legNumber(h.leg) <= last;
    });
}

/// The existence of one product in the containers of one type.
void productIn(const QString& type, const QString& title, int wineryFilter, const QString& code, int unit,
               const Destination& destination)
{
    // Using the code as both bounds limits the query to one product. An empty code would be an
    // open range there, and the exact comparison below then drops every holding that has a
    // product.
    const auto held =
        holdings({.wineryFilter = wineryFilter, .firstProduct = code, .lastProduct = code, .unit = unit});
    sendExistence(title,
                  only(held, [&](const Holding& h) { return h.product == code && h.containerType == type; }),
                  {winery, container, product, productName}, destination);
}

} // namespace

void rexpdbx(int& wineryFilter, int& productFilter, QString& firstContainer, QString& lastContainer,
             int& unit, const Destination& destination)
{
    const auto held = holdings({.wineryFilter = wineryFilter,
                                .productFilter = productFilter,
                                .firstContainer = firstContainer,
                                .lastContainer = lastContainer,
                                .unit = unit});
    sendExistence("Existencia de productos en depósitos por bodega",
                  only(held, [](const Holding& h) { return h.containerType == u"D"; }),
                  {winery, container, product, productName}, destination);
}

void rexppbo(int& wineryFilter, int& firstLeg, int& lastLeg, int& unit, const Destination& destination)
{
    // The container is not among the columns, so all vessels of a leg holding the same product are
    // summed into one row.
    const auto vessels = only(holdings({.wineryFilter = wineryFilter, .unit = unit}),
                              [](const Holding& h) { return h.containerType == u"V"; });
    sendExistence("Existencia de productos en vasijas por bodega", withinLegs(vessels, firstLeg, lastLeg),
                  {winery, leg, product, productName}, destination);
}

void rexpd(int& wineryFilter, QString& code, int& unit, const Destination& destination)
{
    productIn("D", "Existencia del producto en depósitos", wineryFilter, code, unit, destination);
}

void rexpp(int& wineryFilter, QString& code, int& unit, const Destination& destination)
{
    productIn("V", "Existencia del producto en vasijas", wineryFilter, code, unit, destination);
}

void rexpa(int& wineryFilter, QString& code, int& unit, const Destination& destination)
{
    productIn("A", "Existencia del producto en almacenes", wineryFilter, code, unit, destination);
}

// Option 1 to 4 sends that one summary; any other value sends all four in one table. The unnamed
// parameter is ignored.
void pexpxfo(int& wineryFilter, int& productFilter, QString&, int& option, int& unit,
             const Destination& destination)
{
    // The position in this list is the option minus one, so option 2 is "Vinos por bodega". The
    // range check and the loop below both count on four entries.
    const std::vector<std::pair<QString, std::vector<ExistenceColumn>>> summaries = {
        {"Por tipos", {productType}},
        {"Vinos por bodega", {winery, product, productName}},
        {"Por tipo y subtipo", {productType, productSubtype}},
        {"Por bodega, tipo y subtipo", {winery, productType, productSubtype}},
    };
    const auto held = holdings({.wineryFilter = wineryFilter, .productFilter = productFilter, .unit = unit});
    if (option >= 1 && option <= 4) {
        const auto& [name, by] = summaries[option - 1];
        return sendExistence("Existencia de productos en bodegas: " + name.toLower(), held, by, destination);
    }
    // All four go in one table, each under its name and in the order of the choice, so that one file holds
    // them; the totals are the existence's, counted once.
    std::vector<Holding> all;
    // Every holding is copied once per summary, and the fields that a summary does not show are
    // blanked. The combined table groups by all its columns, so under "Por tipos" two wineries
    // with the same product type merge into one row only because winery, subtype and product are
    // empty. The product name needs no blanking, as the combined table has no column for it.
    for (int chosen = 0; chosen < 4; ++chosen) {
        const auto& by = summaries[chosen].second;
        const auto shows = [&](const QString& heading) {
            return std::ranges::any_of(by, [&](const ExistenceColumn& c) { return c.heading == heading; });
        };
        for (Holding h : held) {
            h.wineryName = shows("Bodega") ? h.wineryName : QString();
            h.winery = shows("Bodega") ? h.winery : 0;
            h.productType = shows("Tipo de producto") ? h.productType : QString();
            h.productSubtype = shows("Subtipo") ? h.productSubtype : QString();
            h.product = shows("Producto") ? h.product : QString();
            // The container code and leg are free to borrow because no column of the combined
            // table shows their real values.
            h.containerCode = summaries[chosen].first; // carried in the summary column
            h.leg = chosen;                            // and its place among them
            all.push_back(std::move(h));
        }
    }
    // Sorting by the place, "0" to "3", keeps the order of the choice; by name, "Por bodega, tipo
    // y subtipo" would come ahead of "Por tipos".
    const ExistenceColumn summary{"Resumen", 26, [](const Holding& h) { return h.containerCode; },
                                  [](const Holding& h) { return QString::number(h.leg); }};
    // A blanked winery has number 0, which the plain column would print as "000" instead of
    // leaving the cell empty.
    const ExistenceColumn wineryIfShown{
        "Bodega", 30, [](const Holding& h) { return h.winery ? winery.text(h) : QString(); }};
    // Totals come from the original list: 100 held appears in four summaries, and totalling the
    // copies would give 400.
    sendExistence("Existencia de productos en bodegas", all,
                  {summary, wineryIfShown, productType, productSubtype, product}, destination, held);
}

void pesbodep(int& wineryFilter, int& productFilter, QString& firstContainer, QString& lastContainer,
              int& unit, const Destination& destination)
{
    // The flags are named variables because pesbode2 takes them by non-const reference, which
    // cannot bind to a literal.
    QString yes = "S", no = "N";
    pesbode2(wineryFilter, productFilter, firstContainer, lastContainer, unit, yes, yes, no, destination);
}

void pesbode2(int& wineryFilter, int& productFilter, QString& firstContainer, QString& lastContainer,
              int& unit, QString& tanks, QString& vessels, QString&, const Destination& destination)
{
    const auto held = holdings({.wineryFilter = wineryFilter,
                                .productFilter = productFilter,
                                .firstContainer = firstContainer,
                                .lastContainer = lastContainer,
                                .unit = unit});
    // Tanks and vessels each follow their own flag, while stores are listed whatever the flags
    // say. A container of another type, or with none, is left out.
    const auto included = [&](const Holding& h) {
        return (h.containerType == u"D" && tanks == u"S") || (h.containerType == u"V" && vessels == u"S")
               || h.containerType == u"A";
    };
    sendExistence("Estado de bodega por depósitos", only(held, included),
                  {winery, container, containerType, product, productName}, destination);
}

// Unlike rexppbo, this report keeps every container type that stands in a leg within the range.
// The unnamed parameter is ignored.
void pesbopie(int& wineryFilter, int& productFilter, int& firstLeg, int& lastLeg, int& unit, QString&,
              const Destination& destination)
{
    const auto held = holdings({.wineryFilter = wineryFilter, .productFilter = productFilter, .unit = unit});
    sendExistence("Estado de bodega por piernas", withinLegs(held, firstLeg, lastLeg),
                  {winery, leg, product, productName}, destination);
}

// Lists what stands in the chosen locations of one winery and, when the flags are "S", also its
// empty vessels and empty locations. No unit is requested, so each lot keeps its own.
void rexubbo(int& wineryNumber, int& productFilter, int& firstLeg, int& lastLeg, int& firstLevel,
             int& lastLevel, int& firstLocation, int& lastLocation, QString& order, QString& emptyVessels,
             QString& emptyLocations, const Destination& destination)
{
    const qint64 winery = from(BODEGAS).where(BODEGAS.bodeNro == wineryNumber).value(BODEGAS.ObjCod);
    // A location's code itself tells its winery, leg, level and position, so the ranges are tested
    // without reading the map again. All bounds are inclusive.
    const auto inRanges = [&](qint64 location) {
        const int legAt = mapcode::legNumber(location), levelAt = mapcode::levelNumber(location),
                  positionAt = mapcode::position(location);
        return mapcode::wineryOf(location) == winery && firstLeg <= legAt && legAt <= lastLeg
               && firstLevel <= levelAt && levelAt <= lastLevel && firstLocation <= positionAt
               && positionAt <= lastLocation;
    };
    // The winery is matched through the location's code rather than the request, whose winery
    // filter is left at 0. An unknown winery number is meant to yield no rows, hence the test for
    // a positive code.
    std::vector<Holding> rows = only(holdings({.productFilter = productFilter}),
                                     [&](const Holding& h) { return winery > 0 && inRanges(h.location); });

    // What stands in each location of the winery, to tell the empty vessels and the empty locations.
    QSet<qint64> heldContainers;
    // Collected before the empty places are added to the same list; only containers that really
    // hold something may count here.
    for (const Holding& h : rows)
        heldContainers.insert(h.container);
    // A winery's locations have codes from its own up to, but not including, the next step.
    // Locations are matched by their code and vessels by that of their parent, so both kinds come
    // from one read.
    const auto places = from(OBJETOS)
                            .leftJoin(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                            .select({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objPadre, DEPOSITO.PileCod})
                            .where((OBJETOS.objTipo == "U" && OBJETOS.ObjCod >= winery
                                    && OBJETOS.ObjCod < winery + mapcode::wineryStep)
                                   || (OBJETOS.objTipo == "D" && OBJETOS.objPadre >= winery
                                       && OBJETOS.objPadre < winery + mapcode::wineryStep))
                            .all();
    QSet<qint64> occupied;
    for (const Row& place : places) {
        // This "D" is a kind of map object, not the container type "D" that marks tanks. Any such
        // object occupies its location, full or not, so a location with an empty vessel is not an
        // empty location.
        if (place[OBJETOS.objTipo] == u"D")
            occupied.insert(place[OBJETOS.objPadre]);
    }
    for (const Row& place : places) {
        const qint64 code = place[OBJETOS.ObjCod];
        const bool isVessel = place[OBJETOS.objTipo] == u"D";
        // A vessel is judged by the location it stands in, a location by itself, so one range test
        // serves both.
        const qint64 location = isVessel ? qint64(place[OBJETOS.objPadre]) : code;
        if (winery <= 0 || !inRanges(location))
            continue;
        // The added row has amount 0 and unit 0: it is listed with no unit symbol and enters no
        // total.
        if (isVessel && emptyVessels == u"S" && !heldContainers.contains(code))
            rows.push_back(
                {.container = code, .containerCode = place[DEPOSITO.PileCod], .location = location});
        if (!isVessel && emptyLocations == u"S" && !occupied.contains(code))
            rows.push_back({.location = code});
    }
    std::vector<ExistenceColumn> by = {legOfLocation, level, position, container, product, productName};
    // Columns set the sort order as well as the layout. Level 1, position 2 normally precedes
    // level 2, position 1 in the same leg; with "U" the position decides first and the two rows
    // change places.
    if (order == u"U")
        std::swap(by[1], by[2]);
    sendExistence("Existencias por ubicaciones de bodega", rows, by, destination);
}

} // namespace talmira
