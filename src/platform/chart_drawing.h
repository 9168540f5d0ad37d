#pragma once

#include <QPen>
#include <QPointF>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QGraphicsWidget;

namespace talmira {

/// A line chart over categories, drawn by Qt Charts. Few windows show one, so that library and the OpenGL
/// ones that come with it are opened with the first chart, from a module beside the program, and not at every
/// start.
class ChartDrawing {
public:
    enum class Axis { X, Y, SecondaryY };

    /// An unbroken line through (category from 0, value) points.
    struct Line {
        QList<QPointF> points;
        QString name;
        QPen pen;
        bool pointsVisible = false;
        bool inLegend = true;
        bool secondary = false; ///< Against the right-hand axis.
    };

    /// Throws when the module cannot be opened.
    static std::unique_ptr<ChartDrawing> make();
    virtual ~ChartDrawing() = default;

    /// To be put in a scene, which then owns it.
    virtual QGraphicsWidget* chart() = 0;
    /// In place of the lines drawn before; they count from 0 in that order.
    virtual void draw(const QStringList& categories, const std::vector<Line>& lines) = 0;
    /// A value axis given no range is hidden.
    virtual void setRange(Axis axis, std::optional<std::pair<double, double>> range) = 0;
    virtual void setAxisTitle(Axis axis, const QString& title) = 0;
    virtual void setLegendVisible(bool visible) = 0;
    virtual void setTitle(const QString& title) = 0;
    /// Where a value of a line is drawn, in the chart's scene.
    virtual QPointF scenePosition(QPointF value, int line) const = 0;
    /// The bottom edge of the plot, in the chart's scene.
    virtual double plotBottom() const = 0;
};

/// Of the grid and of the lines that guide the eye from a point to the X axis.
inline QPen guidePen()
{
    return QPen(QColor(192, 192, 192), 1, Qt::DotLine);
}

} // namespace talmira
