/*
 * Keeps the picked items in order and draws their outlines and numbers. The order field of each
 * MapItem mirrors its place in m_items, counted from 1, and 0 means not selected; add, remove and
 * clear keep the two in step. The items must still exist when clear runs, as it writes to each of
 * them.
 */
#include "platform/map_control/map_selection.h"

#include "platform/map_control/map_colors.h"

#include <QPainter>

namespace talmira {

namespace {

void number(QPainter& painter, const MapItem& item)
{
    // The badge is drawn in device pixels so that it keeps its size at any zoom; the transform is
    // put back at the end for the next item.
    const QTransform transform = painter.worldTransform();
    const QRectF rect = transform.mapRect(item.rect());
    if (rect.width() < 32)
        return;
    const QString text = QString::number(item.order);
    // The corner of a round item's rectangle lies outside the circle. Moving in by 0.14 of the
    // width puts the badge on the circle's edge.
    const double inset = item.isRound() ? rect.width() * 0.14 : 0;
    // One digit gives 19 by 19, a full circle with the radius of 9.5 below; two digits give a
    // width of 25.
    QRectF badge(0, 0, 13 + 6 * double(text.size()), 19);
    badge.moveCenter(rect.topLeft() + QPointF(inset, inset));

    painter.setWorldTransform(QTransform());
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(MapInk::accent);
    painter.drawRoundedRect(badge, 9.5, 9.5);
    painter.drawText(badge, Qt::AlignCenter, text);
    painter.setWorldTransform(transform);
}

} // namespace

void outlineMapItem(QPainter& painter, const MapItem& item, const QColor& color, double pixels, int tint)
{
    QPen pen(color, pixels);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(withAlpha(color, tint));
    // Lot tags stand 3 apart, so a margin of 4 would reach into the next tag.
    const double margin = item.parentItem() ? 1 : 4;
    if (item.isRound())
        painter.drawEllipse(item.rect());
    else
        painter.drawRoundedRect(item.rect().adjusted(-margin, -margin, margin, margin), 12, 12);
}

MapObjectList MapSelection::objects() const
{
    MapObjectList result;
    for (const MapItem* item : m_items)
        result.push_back(item->object());
    return result;
}

void MapSelection::add(MapItem* item)
{
    if (item->order == 0) {
        m_items.push_back(item);
        item->order = int(m_items.size());
    }
    m_active = item;
}

void MapSelection::remove(MapItem* item)
{
    std::erase(m_items, item);
    item->order = 0;
    // Closes the gap: with three items, removing the second makes the third number 2.
    for (int order = 0; MapItem * kept : m_items)
        kept->order = ++order;
    if (m_active == item)
        m_active = m_items.empty() ? nullptr : m_items.back();
}

void MapSelection::clear()
{
    for (MapItem* item : m_items)
        item->order = 0;
    m_items.clear();
    m_active = nullptr;
}

void MapSelection::paint(QPainter& painter, const QRectF& exposed) const
{
    // Outlines and badges reach beyond the item's rectangle, so items just outside the exposed
    // area count too. The 24 are screen pixels when zoomed out: at scale 0.5 they become 48 scene
    // units, while at 2 they stay 24.
    const double reach = 24 / std::min(painter.worldTransform().m11(), 1.0);
    const QRectF around = exposed.adjusted(-reach, -reach, reach, reach);
    std::vector<MapItem*> shown;
    std::ranges::copy_if(m_items, std::back_inserter(shown),
                         [&](const MapItem* item) { return around.intersects(item->rect()); });

    for (const MapItem* item : shown) {
        const double pixels = (item == m_active ? 2.5 : 1.5) + (item->isRound() ? 1.5 : 0);
        outlineMapItem(painter, *item, MapInk::accent, pixels, item->isRound() ? 20 : 8);
    }
    // Counts the whole selection and not what is shown, so one visible item of several still has
    // its number. The badges come in a second pass, after all outlines, so that no outline covers
    // them.
    if (m_items.size() < 2)
        return;
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (const MapItem* item : shown)
        number(painter, *item);
}

} // namespace talmira
