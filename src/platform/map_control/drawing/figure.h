#pragma once

#include "platform/map_control/map_object.h"

#include <QRectF>

class QPainter;

namespace talmira {

enum class MapDrawing : char {
    Company,
    Winery,
    Press,
    Tank,
    Store,
    Vessel,
    Leg, ///< A whole leg, small, on its winery's map.
    Barrel,
    Location,
    Level,
    LotTag, ///< At the foot of its container.
    LotCard,
    Group,
    Label,
    Round,
    Box,
    Picture,
};

/// How an object is drawn when it is a child of the map on show.
MapDrawing mapDrawingOf(const MapObject& object);

/// Everything that a drawing shows but its texts, in pixels at 100 %. Objects that look alike share one
/// pixmap of it.
struct MapFigure {
    /// A band of wine, from the bottom up.
    struct Layer {
        QColor color;
        int percent = 0;
    };

    /// `object` must outlive the figure. `mark` is a colour that the map's view gives the object.
    MapFigure(const MapObject& object, MapDrawing drawing, QSizeF size, QColor mark);

    QRectF rect() const { return {QPointF(), size}; }

    const MapObject& object;
    MapDrawing drawing;
    QSizeF size;
    QColor color;
    std::vector<Layer> layers;
    QByteArray look; ///< Equal for figures that are painted the same.
};

/// What a location shows in the drawing of a whole leg: the colour of its first lot, 0 for an empty barrel,
/// and nothing when it is free.
std::optional<QRgb> mapWineIn(const MapObject& location);

/// How far a figure's shadow or ring may reach beyond its rectangle.
inline constexpr double mapFigureMargin = 6;

void paintMapFigure(QPainter& painter, const MapFigure& figure);

/// The parts of the drawings that their texts, their lots and the mouse need to know.
struct MapFigureParts {
    /// The strip at the foot of a container where its lots are named; empty when it is too small for one.
    static QRectF footer(QSizeF size);
    /// All of a container but its footer.
    static QRectF body(QSizeF size);
    static QRectF tankPlate(QSizeF size);
    static QRectF tankWindow(QSizeF size);
    static QRectF storeSign(QSizeF size);
    /// The name under a company, winery or press.
    static QRectF caption(QSizeF size);
    static QRectF legHeading(QSizeF size);
    static QRectF groupHeading(QSizeF size);
};

} // namespace talmira
