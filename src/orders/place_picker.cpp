/*
 * Builds one query of places for the kind wanted and uses it in two ways: pickPlace shows its rows
 * in a list to choose from, and placeCalled turns a typed text into one object code. Both narrow
 * it with isInWinery and read the place through codeOf, because a location query starts from the
 * alias and the others from OBJETOS itself. A text that cannot be resolved ends in refuseIf, while
 * leaving the list gives an empty optional. lotText and contentsText stand apart and put what a
 * place holds into words.
 */
#include "orders/place_picker.h"

#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "forms/list.h"
#include "products/programs.h"

namespace talmira {

namespace {

/// In these queries OBJETOS is the container, and this the location in which it stands.
const MapObjects& location()
{
    static const Alias<MapObjects> alias("ubicacion");
    return alias;
}

const Column<qint64>& codeOf(PlaceKind kind)
{
    return kind == PlaceKind::Location ? location().ObjCod : OBJETOS.ObjCod;
}

Query placesOf(PlaceKind kind)
{
    const Condition isContainer = OBJETOS.objTipo == "D";
    // The container test belongs to the join: as a where condition it would drop the locations
    // with nothing in them, which must still give a row with the OBJETOS columns missing.
    Query places = kind == PlaceKind::Location
                       ? from(location())
                             .leftJoin(OBJETOS, OBJETOS.objPadre == location().ObjCod && isContainer)
                             .where(location().objTipo == "U")
                       : from(OBJETOS).where(isContainer);
    places.leftJoin(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro);
    return kind == PlaceKind::Vessel ? places.where(DEPOSITO.PileTipo == "V") : places;
}

// Goes by the code of the parent, not of the place itself. The upper bound is excluded, so a
// parent equal to winery + wineryStep already falls outside; winery 0 gives an empty condition and
// limits nothing.
Condition isInWinery(PlaceKind kind, qint64 winery)
{
    const Column<qint64>& parent = kind == PlaceKind::Location ? location().objPadre : OBJETOS.objPadre;
    return winery ? parent >= winery && parent < winery + mapcode::wineryStep : Condition();
}

// Relies on left joins: a location is free when no container is joined to it, any other place when
// no lot is. The query must therefore have LOTES joined, as pickPlace does; placesOf alone does
// not.
Condition hasOccupancy(PlaceKind kind, Occupancy occupancy)
{
    if (occupancy == Occupancy::Any)
        return {};
    const Condition isFree = isMissing(kind == PlaceKind::Location ? OBJETOS.ObjCod : LOTES.LoteNro);
    return occupancy == Occupancy::Free ? isFree : !isFree;
}

std::vector<Choice> wineryChoices()
{
    // Code 0 is the value for which isInWinery sets no limit, so the query below leaves out a
    // BODEGAS row with that code.
    std::vector<Choice> choices = {{0, "Todas"}};
    for (const Row& winery : from(BODEGAS).where(BODEGAS.ObjCod != 0).orderBy({BODEGAS.bodeNom}).all())
        choices.push_back({winery[BODEGAS.ObjCod], winery[BODEGAS.bodeNom]});
    return choices;
}

void declareFilters(Picker& picker, const PlaceSearch& search)
{
    const PlaceKind kind = search.kind;
    const bool ofLocations = kind == PlaceKind::Location;
    const Variable<qint64> winery(digits(10));
    const Variable<int> occupancy(digits(1));

    picker.filter("Bodega", {winery, [=](const Value& code) { return isInWinery(kind, code.toInteger()); }})
        .choices(wineryChoices())
        .byDefault(search.winery);
    picker
        .filter("Mostrar",
                {occupancy,
                 [=](const Value& wanted) { return hasOccupancy(kind, Occupancy(wanted.toInteger())); }})
        .choices({{int(Occupancy::Any), "Todo"},
                  {int(Occupancy::Taken), ofLocations ? "Ocupadas" : "Con vino"},
                  {int(Occupancy::Free), ofLocations ? "Libres" : "Sin vino"}})
        .byDefault(int(search.listed));
    if (!ofLocations)
        picker.filter("Código", startsWith(DEPOSITO.PileCod));
    picker.reloadOnLeavingFilter();
}

void declareAmountColumn(Picker& picker, const QString& label, const Column<Decimal>& amount,
                         const Column<int>& unit)
{
    picker.column(label, amount).mask(amount.mask().blankWhenZero()).width(9);
    picker.carry({unit});
    picker
        .column("Un.", chars(6),
                [=](const Row& row) {
                    QString symbol;
                    // The mask blanks a zero amount, so its unit is left out too.
                    if (row[amount] != 0)
                        pgetsimbolo(row[unit], symbol);
                    return symbol;
                })
        .width(2);
}

// Expects text already simplified and in capitals, since names are brought to that form before
// comparing: a place named "Tina 4" matches "TINA 4". For a location, the code of a container
// standing in it finds it as well.
std::vector<qint64> placesCalled(const QString& text, PlaceKind kind, qint64 winery)
{
    const Query places = placesOf(kind).where(isInWinery(kind, winery));
    // Works on a copy, so that the code condition does not stay in places for the search by name.
    std::vector<qint64> found = Query(places).where(DEPOSITO.PileCod == text).values(codeOf(kind));
    if (found.empty()) {
        found = places.values(codeOf(kind));
        std::erase_if(found, [&](qint64 place) { return placeName(place).simplified().toUpper() != text; });
    }
    return found;
}

} // namespace

std::optional<ChosenPlace> pickPlace(const QString& title, const PlaceSearch& search)
{
    const Column<qint64>& code = codeOf(search.kind);
    Query places = placesOf(search.kind)
                       .leftJoin(LOTDEP, LOTDEP.ObjCod == OBJETOS.ObjCod)
                       .leftJoin(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                       .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro);
    if (search.kind == PlaceKind::Location)
        places.orderBy({code, LOTES.LoteNro});
    else
        places.orderBy({OBJETOS.objPadre, DEPOSITO.PileCod, code, LOTES.LoteNro});

    Picker picker({.name = "WSelLugar", .title = title, .helpTopic = 98}, places);
    declareFilters(picker, search);
    picker.column("Lugar", chars(30), [code](const Row& row) { return placeName(row[code]); }).width(18);
    picker.column(search.kind == PlaceKind::Container ? "Código" : "Vasija", DEPOSITO.PileCod);
    picker.column("Vino", PRODUCTO.ElabNom).width(18);
    picker.column("Añada", LOTES.ElabFch).mask(digits(4).blankWhenZero());
    picker.column("Lote", LOTES.LoteNro).mask(digits(10).blankWhenZero()).width(6);
    declareAmountColumn(picker, "Cantidad", LOTES.LoteCant, LOTES.LoteMed);
    declareAmountColumn(picker, "Capacidad", DEPOSITO.PileCap, DEPOSITO.PileMed);

    const auto row = picker.choose();
    if (!row || (*row)[code] == 0)
        return {};
    return ChosenPlace{(*row)[code], (*row)[LOTES.LoteNro]};
}

qint64 placeCalled(const QString& text, const PlaceSearch& search)
{
    const QString wanted = text.simplified().toUpper();
    std::vector<qint64> found = placesCalled(wanted, search.kind, search.winery);
    // The winery is a preference, not a limit. Several matches inside it are refused without
    // looking further, and with winery 0 a second search would only repeat the first.
    if (found.empty() && search.winery)
        found = placesCalled(wanted, search.kind, 0);
    refuseIf(found.empty(), QString("No se encuentra «%1». Pulse F4 para elegir de la lista.").arg(wanted));
    refuseIf(found.size() > 1, QString("Hay más de un «%1». Pulse F4 para elegir de la lista.").arg(wanted));
    return found.front();
}

QString lotText(const Lot& lot)
{
    const QString& product = lot.elaboration.product;
    const QString name = from(PRODUCTO).where(PRODUCTO.ElabNro == product).value(PRODUCTO.ElabNom);
    // One arg call with three texts replaces the markers in a single pass, so a "%2" inside a name
    // stays as it is.
    return QString("%1 %2, %3")
        .arg(name.isEmpty() ? product : name, QString::number(lot.elaboration.vintage),
             quantityText(lot.quantity));
}

// Two containers or more are counted whatever the kind, so a location then says "3 recipientes"
// rather than "Ocupada". Lots are looked up only for the single container of a place that is not a
// location.
QString contentsText(qint64 place, PlaceKind kind)
{
    const std::vector<qint64> containers = containersIn(place);
    if (containers.size() > 1)
        return QString("%1 recipientes").arg(containers.size());
    if (kind == PlaceKind::Location)
        return containers.empty() ? "Libre" : "Ocupada";
    const std::vector<Lot> lots = containers.empty() ? std::vector<Lot>() : lotsIn(containers.front());
    if (lots.size() > 1)
        return QString("%1 lotes").arg(lots.size());
    return lots.empty() ? "Sin vino" : lotText(lots.front());
}

} // namespace talmira
