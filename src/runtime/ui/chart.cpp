/*
 * Draws rows of values as lines over a category axis, with a left and a right value axis, and
 * reports clicks on points. The rows and the attributes of each series are the state; redraw()
 * throws away Qt's series and builds them again from it after each change. Series and points count
 * from 1 in the interface and in the signals, and from 0 in the vectors and on the axis. Guide
 * lines and clicks both find a point through positionOf(), so they agree with what is drawn.
 */
#include "runtime/ui/chart.h"

#include <QBarCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

namespace talmira {
namespace {

QPen guidePen()
{
    return QPen(QColor(192, 192, 192), 1, Qt::DotLine);
}

QColor seriesColour(int number, int stored)
{
    static constexpr std::array<QRgb, 6> palette{0x7b2d43, 0x2d6a9f, 0x2e7d4f, 0xc98a1b, 0x6b4fa0, 0x454b54};
    // A stored colour has red in its lowest byte, then green, then blue, so 255 is pure red. 0
    // means none was chosen, and the palette serves in turn: series 7 gets the colour of series 1.
    return stored != 0 ? QColor(stored & 0xff, stored >> 8 & 0xff, stored >> 16 & 0xff)
                       : QColor(palette[(number - 1) % palette.size()]);
}

QStringList categoriesOf(const std::vector<DaxGraph::Row>& rows)
{
    QStringList categories;
    QHash<QString, int> seen;
    for (const DaxGraph::Row& row : rows) {
        // The axis drops empty and repeated labels, so they are told apart by blanks of no width.
        const QString label = row.labels.join(' ').toHtmlEscaped();
        // The first occurrence already gets one such blank, since an empty label would be dropped
        // even when it is not repeated.
        categories << label + QString(++seen[label], QChar(0x200b));
    }
    return categories;
}

} // namespace

// The order of the axes must match the Axis values, which index this array; the casts elsewhere
// count on their types.
DaxGraph::DaxGraph(QWidget* parent)
    : QChartView(parent), m_axes{new QBarCategoryAxis, new QValueAxis, new QValueAxis}
{
    setRenderHint(QPainter::Antialiasing);
    // The guide lines are painted in the background and belong to no chart item, so the whole view
    // is repainted on any change.
    setViewportUpdateMode(FullViewportUpdate);
    chart()->setBackgroundVisible(false); // It would hide the guide lines.
    chart()->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    chart()->setLocalizeNumbers(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    setLegendVisible(false);

    const auto [x, y, secondary] = m_axes;
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    chart()->addAxis(secondary, Qt::AlignRight);
    x->setGridLineVisible(false);
    y->setGridLinePen(guidePen());
    secondary->setGridLineVisible(false);
    secondary->setLineVisible(false);
    redraw();
}

void DaxGraph::setChartData(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    size_t count = 0;
    for (const Row& row : m_rows)
        count = std::max(count, row.values.size());
    // Series that remain keep their attributes. There are as many as the longest row has values,
    // and setSeriesAttributes() ignores higher numbers, so the data must be set first.
    m_lines.resize(count);
    redraw();
}

void DaxGraph::setSeriesAttributes(int series, SeriesAttributes attributes)
{
    if (series < 1 || series > std::ssize(m_lines))
        return;
    Series& line = m_lines[series - 1];
    // Once on the secondary axis, a series stays there, and a colour of 0 keeps the earlier one.
    attributes.secondary |= line.attributes.secondary;
    if (attributes.colour == 0)
        attributes.colour = line.attributes.colour;
    // This also resets `drawn`, which redraw() sets again.
    line = {.attributes = attributes, .guides = true};
    redraw();
}

void DaxGraph::setAxisTitle(Axis axis, const QString& title)
{
    m_axes[int(axis)]->setTitleText(title.toHtmlEscaped());
    m_axes[int(axis)]->setTitleVisible(!title.isEmpty());
}

void DaxGraph::setLegendVisible(bool visible)
{
    chart()->legend()->setVisible(visible);
}

void DaxGraph::setTitle(const QString& title)
{
    chart()->setTitle(title.toHtmlEscaped());
}

std::optional<QPointF> DaxGraph::positionOf(int series, int point) const
{
    const auto value = valueAt(series, point);
    if (!value)
        return {};
    // From value to chart, to scene, to pixels of the viewport. The drawn line tells Qt which axes
    // to use; a series may have several lines, but they share their axes, so the last one will do.
    return viewportTransform().map(
        chart()->mapToScene(chart()->mapToPosition(*value, m_lines[series - 1].drawn)));
}

void DaxGraph::mousePressEvent(QMouseEvent* event)
{
    if (pick(*event))
        emit pointSelectedEvent(m_series, m_point);
}

void DaxGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a press before the double click, so pointSelectedEvent comes first.
    if (pick(*event))
        emit pointActivatedEvent(m_series, m_point);
}

void DaxGraph::drawBackground(QPainter* painter, const QRectF& area)
{
    painter->fillRect(area, Qt::white);
    const double bottom = chart()->mapToScene(chart()->plotArea().bottomLeft()).y();
    painter->setPen(guidePen());
    for (int series = 1; series <= std::ssize(m_lines); ++series) {
        for (int point = 1; m_lines[series - 1].guides && point <= std::ssize(m_rows); ++point) {
            if (const auto position = positionOf(series, point)) {
                // The painter works in scene coordinates here, so the viewport position is mapped
                // back.
                const QPointF top = viewportTransform().inverted().map(*position);
                painter->drawLine(top, QPointF(top.x(), bottom));
            }
        }
    }
}

std::optional<QPointF> DaxGraph::valueAt(int series, int point) const
{
    if (point < 1 || point > std::ssize(m_rows))
        return {};
    const auto& values = m_rows[point - 1].values;
    // A row may be shorter than others or have no value for the series; both leave a gap.
    if (series < 1 || series > std::ssize(values) || !values[series - 1])
        return {};
    // A category axis puts its first label at 0, so the third row stands at x = 2.
    return QPointF(point - 1, values[series - 1]->toDouble());
}

QValueAxis* DaxGraph::axisOf(const Series& series) const
{
    return static_cast<QValueAxis*>(m_axes[int(series.attributes.secondary ? Axis::SecondaryY : Axis::Y)]);
}

void DaxGraph::redraw()
{
    // This deletes the lines that `drawn` points to, so no position may be asked for until
    // drawSeries() has replaced them.
    chart()->removeAllSeries();
    for (int number = 1; number <= std::ssize(m_lines); ++number)
        drawSeries(number);

    auto* x = static_cast<QBarCategoryAxis*>(m_axes[int(Axis::X)]);
    const QStringList categories = categoriesOf(m_rows);
    x->clear();
    x->append(categories);
    for (const Axis axis : {Axis::Y, Axis::SecondaryY})
        fitAxis(static_cast<QValueAxis*>(m_axes[int(axis)]));
}

/// Qt's lines have no gaps, so each unbroken run of values is a line of its own.
void DaxGraph::drawSeries(int number)
{
    // The values 3, 4, none, none, 5 make the runs {3, 4} and {5}: a second gap finds the last run
    // still empty and opens no other. Starting with one run gives even a series without values a
    // line, and so a legend entry.
    std::vector<QList<QPointF>> runs(1);
    for (int point = 1; point <= std::ssize(m_rows); ++point) {
        if (const auto value = valueAt(number, point))
            runs.back() << *value;
        else if (!runs.back().isEmpty())
            runs.emplace_back();
    }

    Series& series = m_lines[number - 1];
    const SeriesAttributes& look = series.attributes;
    for (const QList<QPointF>& run : runs) {
        auto* line = new QLineSeries;
        line->append(run);
        line->setName(look.legend.toHtmlEscaped());
        line->setPen(QPen(seriesColour(number, look.colour), look.width > 0 ? look.width : 2,
                          look.line ? Qt::SolidLine : Qt::NoPen));
        // A single point has no segment to draw, so it would be invisible without its marker.
        line->setPointsVisible(look.marker || run.size() == 1);
        line->setMarkerSize(4);
        chart()->addSeries(line);
        // Axes can be attached only once the line belongs to the chart, and the same goes for its
        // legend marker.
        line->attachAxis(m_axes[int(Axis::X)]);
        line->attachAxis(axisOf(series));
        // Only the first run shows in the legend, so that a series with gaps is listed once.
        chart()->legend()->markers(line).first()->setVisible(&run == &runs.front());
        series.drawn = line;
    }
}

void DaxGraph::fitAxis(QValueAxis* axis)
{
    std::vector<double> values;
    for (int series = 1; series <= std::ssize(m_lines); ++series) {
        for (int point = 1; axisOf(m_lines[series - 1]) == axis && point <= std::ssize(m_rows); ++point) {
            if (const auto value = valueAt(series, point))
                values.push_back(value->y());
        }
    }
    // An axis that no value uses is hidden and keeps its old range.
    axis->setVisible(!values.empty());
    if (values.empty())
        return;
    const auto [low, high] = std::ranges::minmax(values);
    // Values from 2 to 42 get a margin of 2, and the range 0 to 44. Equal values get a margin of
    // 1, as their range would otherwise be empty. Without negative values the axis does not go
    // below 0.
    const double margin = high > low ? (high - low) / 20 : 1;
    axis->setTickCount(5);
    axis->setRange(low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin);
    // Rounds the range and adjusts the ticks, so it must come after both are set.
    axis->applyNiceNumbers();
}

/// Takes the point nearest to a left click, if one is within reach.
bool DaxGraph::pick(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    constexpr double reach = 10;
    double nearest = reach;
    for (int series = 1; series <= std::ssize(m_lines); ++series) {
        for (int point = 1; point <= std::ssize(m_rows); ++point) {
            const auto position = positionOf(series, point);
            // A point without a position counts as being at the limit, which the strict comparison
            // never accepts. At equal distances the first point found wins.
            const double distance = position ? QLineF(*position, event.position()).length() : reach;
            if (distance < nearest) {
                nearest = distance;
                m_series = series;
                m_point = point;
            }
        }
    }
    return nearest < reach;
}

} // namespace talmira
