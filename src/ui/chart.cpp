/*
 * Draws rows of values as lines over labelled categories, on a primary and a secondary vertical
 * axis, and signals clicks on points. Callers count series and points from 1, while the vectors
 * and the x positions count from 0. New data or attributes lead to redraw, which rebuilds the
 * lines and fits both axes. Guides and clicks both go through positionOf, so they agree on where a
 * point lies. Data must come before attributes, because setChartData decides how many series there
 * are.
 */
#include "ui/chart.h"

#include <QGraphicsWidget>
#include <QMouseEvent>

namespace talmira {
namespace {

// A stored colour keeps red in its lowest byte, so 0xff0000 comes out as pure blue. 0 means none
// stored, which also makes a stored black take the palette's colour. The palette repeats after
// six: series 7 gets (7 - 1) % 6 = 0, the colour of series 1.
QColor seriesColour(int number, int stored)
{
    static constexpr std::array<QRgb, 6> palette{0x7b2d43, 0x2d6a9f, 0x2e7d4f, 0xc98a1b, 0x6b4fa0, 0x454b54};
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
        // The count is raised before it is used, so the first "A" gets one blank and the second
        // two. An empty label gets one as well and is therefore no longer empty.
        categories << label + QString(++seen[label], QChar(0x200b));
    }
    return categories;
}

} // namespace

DaxGraph::DaxGraph(QWidget* parent) : QGraphicsView(parent), m_drawing(ChartDrawing::make())
{
    // As Qt's own chart view sets itself up.
    setFrameShape(NoFrame);
    setBackgroundRole(QPalette::Window);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(FullViewportUpdate);
    setScene(new QGraphicsScene(this));
    scene()->addItem(m_drawing->chart());
    redraw();
}

void DaxGraph::setChartData(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    size_t count = 0;
    for (const Row& row : m_rows)
        count = std::max(count, row.values.size());
    // Rows may differ in length, and the longest sets the number of series. Series that remain
    // keep their attributes; those beyond the new count lose them.
    m_lines.resize(count);
    redraw();
}

void DaxGraph::setSeriesAttributes(int series, SeriesAttributes attributes)
{
    // Attributes for a series the present data does not have are dropped, not kept for later.
    if (series < 1 || series > std::ssize(m_lines))
        return;
    Series& line = m_lines[series - 1];
    // Once on the secondary axis, a series stays there, whatever later calls say. A colour of 0
    // likewise keeps the earlier one; the other attributes are replaced.
    attributes.secondary |= line.attributes.secondary;
    if (attributes.colour == 0)
        attributes.colour = line.attributes.colour;
    // This also resets the drawn index, which is right again only after the redraw below.
    line = {.attributes = attributes, .guides = true};
    redraw();
}

void DaxGraph::setAxisTitle(Axis axis, const QString& title)
{
    // The cast needs both Axis enumerations to keep the same values in the same order.
    m_drawing->setAxisTitle(ChartDrawing::Axis(axis), title.toHtmlEscaped());
}

void DaxGraph::setLegendVisible(bool visible)
{
    m_drawing->setLegendVisible(visible);
}

void DaxGraph::setTitle(const QString& title)
{
    m_drawing->setTitle(title.toHtmlEscaped());
}

std::optional<QPointF> DaxGraph::positionOf(int series, int point) const
{
    // The check also protects the index into m_lines: a value exists only for a series within its
    // row's length, and m_lines is as long as the longest row. The result is in viewport pixels,
    // the same measure as mouse positions.
    const auto value = valueAt(series, point);
    if (!value)
        return {};
    return viewportTransform().map(m_drawing->scenePosition(*value, m_lines[series - 1].drawn));
}

void DaxGraph::mousePressEvent(QMouseEvent* event)
{
    // A hit leaves its numbers in m_series and m_point, which the signal then passes on.
    if (pick(*event))
        emit pointSelectedEvent(m_series, m_point);
}

void DaxGraph::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the first press of a double click on its own, so pointSelectedEvent normally
    // comes before this signal.
    if (pick(*event))
        emit pointActivatedEvent(m_series, m_point);
}

void DaxGraph::drawBackground(QPainter* painter, const QRectF& area)
{
    painter->fillRect(area, Qt::white);
    const double bottom = m_drawing->plotBottom();
    painter->setPen(guidePen());
    for (int series = 1; series <= std::ssize(m_lines); ++series) {
        // Only series with guides switched on, as setSeriesAttributes does, get a vertical line
        // from each point down to the plot's bottom.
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

void DaxGraph::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The chart takes the view's new size and the scene takes the chart's, so nothing lies outside
    // the view, which has no scroll bars.
    m_drawing->chart()->resize(size());
    scene()->setSceneRect(m_drawing->chart()->geometry());
}

std::optional<QPointF> DaxGraph::valueAt(int series, int point) const
{
    if (point < 1 || point > std::ssize(m_rows))
        return {};
    const auto& values = m_rows[point - 1].values;
    // A row may be shorter than others or have a gap; both count as no value.
    if (series < 1 || series > std::ssize(values) || !values[series - 1])
        return {};
    // The row's index from 0 is its x, in step with the list of categories.
    return QPointF(point - 1, values[series - 1]->toDouble());
}

void DaxGraph::redraw()
{
    std::vector<ChartDrawing::Line> lines;
    for (int number = 1; number <= std::ssize(m_lines); ++number)
        drawSeries(number, lines);
    // Lines are rebuilt from nothing each time, so the drawn indexes that drawSeries stores refer
    // to this list and to no earlier one.
    m_drawing->draw(categoriesOf(m_rows), lines);
    for (const Axis axis : {Axis::Y, Axis::SecondaryY})
        fitAxis(axis);
}

/// Qt's lines have no gaps, so each unbroken run of values is a line of its own.
void DaxGraph::drawSeries(int number, std::vector<ChartDrawing::Line>& lines)
{
    // Values 5, none, 7, 8 give two runs, {5} and {7, 8}; several gaps in a row open only one new
    // run. A series with no values still leaves one empty run, so it has a line, a legend entry
    // and a drawn index.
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
        lines.push_back({.points = run,
                         .name = look.legend.toHtmlEscaped(),
                         .pen = QPen(seriesColour(number, look.colour), look.width > 0 ? look.width : 2,
                                     look.line ? Qt::SolidLine : Qt::NoPen),
                         .pointsVisible = look.marker || run.size() == 1,
                         .inLegend = &run == &runs.front(),
                         .secondary = look.secondary});
        // The last run's index stands for the whole series, as its runs all lie on the same axis.
        series.drawn = int(lines.size()) - 1;
    }
}

void DaxGraph::fitAxis(Axis axis)
{
    std::vector<double> values;
    for (int series = 1; series <= std::ssize(m_lines); ++series) {
        const bool onAxis = m_lines[series - 1].attributes.secondary == (axis == Axis::SecondaryY);
        for (int point = 1; onAxis && point <= std::ssize(m_rows); ++point) {
            if (const auto value = valueAt(series, point))
                values.push_back(value->y());
        }
    }
    // Must come before minmax, which may not be given an empty range.
    if (values.empty())
        return m_drawing->setRange(ChartDrawing::Axis(axis), {});
    const auto [low, high] = std::ranges::minmax(values);
    // Values from 40 to 60 get a margin of 1 and a range of 39 to 61. If all are 5 the margin is
    // also 1, giving 4 to 6 and not a range without height. The lower end does not cross zero for
    // values that are not negative: 0.5 to 20.5 gives 0 to 21.5.
    const double margin = high > low ? (high - low) / 20 : 1;
    m_drawing->setRange(ChartDrawing::Axis(axis),
                        std::pair(low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin));
}

/// Takes the point nearest to a left click, if one is within reach.
bool DaxGraph::pick(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    constexpr double reach = 10;
    // Starting at the reach makes a point exactly 10 pixels away a miss. A missing value counts as
    // that far and can never win. Of two points equally near, the one met first stays, so the
    // lower series number has precedence. On a miss, m_series and m_point keep the previous hit.
    double nearest = reach;
    for (int series = 1; series <= std::ssize(m_lines); ++series) {
        for (int point = 1; point <= std::ssize(m_rows); ++point) {
            const auto position = positionOf(series, point);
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
