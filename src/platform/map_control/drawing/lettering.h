#pragma once

#include "platform/map_control/drawing/figure.h"

#include <QFont>

namespace talmira {

/// The texts of a figure. Those too small to be read at a scale are not painted.
class MapLettering {
public:
    /// Below this scale no text of that drawing can be read, so that there is no need to lay any out.
    static double smallestScale(MapDrawing drawing);

    /// `position` numbers a barrel in its level.
    MapLettering(const MapFigure& figure, int position);

    void paint(QPainter& painter, double scale) const;
    /// Equal for letterings that paint the same.
    QByteArray signature() const;

private:
    struct Style {
        int pixels = 11;
        bool bold = false;
        QColor color;
        Qt::Alignment alignment = Qt::AlignHCenter;
        bool onPlate = false; ///< On a white plate of its own, to be read over any wine.
        bool whole = false;   ///< Left out rather than cut: half a number misleads.
    };
    struct Line {
        QString text;
        QFont font;
        QColor color;
        QPointF baseline;
        QRectF plate;
    };

    /// One line, made a little smaller if it is too long, and then cut.
    void write(const QString& text, const QRectF& room, const Style& style);
    /// On two lines, if it is too long for one.
    void writeName(const QString& name, const QRectF& room, const Style& style);
    void letterContainer(const MapFigure& figure);
    void letterBarrel(const MapFigure& figure, int position);
    void letterLot(const MapFigure& figure);

    std::vector<Line> m_lines;
};

} // namespace talmira
