#pragma once

#include "platform/chart_drawing.h"
#include "values/decimal.h"

#include <QGraphicsView>

#include <optional>
#include <vector>

namespace talmira {

/// A line chart over categories. Series and points count from 1.
class DaxGraph : public QGraphicsView {
    Q_OBJECT

public:
    /// One category of the X axis, with a value for each series. A missing value leaves a gap in its line.
    struct Row {
        QStringList labels;
        std::vector<std::optional<Decimal>> values;
    };

    struct SeriesAttributes {
        QString legend;
        bool marker = false; ///< A point that stands alone is always marked.
        bool line = true;
        int colour = 0; ///< red + 256 × green + 65536 × blue; 0 leaves it to the chart.
        int width = 0;
        bool secondary = false; ///< Against the right-hand axis.
    };

    enum class Axis { X, Y, SecondaryY };

    explicit DaxGraph(QWidget* parent = nullptr);

    void setChartData(std::vector<Row> rows);
    /// Also gives the series' points their guide lines to the X axis.
    void setSeriesAttributes(int series, SeriesAttributes attributes);
    void setAxisTitle(Axis axis, const QString& title);
    void setLegendVisible(bool visible);
    void setTitle(const QString& title);

    /// The point last selected or activated; 0 at first.
    int series() const { return m_series; }
    int point() const { return m_point; }
    /// Where a point is drawn in the viewport; nothing for a missing value.
    std::optional<QPointF> positionOf(int series, int point) const;

signals:
    void pointSelectedEvent(int series, int point);
    void pointActivatedEvent(int series, int point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& area) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Series {
        SeriesAttributes attributes;
        bool guides = false;
        int drawn = -1; ///< The last of its lines.
    };

    std::optional<QPointF> valueAt(int series, int point) const;
    void redraw();
    void drawSeries(int number, std::vector<ChartDrawing::Line>& lines);
    void fitAxis(Axis axis);
    bool pick(const QMouseEvent& event);

    std::unique_ptr<ChartDrawing> m_drawing;
    std::vector<Row> m_rows;
    std::vector<Series> m_lines;
    int m_series = 0;
    int m_point = 0;
};

} // namespace talmira
