// The module that draws charts with Qt Charts; see platform/chart_drawing.h. It uses nothing of the program
// but that header, so that the program's code is not in it twice.

#include "platform/chart_drawing.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <array>

namespace talmira {

namespace {

// Keeps one chart with three lasting axes and replaces all its series at each draw. Callers name
// an axis by its Axis value and a line by its index in the latest draw.
class QtChartDrawing : public ChartDrawing {
public:
    // The order must match the numbers of Axis, because draw casts the X entry to a category axis
    // and setRange casts its entry to a value axis.
    QtChartDrawing() : m_chart(new QChart), m_axes{new QBarCategoryAxis, new QValueAxis, new QValueAxis}
    {
        m_chart->setBackgroundVisible(false); // It would hide the guide lines.
        m_chart->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
        m_chart->setLocalizeNumbers(true);
        m_chart->legend()->setAlignment(Qt::AlignBottom);
        m_chart->legend()->setVisible(false);

        const auto [x, y, secondary] = m_axes;
        // From here on the chart owns the axes.
        m_chart->addAxis(x, Qt::AlignBottom);
        m_chart->addAxis(y, Qt::AlignLeft);
        m_chart->addAxis(secondary, Qt::AlignRight);
        x->setGridLineVisible(false);
        y->setGridLinePen(guidePen());
        // Only the left axis draws guides, so a second scale adds no lines at other heights.
        secondary->setGridLineVisible(false);
        secondary->setLineVisible(false);
    }

    QGraphicsWidget* chart() override { return m_chart; }

    void draw(const QStringList& categories, const std::vector<Line>& lines) override
    {
        // This also deletes the series, so the pointers in m_lines must go with them.
        m_chart->removeAllSeries();
        m_lines.clear();
        auto* x = static_cast<QBarCategoryAxis*>(m_axes[int(Axis::X)]);
        x->clear();
        x->append(categories);
        for (const Line& drawn : lines) {
            auto* line = new QLineSeries;
            line->append(drawn.points);
            line->setName(drawn.name);
            line->setPen(drawn.pen);
            line->setPointsVisible(drawn.pointsVisible);
            line->setMarkerSize(4);
            // Must come before the next steps: axes attach only to a series that is in the chart,
            // and its legend marker does not exist earlier. A line series has just one marker.
            m_chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(m_axes[int(drawn.secondary ? Axis::SecondaryY : Axis::Y)]);
            m_chart->legend()->markers(line).first()->setVisible(drawn.inLegend);
            m_lines.push_back(line);
        }
    }

    void setRange(Axis axis, std::optional<std::pair<double, double>> range) override
    {
        // For the two vertical axes only; X is not a QValueAxis.
        auto* values = static_cast<QValueAxis*>(m_axes[int(axis)]);
        values->setVisible(range.has_value());
        if (!range)
            return;
        values->setTickCount(5);
        values->setRange(range->first, range->second);
        // Works on the range just set, and may widen it and change the number of ticks: 0 to 97
        // becomes 0 to 100, with six ticks 20 apart.
        values->applyNiceNumbers();
    }

    void setAxisTitle(Axis axis, const QString& title) override
    {
        m_axes[int(axis)]->setTitleText(title);
        m_axes[int(axis)]->setTitleVisible(!title.isEmpty());
    }

    void setLegendVisible(bool visible) override { m_chart->legend()->setVisible(visible); }

    void setTitle(const QString& title) override { m_chart->setTitle(title); }

    QPointF scenePosition(QPointF value, int line) const override
    {
        // The series tells the chart which vertical axis the value is measured on. An index
        // outside the latest draw throws.
        return m_chart->mapToScene(m_chart->mapToPosition(value, m_lines.at(line)));
    }

    double plotBottom() const override { return m_chart->mapToScene(m_chart->plotArea().bottomLeft()).y(); }

private:
    QChart* m_chart; // the scene's
    std::array<QAbstractAxis*, 3> m_axes;
    std::vector<QLineSeries*> m_lines;
};

} // namespace

} // namespace talmira

// C linkage keeps the name plain, so that it can be looked up in the module. The caller receives a
// new object.
extern "C" Q_DECL_EXPORT talmira::ChartDrawing* talmiraChartDrawing()
{
    return new talmira::QtChartDrawing;
}
