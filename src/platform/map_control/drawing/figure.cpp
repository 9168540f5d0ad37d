/*
 * Decides how an object of the map is drawn and gathers what its painter needs: size, colour,
 * layers of wine and `look`, the key by which equal figures share a pixmap. mapDrawingOf() picks a
 * drawing, the MapFigure constructor fills in the rest, and the painters read the result.
 * MapFigureParts splits a size into areas, which painters and lettering both ask for so that texts
 * land on the parts painted for them.
 */
#include "platform/map_control/drawing/figure.h"

#include "platform/map_control/map_colors.h"
#include "platform/map_control/map_leg.h"

namespace talmira {

namespace {

/// The wine in a container, in steps of `step` percent. No lot is too small to be seen.
std::vector<MapFigure::Layer> layersOf(const MapContainer& container, int step)
{
    constexpr double levelWithoutCapacity = 0.8;
    const auto lots = container.lots();
    double contents = 0;
    for (const MapLot* lot : lots)
        contents += lot->quantity.toDouble();
    const double capacity = container.capacity.toDouble();
    // Lots that exceed the capacity set the scale themselves, so their shares stay within 100
    // percent before rounding. Without a capacity the contents fill 80 percent: 400 is measured
    // against 500.
    const double full = capacity > 0 ? std::max(capacity, contents) : contents / levelWithoutCapacity;

    std::vector<MapFigure::Layer> layers;
    for (const MapLot* lot : lots) {
        // With neither a capacity nor a quantity, the lots share the 80 percent equally, 40 each
        // for two.
        const double percent =
            100 * (full > 0 ? lot->quantity.toDouble() / full : levelWithoutCapacity / double(lots.size()));
        // With step 10, 37 percent becomes 40 and 2 percent is raised to 10; with step 1 the least
        // is 3. Because small lots are raised, the layers can add up to more than the true
        // filling.
        layers.push_back({wineColorOf(*lot), std::max(qRound(percent / step) * step, std::max(step, 3))});
    }
    return layers;
}

template <typename T>
void append(QByteArray& bytes, const T& value)
{
    // Copies the bytes of the value as they lie in memory, so `T` must be a plain value without
    // padding or pointers; otherwise equal values could give different keys.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A whole leg is drawn from what stands in it, so that legs that hold the same share a pixmap.
void appendLeg(QByteArray& bytes, const MapObject& object)
{
    const auto* leg = dynamic_cast<const MapLeg*>(&object);
    if (!leg)
        return append(bytes, object.code);
    append(bytes, std::array{int(leg->classic), leg->line, leg->levelCount()});
    // One above the largest QRgb, so it can match neither a colour nor the 0 of an empty barrel.
    constexpr quint64 free = quint64(1) << 32;
    for (const MapObjectPtr& level : leg->children) {
        // The count marks where a level ends. Without it, levels of 2 and 3 free locations would
        // read the same as 3 and 2.
        append(bytes, int(level->children.size()));
        for (const MapObjectPtr& location : level->children) {
            const auto wine = mapWineIn(*location);
            append(bytes, wine ? quint64(*wine) : free);
        }
    }
}

} // namespace

// Looks just at the first child of the location and that child's first lot. Both leg() and
// appendLeg() go through here, so what is painted and what is in the key agree.
std::optional<QRgb> mapWineIn(const MapObject& location)
{
    if (location.children.empty())
        return {};
    const MapObjectList& lots = location.children.front()->children;
    return lots.empty() ? 0 : wineColorOf(*lots.front()).rgba();
}

// The first match wins: a usable picture, then a group, then an explicit shape, and only then the
// type of container or the kind. Barrel, Location, Level, LotTag and LotCard are never returned; a
// caller that wants one passes it to MapFigure itself.
MapDrawing mapDrawingOf(const MapObject& object)
{
    if (object.picture && !object.picture->image.isNull())
        return MapDrawing::Picture;
    if (object.kind == MapKind::Group)
        return MapDrawing::Group;
    if (object.shape == MapShape::Round || object.shape == MapShape::Box)
        return object.shape == MapShape::Round ? MapDrawing::Round : MapDrawing::Box;
    if (const auto* container = dynamic_cast<const MapContainer*>(&object)) {
        return container->type == MapContainerType::Store    ? MapDrawing::Store
               : container->type == MapContainerType::Vessel ? MapDrawing::Vessel
                                                             : MapDrawing::Tank;
    }
    switch (object.kind) {
    case MapKind::System:
    case MapKind::Company:
        return MapDrawing::Company;
    case MapKind::Winery:
        return MapDrawing::Winery;
    case MapKind::Press:
        return MapDrawing::Press;
    case MapKind::Leg:
        return MapDrawing::Leg;
    case MapKind::Container:
        return MapDrawing::Tank;
    case MapKind::Label:
    case MapKind::ViewLabel:
        return MapDrawing::Label;
    default:
        return MapDrawing::Box;
    }
}

MapFigure::MapFigure(const MapObject& object, MapDrawing drawing, QSizeF size, QColor mark)
    : object(object), drawing(drawing), size(size), color(mark.isValid() ? mark : object.color)
{
    // A lot shows the colour of its wine even when the view gives a mark.
    if (object.kind == MapKind::Lot)
        color = wineColorOf(object);
    // Barrels come in thousands: coarser levels leave few different looks.
    if (const auto* container = dynamic_cast<const MapContainer*>(&object))
        layers =
            layersOf(*container, drawing == MapDrawing::Barrel || drawing == MapDrawing::Vessel ? 10 : 1);

    // Whatever a painter reads from the figure or its object must go into `look`, or figures that
    // differ would share one pixmap. A new property in a drawing needs an entry here too.
    look.reserve(48);
    append(look, drawing);
    append(look, object.kind);
    append(look, size);
    append(look, color.isValid() ? color.rgba() : 0);
    for (const Layer& layer : layers)
        append(look, std::array{layer.color.rgba(), QRgb(layer.percent)});
    if (drawing == MapDrawing::Leg)
        appendLeg(look, object);
    else if (drawing == MapDrawing::Group)
        append(look, object.code);
    else if (drawing == MapDrawing::Picture)
        append(look, object.picture->image.cacheKey());
    else if (drawing == MapDrawing::Location)
        append(look, object.children.empty());
}

QRectF MapFigureParts::footer(QSizeF size)
{
    const double height = size.height() >= 70 && size.width() >= 40 ? 20 : 0;
    return {0, size.height() - height, size.width(), height};
}

QRectF MapFigureParts::body(QSizeF size)
{
    // A figure of 100 by 120 has its footer from 100 to 120 and a body 96 high, with a gap of 4.
    // Below 70 high or 40 wide there is no footer and the body takes everything.
    const QRectF foot = footer(size);
    return {0, 0, size.width(), foot.isEmpty() ? size.height() : foot.top() - 4};
}

QRectF MapFigureParts::tankPlate(QSizeF size)
{
    const QRectF tank = body(size);
    return {tank.width() * 0.1, std::min(tank.height() * 0.1, 14.0), tank.width() * 0.8,
            std::min(tank.height() * 0.2, 20.0)};
}

QRectF MapFigureParts::tankWindow(QSizeF size)
{
    // For a body of 100 by 96 the plate runs from 9.6 to 28.8, so the window starts at 29.8 and
    // ends at 79.7, with 15 free on either side. The fixed maxima stop the borders from growing
    // with large tanks.
    const QRectF tank = body(size);
    const double inset = std::min(tank.width() * 0.15, 18.0);
    return {QPointF(inset, tankPlate(size).bottom() + 1),
            QPointF(tank.right() - inset, tank.bottom() - std::min(tank.height() * 0.17, 24.0))};
}

QRectF MapFigureParts::storeSign(QSizeF size)
{
    const QRectF store = body(size);
    return {store.width() * 0.25, store.height() * 0.09, store.width() * 0.5, store.height() * 0.18};
}

QRectF MapFigureParts::caption(QSizeF size)
{
    const double height = std::min(size.height() * 0.4, 34.0);
    return {4, size.height() - height - 2, size.width() - 8, height};
}

QRectF MapFigureParts::legHeading(QSizeF size)
{
    return {11, 4, size.width() - 22, std::min(size.height() * 0.3, 22.0)};
}

QRectF MapFigureParts::groupHeading(QSizeF size)
{
    return {0, 0, size.width(), std::min(size.height(), 28.0)};
}

} // namespace talmira
