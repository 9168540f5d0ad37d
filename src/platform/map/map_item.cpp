/*
 * Draws the objects of a map, as a rule by copying ready-made pixmaps. An item builds its figure
 * at its first paint and passes it to MapSprites, which keeps plain pixmaps by look and lettered
 * ones by figure, for one scale and pixel ratio at a time. A figure too large for that store is
 * painted directly each time.
 */
#include "platform/map/map_item.h"

#include "platform/map/drawing/lettering.h"

#include <QPainter>

namespace talmira {

void MapSprites::setScale(double scale, double pixelRatio)
{
    // A pixmap is right only for the scale and pixel ratio it was drawn at.
    if (scale != m_scale || pixelRatio != m_pixelRatio)
        clear();
    m_scale = scale;
    m_pixelRatio = pixelRatio;
}

QSize MapSprites::pixelsFor(QSizeF size) const
{
    // The margin on both sides and one spare pixel. With a margin of 4, say, a width of 100 at
    // scale 1.5 and pixel ratio 2 takes (150 + 9) * 2 = 318 pixels.
    const int border = 2 * margin() + 1;
    return {qCeil((size.width() * m_scale + border) * m_pixelRatio),
            qCeil((size.height() * m_scale + border) * m_pixelRatio)};
}

bool MapSprites::takes(QSizeF size) const
{
    const QSize pixels = pixelsFor(size);
    // Multiplied in 64 bits, as large scales could overflow an int. The limit also matters to
    // keep: QCache drops at once an entry that costs more than its whole capacity, and keep would
    // then have nothing to return.
    return qint64(pixels.width()) * pixels.height() <= m_pixmaps.maxCost() / 12;
}

const QPixmap& MapSprites::plain(const MapFigure& figure)
{
    // Figures of equal look share one pixmap, so the look has to tell apart whatever
    // paintMapFigure draws differently.
    if (const QPixmap* known = m_pixmaps.object(figure.look))
        return *known;
    QPixmap blank(pixelsFor(figure.size));
    blank.setDevicePixelRatio(m_pixelRatio);
    blank.fill(Qt::transparent);
    return keep(figure.look, std::move(blank), [&](QPainter& painter) { paintMapFigure(painter, figure); });
}

const QPixmap& MapSprites::lettered(const MapFigure& figure, int position)
{
    const QByteArray key = '#' + QByteArray::number(quintptr(&figure));
    if (const QPixmap* known = m_pixmaps.object(key))
        return *known;
    // The pixmap is passed by value, so the lettering goes onto a copy and the shared plain one
    // stays as it is.
    return keep(key, plain(figure),
                [&](QPainter& painter) { MapLettering(figure, position).paint(painter, m_scale); });
}

const QPixmap& MapSprites::keep(const QByteArray& key, QPixmap pixmap,
                                const std::function<void(QPainter&)>& paint)
{
    {
        // The painter must be finished before the pixmap is copied into the cache, hence the inner
        // block.
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate(margin(), margin());
        painter.scale(m_scale, m_scale);
        paint(painter);
    }
    // The cost is counted in pixels, as in takes. Inserting may evict other entries, so a returned
    // reference holds only until the next insertion.
    m_pixmaps.insert(key, new QPixmap(pixmap), pixmap.width() * pixmap.height());
    return *m_pixmaps.object(key);
}

MapItem::MapItem(MapObjectPtr object, MapDrawing drawing, const QRectF& rect, MapSprites& sprites)
    : m_object(std::move(object)),
      m_drawing(drawing),
      m_size(rect.size()),
      m_bounds(-mapFigureMargin, -mapFigureMargin, rect.width() + 2 * mapFigureMargin,
               rect.height() + 2 * mapFigureMargin),
      m_sprites(sprites)
{
    setPos(rect.topLeft());
}

QRectF MapItem::grip() const
{
    // shape follows this, so a group is hit on its heading and not over the area of its members.
    return m_object->kind == MapKind::Group ? MapFigureParts::groupHeading(m_size) : QRectF({}, m_size);
}

QPainterPath MapItem::shape() const
{
    QPainterPath path;
    isRound() ? path.addEllipse(grip()) : path.addRect(grip());
    return path;
}

void MapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Objects that never come into view cost no figure.
    if (!m_figure)
        m_figure = std::make_unique<MapFigure>(*m_object, m_drawing, m_size, mark);
    const QTransform transform = painter->worldTransform();
    const double scale = transform.m11();
    const bool readable = scale >= MapLettering::smallestScale(m_drawing);
    m_sprites.setScale(scale, painter->device()->devicePixelRatio());

    if (m_sprites.takes(m_size)) {
        // Copied to whole pixels, unscaled: that is sharp, and the fastest thing that a painter does.
        const int margin = m_sprites.margin();
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(qRound(transform.dx()) - margin, qRound(transform.dy()) - margin,
                            readable ? m_sprites.lettered(*m_figure, position) : m_sprites.plain(*m_figure));
    } else {
        paintMapFigure(*painter, *m_figure);
        painter->setWorldTransform(transform);
        MapLettering(*m_figure, position).paint(*painter, scale);
    }
    // The view does not save the painter's state between items, so the transform has to be put
    // back here.
    painter->setWorldTransform(transform);
}

} // namespace talmira
