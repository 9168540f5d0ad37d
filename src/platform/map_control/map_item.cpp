/*
 * Paints map objects, mostly by copying cached pixmaps. MapItem::paint() builds its figure once,
 * sets the scale of the sprites, and then copies a picture or, for a large figure, draws it
 * directly. MapSprites finds pictures by a key made from the figure's look and, with texts, the
 * signature of its lettering. The caches belong to all maps together, one for each of the last
 * three scales used.
 */
#include "platform/map_control/map_item.h"

#include "platform/map_control/drawing/lettering.h"

#include <QCoreApplication>
#include <QPainter>

#include <list>

namespace talmira {

namespace {

/// Figures that look alike, with or without the same texts, share one picture on every map and across loads:
/// a map is loaded again after each movement of wine, and most of its barrels and legs look as they did. A
/// few scales are kept, for the maps open side by side are seldom at the same zoom. The cost is in pixels.
struct ScalePictures {
    ScalePictures(double scale, double pixelRatio, int maxPixels)
        : scale(scale), pixelRatio(pixelRatio), pictures(maxPixels)
    {
    }

    double scale;
    double pixelRatio;
    QCache<QByteArray, QPixmap> pictures;
};

std::list<ScalePictures>* scales = nullptr;

// Makes the scale asked for the first in the list and drops the one unused for longest when there
// are more than three. Splicing does not move a cache in memory, so a pointer to it holds until it
// is dropped.
QCache<QByteArray, QPixmap>& picturesAt(double scale, double pixelRatio, int maxPixels)
{
    if (!scales) {
        scales = new std::list<ScalePictures>;
        // Pixmaps go before the application does.
        qAddPostRoutine([] { delete std::exchange(scales, nullptr); });
    }
    const auto at = std::ranges::find_if(*scales, [&](const ScalePictures& kept) {
        return kept.scale == scale && kept.pixelRatio == pixelRatio;
    });
    if (at != scales->end()) {
        scales->splice(scales->begin(), *scales, at);
    } else {
        // Each scale has room for 8,000,000 pixels.
        scales->emplace_front(scale, pixelRatio, maxPixels / 2);
        if (scales->size() > 3)
            scales->pop_back();
    }
    return scales->front().pictures;
}

} // namespace

// Call this before each use of the pictures: m_pictures is null at first, and another map's call
// may since have dropped the cache that it points to.
void MapSprites::setScale(double scale, double pixelRatio)
{
    m_scale = scale;
    m_pixelRatio = pixelRatio;
    m_pictures = &picturesAt(scale, pixelRatio, maxPixels);
}

QSize MapSprites::pixelsFor(QSizeF size) const
{
    const int border = 2 * margin() + 1;
    return {qCeil((size.width() * m_scale + border) * m_pixelRatio),
            qCeil((size.height() * m_scale + border) * m_pixelRatio)};
}

bool MapSprites::takes(QSizeF size) const
{
    const QSize pixels = pixelsFor(size);
    // At most 1,333,333 pixels, a sixth of one cache. QCache deletes at once whatever costs more
    // than its whole room, and plain() and lettered() read back what they have just inserted, so
    // they must be given only figures that pass here.
    return qint64(pixels.width()) * pixels.height() <= maxPixels / 12;
}

const QPixmap& MapSprites::plain(const MapFigure& figure)
{
    QCache<QByteArray, QPixmap>& pictures = *m_pictures;
    if (const QPixmap* known = pictures.object(figure.look))
        return *known;
    QPixmap blank(pixelsFor(figure.size));
    blank.setDevicePixelRatio(m_pixelRatio);
    blank.fill(Qt::transparent);
    paintInto(blank, [&](QPainter& painter) { paintMapFigure(painter, figure); });
    // Worked out before the pixmap is moved from, as it has no size afterwards.
    const qint64 cost = qint64(blank.width()) * blank.height();
    pictures.insert(figure.look, new QPixmap(std::move(blank)), cost);
    return *pictures.object(figure.look);
}

// A key that is already known spares making the lettering, unless its picture has been evicted.
// The reference returned lasts only until a later insertion evicts the picture.
const QPixmap& MapSprites::lettered(const MapFigure& figure, int position, QByteArray& key)
{
    std::optional<MapLettering> lettering;
    if (key.isEmpty()) {
        lettering.emplace(figure, position);
        key = figure.look + '\n' + lettering->signature();
    }
    QCache<QByteArray, QPixmap>& pictures = *m_pictures;
    if (const QPixmap* known = pictures.object(key))
        return *known;
    if (!lettering)
        lettering.emplace(figure, position);
    // A copy, which detaches when painted on: the shared picture stays without texts, and the
    // insertion below may evict it.
    QPixmap pixmap = plain(figure);
    paintInto(pixmap, [&](QPainter& painter) { lettering->paint(painter, m_scale); });
    const qint64 cost = qint64(pixmap.width()) * pixmap.height();
    pictures.insert(key, new QPixmap(std::move(pixmap)), cost);
    return *pictures.object(key);
}

void MapSprites::paintInto(QPixmap& pixmap, const std::function<void(QPainter&)>& paint) const
{
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Moved before it is scaled, so the margin counts in pixels, not in map units.
    painter.translate(margin(), margin());
    painter.scale(m_scale, m_scale);
    paint(painter);
}

MapItem::MapItem(MapObjectPtr object, MapDrawing drawing, const QRectF& rect, MapSprites& sprites)
    : m_object(std::move(object)),
      m_drawing(drawing),
      m_size(rect.size()),
      m_bounds(-mapFigureMargin, -mapFigureMargin, rect.width() + 2 * mapFigureMargin,
               rect.height() + 2 * mapFigureMargin),
      m_sprites(sprites)
{
    // The figure's corner is the origin of the item's own coordinates, which is why m_bounds
    // starts at minus the margin.
    setPos(rect.topLeft());
}

QRectF MapItem::grip() const
{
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
    // Built only once, so the mark has to be set before the first painting.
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
        // The key is kept between paintings at one scale. At an unreadable scale it is left alone,
        // so zooming out and back to the same scale finds it again.
        if (readable && m_letteredScale != scale) {
            m_letteredKey.clear();
            m_letteredScale = scale;
        }
        // The pixmap begins a margin before its figure: a corner at 100.6 with a margin of 8 puts
        // it at 93.
        painter->drawPixmap(qRound(transform.dx()) - margin, qRound(transform.dy()) - margin,
                            readable ? m_sprites.lettered(*m_figure, position, m_letteredKey)
                                     : m_sprites.plain(*m_figure));
    } else {
        paintMapFigure(*painter, *m_figure);
        painter->setWorldTransform(transform);
        MapLettering(*m_figure, position).paint(*painter, scale);
    }
    // The caller gets its own transform back, whichever way the figure was painted.
    painter->setWorldTransform(transform);
}

} // namespace talmira
