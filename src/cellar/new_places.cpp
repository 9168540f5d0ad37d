/*
 * Creates the objects of the cellar map: wineries, legs with their levels and locations,
 * containers, and plain objects. Codes of wineries, legs and locations are built by adding steps
 * to the parent's code, so a code tells where its object lies; containers and plain objects take
 * theirs from a numerator. Each creating function opens a booking, inserts its rows and keeps the
 * booking as its last act before returning, so a refusal on the way leaves before that point.
 */
#include "cellar/books.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "platform/map_control/map_geometry.h"

namespace talmira {

namespace {

/// Bounds that were given, or else a free spot.
QRect boundsOn(qint64 map, QRect given, QSize size)
{
    // A rectangle without a positive width and height is not valid in Qt, so an empty one asks for
    // a free spot.
    return given.isValid() ? given : QRect(freeSpotsOn(map).take(size), size);
}

Row objectRow(qint64 code, QChar kind, qint64 parent, QRect bounds, const QString& text = {})
{
    // The company is not passed in but read out of the parent's code, so the two cannot disagree.
    return Row(OBJETOS, {{OBJETOS.ObjCod, code},
                         {OBJETOS.objTipo, QString(kind)},
                         {OBJETOS.objPadre, parent},
                         {OBJETOS.objEmpr, mapcode::companyNumber(parent)},
                         {OBJETOS.objX, bounds.x()},
                         {OBJETOS.objY, bounds.y()},
                         {OBJETOS.objAncho, bounds.width()},
                         {OBJETOS.objAlto, bounds.height()},
                         {OBJETOS.objDesV, text}});
}

/// The lowest code that is not taken among the multiples of `step` inside a place.
qint64 firstFreeCode(qint64 parent, qint64 step, qint64 parentStep)
{
    // The search starts one step above the parent, whose own code is in use, and stops before the
    // next parent's range. With parent 300, step 10 and parent step 100 it tries 310 to 390; if
    // 310 and 330 are taken, it returns 320.
    const auto taken = from(OBJETOS).where(OBJETOS.objPadre == parent).values(OBJETOS.ObjCod);
    for (qint64 code = parent + step; code < parent + parentStep; code += step) {
        if (std::ranges::find(taken, code) == taken.end())
            return code;
    }
    throw CellarRefusal(ErrorCode::NoMapCode,
                        QString("No quedan números libres en %1.").arg(placeName(parent)));
}

/// `drawn` first, when a batch drew it ahead and it is free.
qint64 nextObjectCode(qint64 drawn = 0)
{
    // A drawn code that has been taken meanwhile is dropped without an error, and the numerator
    // supplies another. The root's code is never given out.
    if (drawn != 0 && drawn != mapcode::root && !find(OBJETOS, {drawn}))
        return drawn;
    for (;;) {
        const qint64 code = nextNumber(Numerator::MapObject);
        if (code != mapcode::root && !find(OBJETOS, {code}))
            return code;
    }
}

void requireWinery(qint64 object)
{
    if (kindOf(object) != "B")
        throw CellarRefusal(ErrorCode::WrongPlace, placeName(object) + " no es una bodega.");
}

void checkShape(const NewLeg& leg)
{
    const auto isLevel = [](int locations) { return locations >= 1 && locations <= 999; };
    // Zero passes although the message starts at 1: it asks createLeg to choose the number.
    if (leg.number < 0 || leg.number > 999)
        throw CellarRefusal(ErrorCode::NoMapCode, "El número de pierna debe estar entre 1 y 999.");
    // The list must not be empty, because createLeg takes its maximum afterwards.
    if (leg.levels.empty() || leg.levels.size() > 9 || !std::ranges::all_of(leg.levels, isLevel))
        throw CellarRefusal(ErrorCode::NoMapCode,
                            "Una pierna tiene de 1 a 9 niveles, de 1 a 999 ubicaciones cada uno.");
}

} // namespace

FreeMapSpots freeSpotsOn(qint64 map)
{
    std::vector<QRect> taken;
    // Objects of kind A do not count as occupying space, so a free spot may overlap them.
    for (const Row& row : from(OBJETOS).where(OBJETOS.objPadre == map && OBJETOS.objTipo != "A").all())
        taken.emplace_back(row[OBJETOS.objX], row[OBJETOS.objY], row[OBJETOS.objAncho], row[OBJETOS.objAlto]);
    return FreeMapSpots(std::move(taken));
}

qint64 createWineryObject(int company, const QString& name)
{
    if (company < 1 || company > 9)
        throw CellarRefusal(ErrorCode::WrongPlace, "Una bodega debe pertenecer a un núcleo.");
    Booking booking;
    const qint64 parent = mapcode::ofCompany(company);
    // Within a company, the lowest unused winery code is taken, so a gap is filled before the
    // range grows.
    const qint64 code = firstFreeCode(parent, mapcode::wineryStep, mapcode::companyStep);
    insert(OBJETOS,
           objectRow(code, u'B', parent, boundsOn(parent, {}, defaultMapSize(MapKind::Winery)), name));
    booking.keep();
    return code;
}

qint64 createWinery(const NewWinery& winery)
{
    Booking booking;
    // The map object comes first because the winery's row stores its code.
    const qint64 code = createWineryObject(winery.company, winery.name);
    if (!insertIfNew(BODEGAS, {{BODEGAS.bodeNro, winery.number},
                               {BODEGAS.bodeNom, winery.name},
                               {BODEGAS.bodeAbrv, winery.shortName},
                               {BODEGAS.bodeCTM, winery.crWinery ? winery.crWinery : winery.number},
                               {BODEGAS.ObjCod, code}}))
        throw CellarRefusal(ErrorCode::NoMapCode, QString("Ya existe la bodega %1.").arg(winery.number));
    booking.keep();
    return code;
}

qint64 createLeg(const NewLeg& leg)
{
    checkShape(leg);
    Booking booking;
    requireWinery(leg.winery);
    // A given number fixes the code directly, so it may already be taken and the insert below can
    // refuse it. Without a number, the first free code in the winery is used.
    const qint64 code = leg.number ? leg.winery + leg.number * mapcode::legStep
                                   : firstFreeCode(leg.winery, mapcode::legStep, mapcode::wineryStep);
    // The longest level sets the default length, whichever level that is.
    const QSize size = defaultLegSize(int(leg.levels.size()), std::ranges::max(leg.levels));
    if (!insertIfNew(OBJETOS, objectRow(code, u'P', leg.winery, boundsOn(leg.winery, leg.bounds, size),
                                        QString("PNA %1").arg(mapcode::legNumber(code)))))
        throw CellarRefusal(ErrorCode::NoMapCode, QString("Ya existe la pierna %1.").arg(leg.number));

    // Within a leg, x is the position and y the level.
    for (int level = 1; level <= int(leg.levels.size()); ++level) {
        // Position 0 stands for the level itself, and its locations count from 1 above it. Levels
        // {3, 2} give two level rows and five location rows, besides the leg's own.
        const qint64 levelCode = mapcode::ofLocation(code, level, 0);
        insert(OBJETOS, objectRow(levelCode, u'E', code, {0, level, 0, 0}));
        for (int position = 1; position <= leg.levels[level - 1]; ++position)
            insert(OBJETOS, objectRow(levelCode + position, u'U', levelCode, {position, level, 0, 0}));
    }
    booking.keep();
    return code;
}

qint64 createContainer(const NewContainer& container)
{
    if (container.capacity < 0)
        throw CellarRefusal(ErrorCode::WrongQuantity, "La capacidad no puede ser negativa.");
    Booking booking;
    // A vessel may lie in a free leg location or directly in a winery; every other type needs a
    // winery as its parent.
    if (container.type == ContainerType::Vessel && kindOf(container.parent) == "U")
        requireFreeLocation(container.parent);
    else
        requireWinery(container.parent);

    Row details(DEPOSITO, {{DEPOSITO.PileCod, container.code},
                           {DEPOSITO.PileTipo, QString(QLatin1Char(char(container.type)))},
                           {DEPOSITO.RblCd, container.wood},
                           {DEPOSITO.PileCap, container.capacity},
                           {DEPOSITO.PileMed, container.unit},
                           {DEPOSITO.PileMulti, container.multiLot ? "S" : "N"}});
    // A number given by the caller is tried once. The exchange resets it to zero, so if 15 is
    // taken, the next round draws from the numerator instead of trying 15 forever.
    qint64 drawn = container.number;
    do
        details.set(DEPOSITO.PileNro,
                    drawn != 0 ? std::exchange(drawn, 0) : nextNumber(Numerator::Container));
    while (!insertIfNew(DEPOSITO, details));

    // The map code and the container number are separate: the object row links them through
    // PileNro.
    const qint64 code = nextObjectCode(container.object);
    const QSize size =
        container.size.isEmpty() ? defaultMapSize(MapContainerType(container.type)) : container.size;
    const QString name = details[DEPOSITO.PileCod];
    // The container's code is written to both the object's text and ObjAlt, the two columns that
    // the container editor rewrites when the code changes.
    insert(OBJETOS,
           objectRow(code, u'D', container.parent, boundsOn(container.parent, container.bounds, size), name)
               .set(OBJETOS.PileNro, details[DEPOSITO.PileNro])
               .set(OBJETOS.ObjAlt, name));
    booking.keep();
    return code;
}

qint64 createMapObject(QChar kind, qint64 parent, const QString& text, QRect bounds)
{
    Booking booking;
    const qint64 code = nextObjectCode();
    // The kind decides the default size, which matters only when no valid bounds are given.
    insert(OBJETOS, objectRow(code, kind, parent,
                              boundsOn(parent, bounds, defaultMapSize(MapKind(kind.toLatin1()))), text));
    booking.keep();
    return code;
}

void placeMapObject(qint64 object, QChar kind, QRect bounds, int shape, int picture)
{
    // The kind is part of the condition, so a code that belongs to an object of another kind
    // matches no row.
    update(OBJETOS,
           {{OBJETOS.objX, bounds.x()},
            {OBJETOS.objY, bounds.y()},
            {OBJETOS.objAncho, bounds.width()},
            {OBJETOS.objAlto, bounds.height()},
            {OBJETOS.objForma, shape},
            {OBJETOS.ImagNro, picture}},
           OBJETOS.ObjCod == object && OBJETOS.objTipo == QString(kind));
}

} // namespace talmira
