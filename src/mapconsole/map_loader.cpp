/*
 * Builds the object tree of one map from the database, and saves an object's place on its map.
 * pgetmapa reads the map's own row and gives it to a MapLoader, whose constructor does the whole
 * load: children, level lengths, the map object, what stands in its legs, and the lots last. The
 * steps share indexes by code that make() fills as it creates legs and containers, so a later step
 * finds the objects of an earlier one without another query. Pictures are taken from a shared
 * store when already there, and psetprop commits its own change.
 */
#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/products.h"
#include "mapconsole/console_programs.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/unit_conversion.h"

#include <unordered_map>

namespace talmira {

namespace {

/// The symbols of a load's units, looked up once each: thousands of containers and lots share a few.
class Symbols {
public:
    // The reference stays good while this object lives, because adding to a std::map does not move
    // its entries. A unit that findUnit does not know is kept with the symbol of a default Unit,
    // so it is not looked up again either.
    const QString& of(int unit)
    {
        const auto known = m_symbols.find(unit);
        return known != m_symbols.end()
                   ? known->second
                   : m_symbols.emplace(unit, findUnit(unit).value_or(Unit()).symbol).first->second;
    }

private:
    std::map<int, QString> m_symbols;
};

// Serves both the map's own row and its children. The joins are left joins because an object has a
// container, a picture, a company or a winery row according to its kind, and an inner join would
// drop the rest.
Query objects()
{
    return from(OBJETOS)
        .leftJoin(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
        .leftJoin(IMAGENES, IMAGENES.ImagNro == OBJETOS.ImagNro)
        .leftJoin(EMPRESA, EMPRESA.EmprNro == OBJETOS.objEmpr)
        .leftJoin(BODEGAS, BODEGAS.ObjCod == OBJETOS.ObjCod)
        .select(OBJETOS.columns())
        .select({DEPOSITO.PileCod, DEPOSITO.PileTipo, DEPOSITO.PileCap, DEPOSITO.PileMed, DEPOSITO.PileMulti,
                 IMAGENES.ImagNro, IMAGENES.ImagArch, EMPRESA.EmprNom, BODEGAS.bodeNom})
        .orderBy({OBJETOS.ObjCod});
}

QString nameOf(MapKind kind, const Row& row)
{
    return kind == MapKind::System    ? "Orvenda Selvar"
           : kind == MapKind::Company ? row[EMPRESA.EmprNom]
           : kind == MapKind::Winery  ? row[BODEGAS.bodeNom]
                                      : row[OBJETOS.objDesV];
}

// Needs just the two IMAGENES columns in the row, so it takes a full object row, a container row
// of a leg or a bare IMAGENES row alike. Number 0 means no picture.
MapPicturePtr pictureOf(const Row& row)
{
    const int number = row[IMAGENES.ImagNro];
    if (number == 0)
        return {};
    const MapPicturePtr known = buscarImagen(number);
    return known ? known : agregarImagen(number, row[IMAGENES.ImagArch]);
}

MapPlace placeOf(qint64 location)
{
    return {mapcode::levelNumber(location), mapcode::position(location)};
}

/// The columns that make a container of a leg.
std::vector<Term> containerColumns()
{
    // Must hold each column that make(), makeContainer() and pictureOf() read for a container;
    // extend it when they read another. The description is absent because a container is named by
    // its PileCod, not by nameOf().
    return {OBJETOS.ObjCod,   OBJETOS.objPadre, OBJETOS.objEmpr,    OBJETOS.objX,     OBJETOS.objY,
            OBJETOS.objAncho, OBJETOS.objAlto,  OBJETOS.objForma,   DEPOSITO.PileCod, DEPOSITO.PileTipo,
            DEPOSITO.PileCap, DEPOSITO.PileMed, DEPOSITO.PileMulti, IMAGENES.ImagNro, IMAGENES.ImagArch};
}

/// Reads a map with the same five statements, however much it shows. What stands in legs comes in thousands,
/// so it is read by kind, each with no more columns than it needs.
class MapLoader {
public:
    // The order of the calls matters: make() passes the level lengths to a new leg, fillLegs()
    // looks for legs that make() has entered, and addLots() pours into containers that both
    // addChild() and fillLegs() may have made.
    MapLoader(const Row& row, MapKind kind, int view)
        : m_code(row[OBJETOS.ObjCod]), m_kind(kind), m_view(view)
    {
        const std::vector<Row> members = objects().where(OBJETOS.objPadre == m_code).all();
        measureLegs();
        m_map = make(row, kind);
        m_map->tag = QString::number(view);
        for (const Row& member : members)
            addChild(member);
        fillLegs();
        addLots();
    }

    MapObjectPtr map() const { return m_map; }

private:
    // The number of the unit is kept beside the container because the container itself stores the
    // symbol, and pour() needs the number to convert.
    struct Holder {
        std::shared_ptr<MapContainer> container;
        int unit;
    };

    /// A winery's map shows what is in its legs too, whose codes follow the winery's own.
    Condition isOnMap(const Column<qint64>& parent) const
    {
        // The range includes its start and excludes its end. With the span of 1 used for other
        // kinds, a map with code 500 takes parents from 500 up to but not including 501, that is,
        // its direct children.
        const qint64 span = m_kind == MapKind::Winery ? mapcode::wineryStep
                            : m_kind == MapKind::Leg  ? mapcode::legStep
                                                      : 1;
        return parent >= m_code && parent < m_code + span;
    }

    /// A level is as long as its last location, whose parent it is.
    void measureLegs()
    {
        // Grouping by parent gives one row per level, with the highest location code in it; the
        // level and the length are both read out of that code.
        for (const qint64 code : from(OBJETOS)
                                     .where(OBJETOS.objTipo == "U" && isOnMap(OBJETOS.objPadre))
                                     .groupBy({OBJETOS.objPadre})
                                     .values(maximumOf(OBJETOS.ObjCod))) {
            const MapPlace place = placeOf(code);
            // Level 0 would index the vector at -1 below.
            if (place.level == 0)
                continue;
            // The vector grows and does not shrink, so levels may arrive in any order and gaps
            // stay 0. A leg whose level 1 ends at position 5 and level 3 at position 8 gets {5, 0,
            // 8}.
            std::vector<int>& lengths = m_levelLengths[mapcode::legOf(code)];
            lengths.resize(std::max(int(lengths.size()), place.level));
            lengths[place.level - 1] = std::max(lengths[place.level - 1], place.position);
        }
    }

    // Sets what is particular to a container and enters it in m_containers for addLots(). The
    // fields common to all objects are left to make().
    MapObjectPtr makeContainer(const Row& row)
    {
        const qint64 code = row[OBJETOS.ObjCod];
        auto container =
            crearDeposito(code, {}, 0, 0, row[DEPOSITO.PileMulti] == u"S", row[DEPOSITO.PileCod], 0);
        const QString type = row[DEPOSITO.PileTipo];
        // Any type other than A or V, a blank one included, becomes a tank.
        container->type = type == u"A"   ? MapContainerType::Store
                          : type == u"V" ? MapContainerType::Vessel
                                         : MapContainerType::Tank;
        container->capacity = row[DEPOSITO.PileCap];
        container->unit = m_symbols.of(row[DEPOSITO.PileMed]);
        m_containers[code] = {container, row[DEPOSITO.PileMed]};
        return container;
    }

    // A leg is entered in m_legs here, whether it is the map itself or a child of it. One without
    // locations gets an empty list of lengths, which the [] creates.
    MapObjectPtr make(const Row& row, MapKind kind)
    {
        const qint64 code = row[OBJETOS.ObjCod];
        MapObjectPtr object;
        if (kind == MapKind::Container)
            object = makeContainer(row);
        else if (kind == MapKind::Leg)
            object = m_legs[code] = crearPierna(code, nameOf(kind, row), m_levelLengths[code], 0);
        else
            object = crearObjeto(code, kind, nameOf(kind, row));
        object->parent = row[OBJETOS.objPadre];
        object->company = row[OBJETOS.objEmpr];
        object->x = row[OBJETOS.objX];
        object->y = row[OBJETOS.objY];
        object->width = row[OBJETOS.objAncho];
        object->height = row[OBJETOS.objAlto];
        // Raises a stored shape below Own to Own.
        object->shape = std::max(row[OBJETOS.objForma], MapShape::Own);
        object->picture = pictureOf(row);
        return object;
    }

    // Rows whose type letter has no kind are passed over. The normal view leaves out the view
    // labels, and the other views leave out the ordinary labels.
    void addChild(const Row& row)
    {
        const auto kind = mapKindOf(row[OBJETOS.objTipo]);
        const MapKind otherViewsLabel = m_view == MapViews::Normal ? MapKind::ViewLabel : MapKind::Label;
        // A leg makes its own levels.
        if (kind && kind != otherViewsLabel && m_kind != MapKind::Leg)
            m_map->add(make(row, *kind));
    }

    // Accepts the code of a leg or of something inside it. Null when that leg has not been made
    // for this map.
    std::shared_ptr<MapLeg> legOf(qint64 code) const
    {
        const auto leg = m_legs.find(mapcode::legOf(code));
        return leg == m_legs.end() ? nullptr : leg->second;
    }

    /// The containers in their locations, and the permanent sets. Of two containers in one location, the one
    /// with the higher code stands there.
    void fillLegs()
    {
        for (const Row& row : from(OBJETOS)
                                  .leftJoin(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                                  .leftJoin(IMAGENES, IMAGENES.ImagNro == OBJETOS.ImagNro)
                                  .select(containerColumns())
                                  .where(OBJETOS.objTipo == "D" && isOnMap(OBJETOS.objPadre))
                                  .all()) {
            const qint64 parent = row[OBJETOS.objPadre];
            const auto leg = legOf(parent);
            // The statement also returns containers that stand directly on the map, outside its
            // legs. They must be skipped before make(): a second object would replace the first in
            // m_containers and take its lots, while the map shows the first.
            if (!leg)
                continue;
            const MapPlace place = placeOf(parent);
            const MapObjectPtr container = make(row, MapKind::Container);
            // The statement has no order, so the codes decide: of 10 and 12 in one location, 12
            // ends up there whichever is read first.
            if (const auto standing = getObjeto(*leg, place.level, place.position);
                !standing || standing->code < container->code)
                leg->put(place, container);
        }
        for (const Row& row : from(OBJETOS)
                                  .select({OBJETOS.ObjCod, OBJETOS.objPadre, OBJETOS.objX, OBJETOS.objY})
                                  .where(OBJETOS.objTipo == "C" && isOnMap(OBJETOS.objPadre))
                                  .orderBy({OBJETOS.ObjCod})
                                  .all()) {
            // In a set's row objX and objY hold location codes instead of coordinates, hence
            // placeOf() on both.
            if (const auto leg = legOf(row[OBJETOS.objPadre]))
                leg->markSet(row[OBJETOS.ObjCod], placeOf(row[OBJETOS.objX]), placeOf(row[OBJETOS.objY]));
        }
    }

    void addLots()
    {
        // A container's own map asks for lots by the container's code, while other maps ask by its
        // parent's, which LOTDEP carries, and so need no join to OBJETOS. A lot without a product
        // row is kept.
        for (const Row& row :
             from(LOTDEP)
                 .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                 .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
                 .select({LOTDEP.ObjCod, LOTES.LoteNro, LOTES.ElabNro, LOTES.ElabFch, LOTES.LoteCant,
                          LOTES.LoteMed, PRODUCTO.ElabNom, PRODUCTO.ElabColor})
                 .where(m_kind == MapKind::Container ? LOTDEP.ObjCod == m_code : isOnMap(LOTDEP.loteObjPad))
                 .all()) {
            // Containers that were not made for this map have no holder, and their lots are
            // dropped.
            if (const auto holder = m_containers.find(row[LOTDEP.ObjCod]); holder != m_containers.end())
                pour(row, holder->second);
        }
        // By number; few containers hold more than one, and sorting them all in the statement costs more.
        for (const auto& [code, holder] : m_containers) {
            if (holder.container->children.size() > 1)
                std::ranges::sort(holder.container->children, {}, &MapObject::code);
        }
    }

    void pour(const Row& row, const Holder& holder)
    {
        // ElabColor is not the wine's colour but the one the map fills the product's lots with.
        auto lot = crearLote(holder.container->code, {}, row[PRODUCTO.ElabColor], row[LOTES.LoteNro], {},
                             row[LOTES.ElabNro], row[LOTES.ElabFch], {}, {});
        lot->productName = row[PRODUCTO.ElabNom];
        // In the unit of the capacity, for the level drawn to be true.
        int unit = 0;
        pconvertir(row[LOTES.LoteCant], row[LOTES.LoteMed], holder.unit, lot->quantity, unit);
        // The symbol follows the unit that pconvertir hands back, not the one asked for.
        lot->unit = m_symbols.of(unit);
        holder.container->add(lot);
    }

    const qint64 m_code;
    const MapKind m_kind;
    const int m_view;
    MapObjectPtr m_map;
    // By leg code, then by level less one. Complete before the first leg is made.
    std::map<qint64, std::vector<int>> m_levelLengths;
    std::map<qint64, std::shared_ptr<MapLeg>> m_legs;
    std::unordered_map<qint64, Holder> m_containers;
    Symbols m_symbols;
};

} // namespace

// The map comes back null when the code has no row or its type letter has no kind, so callers must
// test it.
void pgetmapa(qint64 code, int view, MapObjectPtr& map)
{
    const auto row = objects().where(OBJETOS.ObjCod == code).first();
    const auto kind = row ? mapKindOf((*row)[OBJETOS.objTipo]) : std::nullopt;
    map = kind ? MapLoader(*row, *kind, view).map() : nullptr;
}

MapPicturePtr storedPicture(int number)
{
    const auto row = find(IMAGENES, {number});
    return row ? pictureOf(*row) : nullptr;
}

// Only the kinds with these letters can be opened as a map of their own.
void pesmapa(MapKind kind, bool& isMap)
{
    isMap = QStringView(u"MNBPD").contains(letterOf(kind));
}

// Commits at once, so it does not suit a caller that wants to group it with other changes. Picture
// 0 is stored for none, as pictureOf() expects.
void psetprop(const MapObject& object)
{
    placeMapObject(object.code, letterOf(object.kind).front(),
                   QRect(object.x, object.y, object.width, object.height), object.shape,
                   object.picture ? object.picture->number : 0);
    commit();
}

} // namespace talmira
