/*
 * Shows references as entries with coloured dots that wrap like words to the widget's width. The
 * size hint, the height for a width and the painting all take their positions from placesWithin,
 * so what is measured is also what is drawn. The widths of the entries are cached between calls.
 */
#include "platform/map/map_legend.h"

#include <QPainter>

namespace talmira {

namespace {

constexpr size_t mostEntries = 24;
const QString dot = QStringLiteral("● ");

} // namespace

MapLegend::MapLegend(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MapLegend::setReferences(const std::vector<MapReference>& references)
{
    m_entries.assign(references.begin(), references.begin() + std::min(references.size(), mostEntries));
    // Empties the cache even when the new list is as long as the old one, which comparing the
    // counts in widths would not notice.
    m_widths.clear();
    // With 30 references, 24 are listed and a last entry says "y 6 más". Its invalid color means
    // that it gets no dot.
    if (references.size() > mostEntries)
        m_entries.push_back({QColor(), QString("y %1 más").arg(references.size() - mostEntries)});
    updateGeometry();
    update();
}

QString MapLegend::text() const
{
    QStringList texts;
    for (const MapReference& entry : m_entries)
        texts << entry.text;
    return texts.join("    ");
}

const std::vector<int>& MapLegend::widths() const
{
    // The font is compared too, as it can change without a new list of references.
    if (m_widths.size() != m_entries.size() || m_measuredIn != font()) {
        m_widths.clear();
        for (const MapReference& entry : m_entries) {
            m_widths.push_back((entry.color.isValid() ? fontMetrics().horizontalAdvance(dot) : 0)
                               + fontMetrics().horizontalAdvance(entry.text));
        }
        m_measuredIn = font();
    }
    return m_widths;
}

std::vector<QPoint> MapLegend::placesWithin(int width) const
{
    const int gap = fontMetrics().horizontalAdvance(u' ') * 5;
    std::vector<QPoint> places;
    QPoint next;
    for (const int wide : widths()) {
        // The first entry of a row never wraps, so one wider than the widget does not leave an
        // empty row above it. Within a width of 100, with a gap of 20, entries 60 and 50 wide take
        // two rows: the second would run from 80 to 130.
        if (next.x() > 0 && next.x() + wide > width)
            next = {0, next.y() + fontMetrics().lineSpacing()};
        places.push_back(next);
        next.rx() += wide + gap;
    }
    return places;
}

QSize MapLegend::sizeHint() const
{
    // A width this large keeps all entries in one row, which ends where the last one does.
    const std::vector<QPoint> places = placesWithin(QWIDGETSIZE_MAX);
    const int wide = places.empty() ? 0 : places.back().x() + widths().back();
    return {wide, fontMetrics().height()};
}

QSize MapLegend::minimumSizeHint() const
{
    const std::vector<int>& all = widths();
    // At the width of the widest entry, wrapping alone is enough to show each one whole.
    return {all.empty() ? 0 : std::ranges::max(all), fontMetrics().height()};
}

int MapLegend::heightForWidth(int width) const
{
    const std::vector<QPoint> places = placesWithin(width);
    // The last entry is always in the lowest row.
    return (places.empty() ? 0 : places.back().y()) + fontMetrics().height();
}

void MapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const std::vector<QPoint> places = placesWithin(width());
    const int baseline = fontMetrics().ascent();
    for (size_t index = 0; index < m_entries.size(); ++index) {
        const MapReference& entry = m_entries[index];
        // Places are top left corners, while drawText wants the baseline.
        QPoint at = places[index] + QPoint(0, baseline);
        if (entry.color.isValid()) {
            painter.setPen(entry.color);
            painter.drawText(at, dot);
            at.rx() += fontMetrics().horizontalAdvance(dot);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(at, entry.text);
    }
}

} // namespace talmira
