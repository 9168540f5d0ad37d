#pragma once

#include "platform/map_control/drawing/figure.h"

#include <QCache>
#include <QGraphicsItem>
#include <QtMath>

namespace talmira {

/// The pixmaps of a map's figures, at the scale at which they were last asked for, from pictures that every
/// map shares.
class MapSprites {
public:
    void setScale(double scale, double pixelRatio);
    /// False for a figure too large to be worth keeping.
    bool takes(QSizeF size) const;
    /// The figure alone, shared by all that look the same.
    const QPixmap& plain(const MapFigure& figure);
    /// The figure with its texts. `position` numbers a barrel in its level. `key` tells the picture from
    /// others: empty, it is worked out, and may be kept for the figure at this scale.
    const QPixmap& lettered(const MapFigure& figure, int position, QByteArray& key);
    /// The device-independent pixels that a pixmap has around its figure.
    int margin() const { return qCeil(mapFigureMargin * m_scale); }

private:
    QSize pixelsFor(QSizeF size) const;
    void paintInto(QPixmap& pixmap, const std::function<void(QPainter&)>& paint) const;

    static constexpr int maxPixels = 16'000'000;
    QCache<QByteArray, QPixmap>* m_pictures = nullptr; ///< Those of the scale set, shared by all maps.
    double m_scale = 0;
    double m_pixelRatio = 0;
};

/// An object on a map. Nothing is worked out until it is first painted, which most of a large map never is.
class MapItem : public QGraphicsItem {
public:
    enum { Type = UserType + 1 };

    MapItem(MapObjectPtr object, MapDrawing drawing, const QRectF& rect, MapSprites& sprites);

    const MapObjectPtr& object() const { return m_object; }
    MapDrawing drawing() const { return m_drawing; }
    /// In the scene, without shadows.
    QRectF rect() const { return {scenePos(), m_size}; }
    bool isRound() const { return m_drawing == MapDrawing::Barrel || m_drawing == MapDrawing::Location; }
    /// Where the mouse takes hold of it, in its own coordinates. The inside of a group is background.
    QRectF grip() const;

    int type() const override { return Type; }
    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    bool movable = false; ///< False where the map decides the place: lots, and everything in a leg.
    int position = 0;     ///< Of a barrel in its level.
    QColor mark;          ///< Of the permanent set that it belongs to.
    int order = 0;        ///< Its place in the selection, from 1. Kept by `MapSelection`.

private:
    MapObjectPtr m_object;
    MapDrawing m_drawing;
    QSizeF m_size;
    QRectF m_bounds;
    MapSprites& m_sprites;
    std::unique_ptr<MapFigure> m_figure;
    QByteArray m_letteredKey; ///< Of the picture with its texts, at the scale below.
    double m_letteredScale = 0;
};

} // namespace talmira
