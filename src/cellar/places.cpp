/*
 * Finds, names and searches the places of the cellar. Fixed places are handled by arithmetic on
 * their codes, while containers and other numbered objects are located through their parent in
 * OBJETOS. Searches turn a place into a range of codes, and names are composed from the object's
 * row, sometimes with the winery's short name in front.
 */
#include "cellar/books.h"
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/vineyard.h"
#include "values/text.h"

namespace talmira {

namespace {

/// Holds for the codes of a place and of the places within it.
Condition isWithin(const Column<qint64>& code, qint64 place, const QString& kind)
{
    // The span is the distance to the next place of the same kind: winery 1010000000 reaches up to
    // 1019999999. Any other kind covers its own code alone.
    const qint64 span = kind == "B"   ? mapcode::wineryStep
                        : kind == "P" ? mapcode::legStep
                        : kind == "E" ? mapcode::levelStep
                                      : 1;
    return code >= place && code < place + span;
}

QString wineryText(qint64 place, const Column<QString>& text)
{
    // Any code inside the winery will do, since it is first rounded down to the winery's:
    // 1010031012 becomes 1010000000.
    return from(BODEGAS).where(BODEGAS.ObjCod == mapcode::wineryOf(place)).value(text);
}

QString pgetbnom(qint64 winery)
{
    return wineryText(winery, BODEGAS.bodeNom);
}

/// The short name of the winery that holds a place.
QString pgetbcod(qint64 place)
{
    return wineryText(place, BODEGAS.bodeAbrv);
}

QString pgetenom(int company)
{
    return from(EMPRESA).where(EMPRESA.EmprNro == company).value(EMPRESA.EmprNom);
}

QString pgetcuaddes(qint64 plot)
{
    return from(CUADROS).where(CUADROS.ObjCod == plot).value(CUADROS.CuadDes);
}

/// Asterisks for a number that does not fit.
QString inPlaces(int number, int width)
{
    const QString text = QString::number(number);
    // Level 12 in one place becomes "*", which keeps the names aligned instead of showing a cut
    // and misleading number.
    return text.size() > width ? QString(width, u'*') : text.rightJustified(width);
}

/// The name of the leg whose path a fixed place's code spells.
QString legName(qint64 place)
{
    return QString("%1 PNA %2").arg(pgetbcod(place)).arg(mapcode::legNumber(place));
}

QString nameOf(const Row& object)
{
    const qint64 code = object[OBJETOS.ObjCod];
    const qint64 parent = object[OBJETOS.objPadre];
    const int x = object[OBJETOS.objX];
    const int y = object[OBJETOS.objY];
    const auto onLevel = [](qint64 place, int level) { return legName(place) + " E" + inPlaces(level, 1); };

    // Padding gives front() a character even for an empty kind, which then ends in the default
    // case.
    switch (padded(object[OBJETOS.objTipo], 1).front().toLatin1()) {
    case 'M':
        return "MAPA DE ORVENDA";
    case 'N':
        return pgetenom(object[OBJETOS.objEmpr]);
    case 'B':
        return pgetbnom(code);
    case 'P':
        return legName(code);
    case 'E':
        return onLevel(code, mapcode::levelNumber(code));
    case 'U':
        // For a location objY holds the level and objX the position.
        return onLevel(code, y) + u' ' + inPlaces(x, 3);
    case 'C': // a set is numbered as the plain objects are, and lies on its parent, a leg
        // With objX 1012 and objY 1015 the text ends in E1 and the positions 12 and 15. The level
        // is taken from the first location only.
        return onLevel(parent, mapcode::levelNumber(x)) + u' ' + rightAligned(mapcode::position(x), 3) + " - "
               + rightAligned(mapcode::position(y), 3);
    case 'D':
        // A vessel on a location goes by the location's name. A winery's code has position 0, so a
        // tank standing directly in it goes on to the winery's short name and its own code. The
        // kind test stops one container from taking its name from another.
        if (mapcode::position(parent) != 0 && kindOf(parent) != "D")
            return placeName(parent);
        return pgetbcod(parent) + u' '
               + (isBlank(object[OBJETOS.ObjAlt]) ? u'#' + QString::number(code)
                                                  : object[OBJETOS.ObjAlt].trimmed());
    case 'R':
        return "PRENSA " + object[OBJETOS.objDesV].trimmed();
    case 'T':
    case 'H':
    case 'G':
    case 'S':
        return object[OBJETOS.objDesV];
    case 'A':
        return pgetcuaddes(code);
    default:
        return "<sin descripción>";
    }
}

} // namespace

QString placeName(qint64 object)
{
    // An unknown code gives an empty row, and so the text for no description rather than an error.
    return nameOf(find(OBJETOS, {object}).value_or(Row(OBJETOS))).trimmed();
}

QString kindOf(qint64 object)
{
    return from(OBJETOS).where(OBJETOS.ObjCod == object).value(OBJETOS.objTipo);
}

qint64 wineryHolding(qint64 object)
{
    // A fixed place spells its winery in its code; a numbered object has to borrow its parent's
    // code.
    const bool isPlace = object >= mapcode::companyStep;
    const qint64 winery = mapcode::wineryOf(
        isPlace ? object : from(OBJETOS).where(OBJETOS.ObjCod == object).value(OBJETOS.objPadre));
    // Rounding down a company's code gives the company itself, so the result counts only if it
    // really is a winery.
    return kindOf(winery) == "B" ? winery : 0;
}

std::vector<qint64> containersIn(qint64 place)
{
    const QString kind = kindOf(place);
    if (kind == "D")
        return {place};
    // Containers are sought by parent because their own numbers say nothing about where they
    // stand. Sorting by parent lists them in the order of the places.
    return from(OBJETOS)
        .where(isWithin(OBJETOS.objPadre, place, kind) && OBJETOS.objTipo == "D")
        .orderBy({OBJETOS.objPadre, OBJETOS.ObjCod})
        .values(OBJETOS.ObjCod);
}

qint64 soleContainerIn(qint64 place)
{
    const std::vector<qint64> containers = containersIn(place);
    if (containers.size() != 1)
        throw CellarRefusal(ErrorCode::WrongPlace,
                            QString(containers.empty() ? "No hay ningún recipiente en %1."
                                                       : "Hay varios recipientes en %1: indique uno.")
                                .arg(placeName(place)));
    return containers.front();
}

std::vector<qint64> freeLocationsIn(qint64 place)
{
    // The subquery reads OBJETOS a second time, and the alias keeps the vessel's columns apart
    // from those of the location it is tested against.
    static const Alias<MapObjects> vessel("vasija");
    const QString kind = kindOf(place);
    // A whole winery is not searched: the answer is empty even when its legs have free locations.
    if (kind == "B")
        return {};
    return from(OBJETOS)
        .where(isWithin(OBJETOS.ObjCod, place, kind) && OBJETOS.objTipo == "U"
               && !exists(from(vessel).where(vessel.objPadre == OBJETOS.ObjCod && vessel.objTipo == "D")))
        .orderBy({OBJETOS.ObjCod})
        .values(OBJETOS.ObjCod);
}

void requireFreeLocation(qint64 location)
{
    // Only a free location yields a list holding just itself. A taken one yields an empty list,
    // and a leg or level yields the codes of its locations, so both are refused.
    if (freeLocationsIn(location) != std::vector{location})
        throw CellarRefusal(ErrorCode::LocationTaken, placeName(location) + " no es una ubicación libre.");
}

} // namespace talmira
