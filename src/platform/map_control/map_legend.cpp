/*
 * Lays out and paints legend entries as a run of text that wraps where the width ends.
 * setReferences stores the entries and drops the measured widths, widths() measures them again
 * when next asked, and placesWithin turns them into a start point for each entry. The size hints,
 * heightForWidth and paintEvent take their numbers from these two, so the room asked of the layout
 * matches what is painted.
 */
#include "platform/map_control/map_legend.h"

#include <QPainter>

namespace talmira {

namespace {

constexpr size_t mostEntries = 24;

/// The dot before a coloured entry is drawn, not written: the text's font has no such glyph, and finding a
/// font that has one searches every installed font.
int dotDiameter(const QFontMetrics& metrics)
{
    return metrics.ascent() * 3 / 5;
}

int dotWidth(const QFontMetrics& metrics)
{
    return dotDiameter(metrics) + metrics.horizontalAdvance(u' ');
}

} // namespace

MapLegend::MapLegend(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MapLegend::setReferences(const std::vector<MapReference>& references)
{
    // Thirty references give 24 entries and a last one, "y 6 más", whose invalid colour keeps it
    // from getting a dot.
    m_entries.assign(references.begin(), references.begin() + std::min(references.size(), mostEntries));
    // widths() compares only the number of entries and the font, so a new list of the same length
    // would otherwise keep the old widths.
    m_widths.clear();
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
    if (m_widths.size() != m_entries.size() || m_measuredIn != font()) {
        m_widths.clear();
        for (const MapReference& entry : m_entries) {
            // Has to include the same dotWidth by which paintEvent shifts the text, or entries
            // would run into each other.
            m_widths.push_back((entry.color.isValid() ? dotWidth(fontMetrics()) : 0)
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
        // An entry at the start of a line stays there even if it is too wide. With width 100, gap
        // 20 and entries of 40, 30 and 50, the first two start at 0 and 60; the third would run
        // from 110 to 160, so it goes to 0 on the next line.
        if (next.x() > 0 && next.x() + wide > width)
            next = {0, next.y() + fontMetrics().lineSpacing()};
        places.push_back(next);
        next.rx() += wide + gap;
    }
    return places;
}

QSize MapLegend::sizeHint() const
{
    const std::vector<QPoint> places = placesWithin(QWIDGETSIZE_MAX);
    const int wide = places.empty() ? 0 : places.back().x() + widths().back();
    return {wide, fontMetrics().height()};
}

QSize MapLegend::minimumSizeHint() const
{
    // Entries wrap but are not split, so the widest one sets the minimum.
    const std::vector<int>& all = widths();
    return {all.empty() ? 0 : std::ranges::max(all), fontMetrics().height()};
}

int MapLegend::heightForWidth(int width) const
{
    const std::vector<QPoint> places = placesWithin(width);
    return (places.empty() ? 0 : places.back().y()) + fontMetrics().height();
}

void MapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<QPoint> places = placesWithin(width());
    const QFontMetrics metrics = fontMetrics();
    const int baseline = metrics.ascent();
    const int diameter = dotDiameter(metrics);
    for (size_t index = 0; index < m_entries.size(); ++index) {
        const MapReference& entry = m_entries[index];
        // Text is drawn from its baseline, while places holds the top of each line.
        QPoint at = places[index] + QPoint(0, baseline);
        if (entry.color.isValid()) {
            // Centred on the middle of the small letters.
            const QPointF middle(at.x() + diameter / 2.0, at.y() - metrics.xHeight() / 2.0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(entry.color);
            painter.drawEllipse(middle, diameter / 2.0, diameter / 2.0);
            at.rx() += dotWidth(metrics);
        }
        // The dot leaves the painter without a pen, and text needs one.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(at, entry.text);
    }
}

} // namespace talmira
