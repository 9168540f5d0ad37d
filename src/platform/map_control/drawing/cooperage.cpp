/*
 * Paints wooden vessels, single barrels, the places for barrels and the small drawing of a whole
 * leg. vessel() and barrel() work from back to front: shadow, wood and iron, then a window that
 * shows the figure's wine. leg() takes the places of its barrels from LegLayout in units of one
 * barrel, scales them to the room under its heading, and stamps one small pixmap per colour of
 * wine.
 */
#include "platform/map_control/drawing/strokes.h"

#include "platform/map_control/drawing/leg_layout.h"
#include "platform/map_control/map_colors.h"

#include <QtMath>

namespace talmira::strokes {

namespace {

constexpr QColor emptyWood{0xf6, 0xec, 0xd9};

/// The curve of a stave of a standing barrel, from the top down; `side` runs from -1 to 1.
QPainterPath stave(const QRectF& rect, double side)
{
    const double middle = rect.center().x();
    const double half = rect.width() / 2 * side;
    QPainterPath path({middle + half * 0.76, rect.top()});
    // At its middle the curve reaches 0.25 × 0.76 + 0.5 × 1.24 + 0.25 × 0.76 = 1 times `half`, so
    // at side 1 the belly just touches the edge of `rect` at mid-height.
    path.quadTo({middle + half * 1.24, rect.center().y()}, {middle + half * 0.76, rect.bottom()});
    return path;
}

void setRing(QPainter& painter, const MapFigure& figure)
{
    if (figure.color.isValid())
        painter.strokePath(ellipse(inset(figure.rect(), 2.5)), QPen(figure.color, 5));
}

/// A barrel of a small leg. `wine` is 0 for an empty barrel, and absent for a free location.
QPixmap smallBarrel(double side, double pixelRatio, std::optional<QRgb> wine)
{
    // Rounded up so that no part of a pixel is cut off: side 20.3 at ratio 1.5 needs 30.45 and
    // gets 31 device pixels. Once the ratio is set, the painter below works in units of `side`.
    QPixmap pixmap(qCeil(side * pixelRatio), qCeil(side * pixelRatio));
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = inset({0, 0, side, side}, side * 0.05);
    if (!wine) {
        painter.strokePath(ellipse(inset(rect, side * 0.05)), QPen(MapInk::outline, side * 0.06));
        return pixmap;
    }
    shape(painter, ellipse(rect), down(rect, {{0, MapInk::oak.lighter(112)}, {1, MapInk::oak.darker(112)}}),
          MapInk::darkOak.lighter(130), side * 0.05);
    painter.fillPath(ellipse(inset(rect, side * 0.17)), *wine ? QColor(*wine) : emptyWood);
    return pixmap;
}

} // namespace

void vessel(QPainter& painter, const MapFigure& figure)
{
    const QRectF area = MapFigureParts::body(figure.size);
    const QRectF rect = area.adjusted(area.width() * 0.06, 1, -area.width() * 0.06, -1);
    QPainterPath outline = stave(rect, -1);
    // The right side is reversed so that the outline runs down the left, across the foot and up
    // the right. Unreversed, the joining line would cross the barrel from the left foot to the
    // right top.
    outline.connectPath(stave(rect, 1).toReversed());
    outline.closeSubpath();

    floorShadow(painter, rect);
    painter.fillPath(outline, across(rect, {{0, MapInk::oak.darker(125)},
                                            {0.32, MapInk::oak.lighter(118)},
                                            {1, MapInk::oak.darker(140)}}));
    for (const double side : {-0.68, -0.25, 0.25, 0.68})
        painter.strokePath(stave(rect, side), QPen(withAlpha(MapInk::darkOak, 70), 1));
    const QBrush iron =
        across(rect, {{0, MapInk::iron}, {0.32, MapInk::iron.lighter(200)}, {1, MapInk::iron.darker(120)}});
    for (const double at : {0.03, 0.36, 0.91}) {
        // Hoops span the wider `area`, and the intersection then trims them to the bulge of the
        // outline.
        const QRectF hoop(area.left(), rect.top() + rect.height() * at, area.width(), rect.height() * 0.055);
        painter.fillPath(outline.intersected(rounded(hoop, 0)), iron);
    }
    painter.strokePath(outline, QPen(MapInk::darkOak, 1));

    // The window covers 0.46 to 0.86 of the height, between the middle hoop, which ends at 0.415,
    // and the lowest, which starts at 0.91.
    const QPainterPath window = rounded({rect.left() + rect.width() * 0.2, rect.top() + rect.height() * 0.46,
                                         rect.width() * 0.6, rect.height() * 0.4},
                                        5);
    wine(painter, window, figure.layers, emptyWood);
    painter.strokePath(window, QPen(withAlpha(MapInk::darkOak, 190), 1));
}

void barrel(QPainter& painter, const MapFigure& figure)
{
    const QRectF rect = inset(figure.rect(), 1);
    const double radius = rect.width() / 2;
    const QPointF centre = rect.center();

    painter.fillPath(ellipse(rect.translated(0, 2)), QColor(60, 45, 30, 36));
    painter.fillPath(ellipse(rect), down(rect, {{0, MapInk::iron.lighter(165)}, {1, MapInk::iron}}));
    const QRectF chime = inset(rect, radius * 0.07);
    painter.fillPath(ellipse(chime), down(rect, {{0, MapInk::oak}, {1, MapInk::oak.darker(128)}}));
    painter.setPen(QPen(withAlpha(MapInk::darkOak, 110), 0.8));
    for (int angle = 0; angle < 360; angle += 15) {
        // One ray every 15 degrees makes 24 joints between staves. They end at 0.93 of the radius,
        // where the wood meets the iron, and start at 0.78, just under the edge of the head, which
        // is painted later and reaches 0.8.
        const QPointF ray = QLineF::fromPolar(radius, angle).p2();
        painter.drawLine(centre + ray * 0.78, centre + ray * 0.93);
    }

    const QRectF head = inset(rect, radius * 0.2);
    shape(painter, ellipse(head),
          down(head, {{0, MapInk::paleOak.darker(112)}, {0.2, MapInk::paleOak}, {1, MapInk::paleOak}}),
          withAlpha(MapInk::darkOak, 150));
    painter.setPen(QPen(withAlpha(MapInk::darkOak, 26), 1));
    for (const double at : {-0.6, -0.2, 0.2, 0.6}) {
        const double x = centre.x() + at * head.width() / 2;
        // Half the chord of the head at this distance from its centre, so that the joints end on
        // its rim: at 0.6 it is 0.8 of the half height.
        const double half = std::sqrt(1 - at * at) * head.height() / 2;
        painter.drawLine(QLineF(x, centre.y() - half, x, centre.y() + half));
    }

    const QRectF glass = inset(head, radius * 0.06);
    QPainterPath window;
    // Qt counts angles anticlockwise from three o'clock, so 190 plus 160 sweeps through the bottom
    // to 350. Closing the path gives a level surface a little below the centre, which leaves the
    // upper half to the name and quantity from letterBarrel(). Without the move, arcTo would first
    // draw a line from the path's origin.
    window.arcMoveTo(glass, 190);
    window.arcTo(glass, 190, 160);
    window.closeSubpath();
    wine(painter, window, figure.layers, emptyWood);
    painter.strokePath(window, QPen(withAlpha(MapInk::darkOak, 120), 0.8));

    setRing(painter, figure);
    // Painted after the ring so that it covers it. letterBarrel() writes the position in the top
    // 16 percent of the figure, which is where this lies.
    const QRectF bung(centre.x() - radius * 0.27, 0.5, radius * 0.54, radius * 0.3);
    shape(painter, rounded(bung, 4), QColor(0xfbf7ef), withAlpha(MapInk::darkOak, 150), 0.8);
}

void location(QPainter& painter, const MapFigure& figure)
{
    const QPainterPath circle = ellipse(inset(figure.rect(), 2.5));
    if (figure.object.children.empty()) {
        painter.fillPath(circle, QColor(255, 255, 255, 170));
        painter.strokePath(circle, QPen(MapInk::outline.darker(115), 1.4, Qt::DashLine));
    } else {
        shape(painter, circle, emptyWood, MapInk::oak, 2);
    }
    setRing(painter, figure);
}

void leg(QPainter& painter, const MapFigure& figure)
{
    card(painter, rounded(inset(figure.rect(), 0.5), 9));
    const auto* leg = dynamic_cast<const MapLeg*>(&figure.object);
    const double top = MapFigureParts::legHeading(figure.size).bottom() + 4;
    const QRectF room = figure.rect().adjusted(11, top, -11, -9);
    // An object that is no MapLeg, a leg without levels or a figure too small for barrels keeps
    // just its card.
    if (!leg || leg->children.empty() || room.isEmpty())
        return;

    const LegLayout layout(*leg);
    // The largest barrel that fits both ways, up to 44 pixels. A layout of 4 by 3.36 in a room of
    // 200 by 120 gives min(50, 35.7, 44) = 35.7. The layout is at least one barrel wide and has a
    // beam on the floor, so neither divisor is zero.
    const double side =
        std::min({room.width() / layout.size.width(), room.height() / layout.size.height(), 44.0});
    QTransform toFigure;
    // Qt applies the later call first: a point is scaled, then moved. The leg is centred across
    // the room and stands on its lower edge.
    toFigure.translate(room.center().x() - layout.size.width() * side / 2,
                       room.bottom() - layout.size.height() * side);
    toFigure.scale(side, side);
    for (const QRectF& beam : layout.beams)
        painter.fillPath(rounded(toFigure.mapRect(beam), 1), leg->classic ? MapInk::darkOak : MapInk::steel);

    // Each colour of barrel is drawn once and stamped, pixel for pixel.
    const QTransform toDevice = toFigure * painter.transform();
    // The beams above need the painter's own transform, while the stamps must not be scaled again;
    // their places come from `toDevice`. The identity transform stays on the painter when this
    // function returns.
    painter.setWorldTransform(QTransform());
    // A free location (no value) and an empty barrel (0) are different keys, so each has its own
    // stamp.
    std::map<std::optional<QRgb>, QPixmap> stamps;
    for (int level = 0; level < leg->levelCount(); ++level) {
        QPointF corner = layout.levelOrigins[level];
        for (const MapObjectPtr& location : leg->children[level]->children) {
            const auto wine = mapWineIn(*location);
            QPixmap& stamp = stamps[wine];
            // `m11` is the side of a barrel after both transforms. It holds as a side because the
            // leg is scaled equally both ways, and it expects a painter that is not rotated.
            if (stamp.isNull())
                stamp = smallBarrel(toDevice.m11(), painter.device()->devicePixelRatio(), wine);
            painter.drawPixmap(toDevice.map(corner), stamp);
            corner.rx() += 1;
        }
    }
}

} // namespace talmira::strokes
