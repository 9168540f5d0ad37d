/*
 * Builds the paths and gradients that the figures share, and paints their common parts: outlined
 * shapes, plates, shadows and wine. The painting functions draw over what is there, so a caller
 * lays a shadow first and what stands on it afterwards. Gradients run in the coordinates of the
 * rect they are given, not of the path they fill.
 */
#include "platform/map_control/drawing/strokes.h"

#include "platform/map_control/map_colors.h"

namespace talmira::strokes {

namespace {

QLinearGradient gradient(QPointF from, QPointF to, const QGradientStops& stops)
{
    QLinearGradient result(from, to);
    result.setStops(stops);
    return result;
}

} // namespace

QPainterPath rounded(const QRectF& rect, double radius)
{
    // One radius for both axes keeps the corners circular: a rect of 6 by 20 that asks for 5 gets
    // 3.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

QRectF inset(const QRectF& rect, double by)
{
    return rect.adjusted(by, by, -by, -by);
}

QLinearGradient across(const QRectF& rect, const QGradientStops& stops)
{
    return gradient(rect.topLeft(), rect.topRight(), stops);
}

QLinearGradient down(const QRectF& rect, const QGradientStops& stops)
{
    return gradient(rect.topLeft(), rect.bottomLeft(), stops);
}

void shape(QPainter& painter, const QPainterPath& path, const QBrush& fill, const QColor& outline,
           double width)
{
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(outline, width));
}

void card(QPainter& painter, const QPainterPath& path)
{
    for (const double spread : {6, 3})
        painter.strokePath(path.translated(0, 1.5), QPen(QColor(60, 45, 30, 10), spread));
    shape(painter, path, Qt::white, MapInk::outline);
}

void floorShadow(QPainter& painter, const QRectF& rect)
{
    const QRectF shadow(rect.left(), rect.bottom() - 5, rect.width(), 8);
    painter.fillPath(ellipse(shadow), QColor(60, 45, 30, 16));
    painter.fillPath(ellipse(shadow.adjusted(rect.width() * 0.08, 1.5, -rect.width() * 0.08, -1.5)),
                     QColor(60, 45, 30, 22));
}

void wine(QPainter& painter, const QPainterPath& window, const std::vector<MapFigure::Layer>& layers,
          const QColor& empty)
{
    const QRectF rect = window.boundingRect();
    painter.fillPath(window, empty);
    // Bands of one gradient rather than a clip, which would leave the window's edge jagged.
    const QColor clear(0, 0, 0, 0);
    // Fractions of the window's height, counted from its top: layers of 40 and 20 take 0.6 to 1
    // and then 0.4 to 0.6.
    double bottom = 1;
    for (const MapFigure::Layer& layer : layers) {
        const double top = std::max(bottom - layer.percent / 100.0, 0.0);
        // Also ends the loop once the window is full, when top and bottom are both 0.
        if (bottom - top < 0.01)
            break;
        // The bright surface is 2 units deep, or half the band where that is less.
        const double surface = std::min(top + 2 / rect.height(), (top + bottom) / 2);
        QLinearGradient band(rect.topLeft(), rect.bottomLeft());
        // Set before the colour at top: when a layer reaches the rim both stand at 0, and the
        // later stop replaces the earlier.
        band.setColorAt(std::max(top - 0.001, 0.0), clear);
        band.setColorAt(top, layer.color.lighter(145));
        band.setColorAt(surface, layer.color.lighter(112));
        band.setColorAt(bottom, layer.color.darker(112));
        if (bottom < 1)
            band.setColorAt(bottom + 0.001, clear);
        painter.fillPath(window, band);
        bottom = top;
    }
}

} // namespace talmira::strokes
