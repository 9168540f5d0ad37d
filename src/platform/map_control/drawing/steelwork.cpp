/*
 * Paints the steel tank and the bottle store from back to front, so that later shapes cover the
 * edges of earlier ones. Both take their measures from the figure's size, through MapFigureParts,
 * and their contents from its layers. The tank hands the layers to wine(), which shows them as
 * bands in a window, while the store turns them into single bottles coloured by wineAt(). Nothing
 * is kept between calls.
 */
#include "platform/map_control/drawing/strokes.h"

#include "platform/map_control/map_colors.h"

namespace talmira::strokes {

namespace {

QLinearGradient polishedSteel(const QRectF& rect)
{
    return across(rect, {{0, QColor(0xaab3bb)},
                         {0.1, QColor(0xd9dee3)},
                         {0.3, QColor(0xfbfcfd)},
                         {0.55, QColor(0xdfe4e8)},
                         {0.85, QColor(0xb9c1c9)},
                         {1, QColor(0x9ca6af)}});
}

/// A cylinder under a dome, ending in a cone.
QPainterPath tankShell(const QRectF& cylinder, double dome, double cone)
{
    const double middle = cylinder.center().x();
    // A cubic whose two control points are equally high rises to three quarters of their height,
    // hence the 4/3: for a dome of 30 they lie 40 above the cylinder, and the curve peaks at 30.
    const double crown = cylinder.top() - dome * 4 / 3;
    QPainterPath path(cylinder.topLeft());
    path.cubicTo({cylinder.left() + 2, crown}, {cylinder.right() - 2, crown}, cylinder.topRight());
    path.lineTo(cylinder.bottomRight());
    path.lineTo(middle + cylinder.width() * 0.08, cylinder.bottom() + cone);
    path.lineTo(middle - cylinder.width() * 0.08, cylinder.bottom() + cone);
    path.lineTo(cylinder.bottomLeft());
    path.closeSubpath();
    return path;
}

void gauge(QPainter& painter, const QRectF& window)
{
    painter.setPen(QPen(withAlpha(MapInk::steel, 170), 1));
    for (const double share : {0.25, 0.5, 0.75}) {
        const double y = window.top() + window.height() * share;
        painter.drawLine(QLineF(window.right() - (share == 0.5 ? 8 : 5), y, window.right(), y));
    }
}

QPainterPath bottle(const QRectF& rect)
{
    const double neck = rect.width() * 0.18;
    const double middle = rect.center().x();
    const double shoulder = rect.top() + rect.height() * 0.3;
    QPainterPath path =
        rounded(QRectF(QPointF(rect.left(), shoulder), rect.bottomRight()), rect.width() * 0.3);
    // Body and neck overlap between 0.3 and 0.4 of the height, and the default odd-even rule would
    // leave that part unfilled.
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(middle - neck, rect.top(), neck * 2, rect.height() * 0.4), 0.5, 0.5);
    return path;
}

/// The colour of the wine at a height, from 0 to 100; none above the last layer.
QColor wineAt(const std::vector<MapFigure::Layer>& layers, double percent)
{
    // Layers are stacked from the bottom, and each takes its share off the height until one holds
    // the rest. With layers of 60 and 30, a height of 70 leaves 10 and falls in the second, 60
    // itself does too, and 95 is above both.
    for (const MapFigure::Layer& layer : layers) {
        percent -= layer.percent;
        if (percent < 0)
            return layer.color;
    }
    return {};
}

/// Shelves of bottles, filled from the bottom as far as the store is.
void shelves(QPainter& painter, const QRectF& room, const std::vector<MapFigure::Layer>& layers)
{
    // At least one row and one column, so that the divisions below never meet a zero.
    const int rows = std::clamp(int(room.height() / 24), 1, 8);
    const int columns = std::clamp(int(room.width() / 11), 1, 40);
    const QSizeF cell(room.width() / columns, room.height() / rows);
    for (int row = 0; row < rows; ++row) {
        const double shelf = room.bottom() - row * cell.height();
        painter.fillRect(QRectF(room.left(), shelf - 2, room.width(), 2), MapInk::oak);
        for (int column = 0; column < columns; ++column) {
            // Bottles count from the left of the lowest shelf, and each is coloured by the share
            // that precedes it. In 4 rows of 10, a layer of 25 colours bottles 0 to 9, at 0 to
            // 22.5, and bottle 10, at 25, is already above it.
            const QColor color = wineAt(layers, 100.0 * (row * columns + column) / (rows * columns));
            const QRectF place(room.left() + (column + 0.18) * cell.width(), shelf - cell.height() * 0.88,
                               cell.width() * 0.64, cell.height() * 0.88 - 2);
            painter.fillPath(bottle(place), color.isValid() ? color : QColor(0xe9e5de));
        }
    }
}

} // namespace

void tank(QPainter& painter, const MapFigure& figure)
{
    const QRectF area = MapFigureParts::body(figure.size);
    const QRectF window = MapFigureParts::tankWindow(figure.size);
    const double top = MapFigureParts::tankPlate(figure.size).top();
    const double side = std::min(area.width() * 0.06, 6.0);
    const double below = area.bottom() - window.bottom();
    // The space under the window is shared out: the cylinder takes 0.25 of it, the cone ends at
    // 0.6 and the iron piece in the middle at 0.8, so that its end shows below the cone.
    const QRectF cylinder(QPointF(side, top), QPointF(area.right() - side, window.bottom() + below * 0.25));
    const double middle = cylinder.center().x();

    floorShadow(painter, area);
    const double stilt = std::min(area.width() * 0.06, 6.0);
    for (const double left : {cylinder.left() + stilt, cylinder.right() - 2 * stilt}) {
        const QRectF rect(QPointF(left, cylinder.bottom()), QPointF(left + stilt, area.bottom() - 1));
        shape(painter, rounded(rect, 1), polishedSteel(rect), MapInk::steel);
        painter.fillPath(rounded({left - 2, area.bottom() - 2.5, stilt + 4, 2.5}, 1), MapInk::iron);
    }
    painter.fillPath(rounded({middle - stilt / 2, cylinder.bottom(), stilt, below * 0.55}, 1), MapInk::iron);
    // Painted before the shell, whose dome then hides the hatch's lower part.
    const QRectF hatch(middle - stilt * 2, 0.5, stilt * 4, top * 0.6);
    shape(painter, rounded(hatch, 2), polishedSteel(hatch), MapInk::steel);

    shape(painter, tankShell(cylinder, top * 0.7, below * 0.35), polishedSteel(cylinder), MapInk::steel);
    painter.setPen(QPen(withAlpha(MapInk::steel, 130), 1));
    painter.drawLine(cylinder.topLeft(), cylinder.topRight());
    painter.drawLine(cylinder.bottomLeft(), cylinder.bottomRight());

    const QPainterPath glass = rounded(window, 5);
    wine(painter, glass, figure.layers, QColor(0xf4f6f8));
    // Translucent, and painted after the wine, whose opaque background would otherwise cover it.
    const QBrush sheen = across(window, {{0, QColor(0, 0, 0, 34)},
                                         {0.1, QColor(255, 255, 255, 0)},
                                         {0.22, QColor(255, 255, 255, 56)},
                                         {0.45, QColor(255, 255, 255, 0)},
                                         {1, QColor(0, 0, 0, 26)}});
    shape(painter, glass, sheen, MapInk::steel);
    gauge(painter, window);
}

void store(QPainter& painter, const MapFigure& figure)
{
    const QRectF area = MapFigureParts::body(figure.size);
    const double eaves = area.height() * 0.24;
    const double side = area.width() * 0.04;
    // The roof's pen is at most 5 wide and reaches half of that beyond its line, so from 2.5 the
    // ridge rises no higher than 0.
    const QPointF ridge(area.center().x(), 2.5);
    const QRectF wall(QPointF(side, eaves), QPointF(area.right() - side, area.bottom() - 1));

    floorShadow(painter, area);
    QPainterPath front;
    front.addPolygon(
        QPolygonF{{wall.bottomLeft(), wall.topLeft(), ridge, wall.topRight(), wall.bottomRight()}});
    front.closeSubpath();
    shape(painter, front, down(area, {{0, QColor(0xf1ebe0)}, {1, QColor(0xdfd5c4)}}), QColor(0xb5a892));
    painter.setPen(QPen(QColor(0x5f6b76), std::min(area.height() * 0.05, 5.0), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{{{2, eaves + 1.5}, ridge, {area.right() - 2, eaves + 1.5}}});

    const QRectF room = wall.adjusted(side, area.height() * 0.05, -side, 0);
    shape(painter, rounded(room, 2), QColor(0xfdfcfa), QColor(0xb5a892));
    shelves(painter, room.adjusted(2, 1, -2, -0.5), figure.layers);
}

} // namespace talmira::strokes
