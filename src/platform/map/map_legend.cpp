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

int MapLegend::widthOf(const MapReference& entry) const
{
    return (entry.color.isValid() ? fontMetrics().horizontalAdvance(dot) : 0)
           + fontMetrics().horizontalAdvance(entry.text);
}

std::vector<QPoint> MapLegend::placesWithin(int width) const
{
    const int gap = fontMetrics().horizontalAdvance(QStringLiteral("     "));
    std::vector<QPoint> places;
    QPoint next;
    for (const MapReference& entry : m_entries) {
        const int wide = widthOf(entry);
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
    const int wide = places.empty() ? 0 : places.back().x() + widthOf(m_entries.back());
    return {wide, fontMetrics().height()};
}

QSize MapLegend::minimumSizeHint() const
{
    int widest = 0;
    for (const MapReference& entry : m_entries)
        widest = std::max(widest, widthOf(entry));
    return {widest, fontMetrics().height()};
}

int MapLegend::heightForWidth(int width) const
{
    const std::vector<QPoint> places = placesWithin(width);
    return (places.empty() ? 0 : places.back().y()) + fontMetrics().height();
}

void MapLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const std::vector<QPoint> places = placesWithin(width());
    const int baseline = fontMetrics().ascent();
    for (size_t index = 0; index < m_entries.size(); ++index) {
        const MapReference& entry = m_entries[index];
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
