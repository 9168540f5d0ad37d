/*
 * Builds map objects from stored values and keeps the pictures they share. The makers for
 * containers, lots and locations go through `crearObjeto`, which picks the class by kind and fills
 * the common members, and then cast the result to its own class to add the rest. Legs are built
 * directly, because their levels must be added one by one.
 */
#include "runtime/map_objects/map_objects.h"

#include "platform/map_control/map_colors.h"

namespace talmira {

namespace {

int numberOf(const QColor& color)
{
    // No colour gives 0, and so does pure black, which `mapColorOf` therefore reads back as no
    // colour.
    return color.isValid() ? color.red() + 256 * color.green() + 65536 * color.blue() : 0;
}

MapObjectPtr objectOfKind(MapKind kind, qint64 code)
{
    // The class made here must match the kind, since the makers below use the result of their cast
    // without a null check.
    switch (kind) {
    case MapKind::Container:
        return std::make_shared<MapContainer>(code);
    case MapKind::Lot:
        return std::make_shared<MapLot>(code);
    case MapKind::Location:
        return std::make_shared<MapLocation>(code);
    case MapKind::Leg:
        return std::make_shared<MapLeg>(code);
    default:
        return std::make_shared<MapObject>(kind, code);
    }
}

// Goes down from the top level and compares at most four. {6, 5, 4} is classic, as 5 differs from
// 4. {5, 4, 4, 4, 0} is not: the empty top is passed over, and the 5 lies below the four levels
// looked at.
bool isClassic(const std::vector<int>& lengths)
{
    constexpr int levelsCompared = 4;
    int reference = 0; // Empty levels on top do not count.
    // The lower bound stops at 0 for a leg with fewer than four levels.
    for (int level = int(lengths.size()) - 1; level >= std::max(int(lengths.size()) - levelsCompared, 0);
         --level) {
        // Once a filled level has set the reference, an empty one below it counts as a difference.
        if (reference == 0)
            reference = lengths[level];
        else if (lengths[level] != reference)
            return true;
    }
    return false;
}

std::map<int, MapPicturePtr>& pictures()
{
    // Built at the first call and kept until the process ends.
    static std::map<int, MapPicturePtr> byNumber;
    return byNumber;
}

} // namespace

QColor mapColorOf(int number)
{
    // Red is the lowest byte: 33023 is 255 + 256 × 128, so it gives red 255, green 128 and blue 0.
    // Negative numbers are no colour either.
    return number > 0 ? QColor(number & 0xff, number >> 8 & 0xff, number >> 16 & 0xff) : QColor();
}

int miColor(int index)
{
    return numberOf(mapTableColor(index));
}

int refColor(const MapObject& object)
{
    return numberOf(object.color);
}

MapObjectPtr crearObjeto(qint64 code, MapKind kind, const QString& description, const QString& tip,
                         QRect rect, int shape, int color, MapPicturePtr picture, int company, qint64 parent)
{
    MapObjectPtr object = objectOfKind(kind, code);
    object->description = description;
    object->tip = tip;
    // Writes the four numbers straight into the object's members.
    rect.getRect(&object->x, &object->y, &object->width, &object->height);
    object->shape = shape;
    object->color = mapColorOf(color);
    object->picture = std::move(picture);
    object->company = company;
    object->parent = parent;
    return object;
}

std::shared_ptr<MapContainer> crearDeposito(qint64 code, QRect rect, int shape, int company, bool multiLot,
                                            const QString& containerCode, qint64 parent)
{
    // Replaced only when both sides are missing; the position stays. A rectangle with one positive
    // side is kept as it came.
    if (rect.width() <= 0 && rect.height() <= 0)
        rect.setSize({MapContainer::unsized, MapContainer::unsized});
    // Trimmed, so the code " 12 " gives the description "DEPOSITO 12" and the tip "12".
    const QString name = containerCode.trimmed();
    auto container = toDeposito(crearObjeto(code, MapKind::Container, QStringLiteral("DEPOSITO ") + name,
                                            name, rect, shape, 0, {}, company, parent));
    container->multiLot = multiLot;
    return container;
}

std::shared_ptr<MapLot> crearLote(qint64 container, QRect rect, int color, qint64 number,
                                  const QString& reference, const QString& product, int vintage,
                                  const QString& description, const QString& state)
{
    // The lot's number serves as its code and the container's code as its parent. Colour is passed
    // as 0 because `setLote` sets it next, together with tag and product.
    auto lot = toLote(crearObjeto(number, MapKind::Lot, description, description, rect, MapShape::Box, 0, {},
                                  0, container));
    setLote(*lot, color, product);
    lot->reference = reference;
    lot->vintage = vintage;
    lot->state = state;
    return lot;
}

std::shared_ptr<MapLocation> crearUbicacion(qint64 code, const QString& tip, int color, int company,
                                            qint64 parent)
{
    // Has no description and an empty rectangle at the origin.
    return toUbicacion(
        crearObjeto(code, MapKind::Location, {}, tip, {}, MapShape::Round, color, {}, company, parent));
}

std::shared_ptr<MapLeg> crearPierna(qint64 code, const QString& description, const std::vector<int>& lengths,
                                    qint64 parent)
{
    auto leg = std::make_shared<MapLeg>(code);
    leg->description = description;
    leg->parent = parent;
    // `addLevel` is called from the lowest level up, in the order of `lengths`.
    for (const int length : lengths)
        leg->addLevel(length);
    leg->classic = isClassic(lengths);
    if (code / 10'000 % 1000 < 900)
        leg->line = 2;
    return leg;
}

void setLote(MapLot& lot, int color, const QString& product)
{
    lot.color = mapColorOf(color);
    // Tag and product get the same text here; changing one of them later does not change the
    // other.
    lot.tag = product;
    lot.product = product;
}

std::shared_ptr<MapContainer> toDeposito(const MapObjectPtr& object)
{
    // Shares ownership with `object`. A null pointer gives null, as does an object of another
    // class.
    return std::dynamic_pointer_cast<MapContainer>(object);
}

std::shared_ptr<MapLot> toLote(const MapObjectPtr& object)
{
    return std::dynamic_pointer_cast<MapLot>(object);
}

std::shared_ptr<MapLocation> toUbicacion(const MapObjectPtr& object)
{
    return std::dynamic_pointer_cast<MapLocation>(object);
}

std::shared_ptr<MapContainer> getObjeto(const MapLeg& leg, int level, int position)
{
    const auto location = leg.locationAt({level, position});
    // Null both when the leg has no such place and when no container is there.
    return location ? location->container() : nullptr;
}

MapPicturePtr buscarImagen(int number)
{
    const auto found = pictures().find(number);
    // Null means that the number was never added, or was cleared since. A number whose file could
    // not be read has an entry with a null image instead.
    return found == pictures().end() ? nullptr : found->second;
}

MapPicturePtr agregarImagen(int number, const QString& file)
{
    // Replaces an earlier picture of that number. Those who hold the old one keep it, as pictures
    // are shared and constant.
    return pictures()[number] = std::make_shared<MapPicture>(MapPicture{number, QImage(file)});
}

void borrarImagenes()
{
    // Empties the table only; a picture still held elsewhere lives on until its last holder lets
    // go.
    pictures().clear();
}

} // namespace talmira
