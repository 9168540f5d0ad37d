/*
 * Turns a finished MapFigure into paint. paintMapFigure() picks one function by the figure's
 * drawing; those for cards, pictures, plain shapes, lots, groups and labels are here, and the
 * others come from the strokes namespace. They paint no texts but leave room for them in the areas
 * given by MapFigureParts.
 */
#include "platform/map_control/drawing/strokes.h"

#include "platform/map_control/map_colors.h"

#include <QSvgRenderer>

namespace talmira {

namespace {

using namespace strokes;

QRectF fitInto(QSizeF size, const QRectF& room)
{
    // Scales by the tighter direction and centres the rest: 100 by 50 in a room of 60 by 60
    // becomes 60 by 30, with 15 free above and below.
    QRectF rect(QPointF(), size.scaled(room.size(), Qt::KeepAspectRatio));
    rect.moveCenter(room.center());
    return rect;
}

QPainterPath plateOf(const MapFigure& figure)
{
    // With the inset of half a pixel, an outline one pixel wide covers whole pixels at 100 %
    // instead of blurring over two.
    return rounded(inset(figure.rect(), 0.5), 10);
}

/// A card with an illustration over the place of its name.
void illustrated(QPainter& painter, const MapFigure& figure, const QString& file)
{
    card(painter, plateOf(figure));
    if (figure.color.isValid())
        painter.strokePath(plateOf(figure), QPen(figure.color, 2));
    const double margin = std::min(figure.size.width(), figure.size.height()) * 0.07;
    // The art ends where the caption begins. At 120 by 100 the margin is 7 and the caption starts
    // at 64, which leaves 7 to 64 for the art.
    const QRectF room(QPointF(margin, margin),
                      QPointF(figure.size.width() - margin, MapFigureParts::caption(figure.size).top()));
    QSvgRenderer art(file);
    art.render(&painter, fitInto(art.viewBoxF().size(), room));
}

void picture(QPainter& painter, const MapFigure& figure)
{
    // Needs an object that has a picture. mapDrawingOf() returns Picture only for one whose image
    // is not null.
    const QImage& image = figure.object.picture->image;
    const QRectF room = MapFigureParts::body(figure.size);
    const QRectF rect = fitInto(image.size(), room);
    // A painter that shrinks a photograph skips most of its pixels.
    const QSize pixels = painter.deviceTransform().mapRect(rect).size().toSize();
    const bool shrinks = pixels.width() < image.width();
    painter.drawImage(rect, shrinks ? image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    : image);
}

void plain(QPainter& painter, const MapFigure& figure)
{
    const bool holdsWine = figure.object.kind == MapKind::Container;
    // A container keeps its footer free for the names of its lots; other objects fill the whole
    // figure.
    const QRectF rect = inset(holdsWine ? MapFigureParts::body(figure.size) : figure.rect(), 1);
    const QPainterPath outline = figure.drawing == MapDrawing::Round ? ellipse(rect) : rounded(rect, 6);
    card(painter, outline);
    wine(painter, outline, figure.layers, figure.color.isValid() ? withAlpha(figure.color, 60) : Qt::white);
    // Stroked last, because the wine fills the same outline and would cover the inner half of the
    // line.
    painter.strokePath(outline, QPen(MapInk::steel, 2));
}

void lot(QPainter& painter, const MapFigure& figure)
{
    if (figure.drawing == MapDrawing::LotCard) {
        card(painter, plateOf(figure));
        // The bar ends at 17 from the left, and letterLot() starts its text at 27.
        painter.fillPath(rounded({10, 10, 7, figure.size.height() - 20}, 3.5), figure.color);
        return;
    }
    const QPainterPath tag = rounded(inset(figure.rect(), 0.5), 10);
    // The tint is mostly transparent, so without white beneath it the colour of the container
    // would show through the tag.
    painter.fillPath(tag, Qt::white);
    shape(painter, tag, withAlpha(figure.color, 44), withAlpha(figure.color.darker(115), 170));
}

void group(QPainter& painter, const MapFigure& figure)
{
    const QColor color = figure.color.isValid() ? figure.color : QColor(0x8a7d6b);
    const QPainterPath frame =
        rounded(inset(figure.rect(), 0.5), figure.object.shape == MapShape::Round ? 28 : 12);
    painter.fillPath(frame, QColor(255, 255, 255, 120));
    shape(painter, frame, withAlpha(color, 18), withAlpha(color, 100));
    // Four small squares: things that belong together.
    const double top = MapFigureParts::groupHeading(figure.size).center().y() - 5;
    for (const QPointF corner : {QPointF(0, 0), QPointF(6, 0), QPointF(0, 6), QPointF(6, 6)})
        painter.fillPath(rounded({QPointF(14, top) + corner, QSizeF(5, 5)}, 1.2), color);
}

void label(QPainter& painter, const MapFigure& figure)
{
    const double height = figure.size.height();
    painter.fillPath(rounded({0, height * 0.15, 4, height * 0.7}, 2),
                     figure.color.isValid() ? figure.color : MapInk::accent);
}

} // namespace

// The painter's state is neither saved nor restored: barrel() leaves its own pen behind, and leg()
// can leave the transform reset. A caller that goes on painting must set what it needs. The switch
// has no default, so a new drawing needs its own case here.
void paintMapFigure(QPainter& painter, const MapFigure& figure)
{
    switch (figure.drawing) {
    case MapDrawing::Company:
        return illustrated(painter, figure, ":/map/company.svg");
    case MapDrawing::Winery:
        return illustrated(painter, figure, ":/map/winery.svg");
    case MapDrawing::Press:
        return illustrated(painter, figure, ":/map/press.svg");
    case MapDrawing::Tank:
        return tank(painter, figure);
    case MapDrawing::Store:
        return store(painter, figure);
    case MapDrawing::Vessel:
        return vessel(painter, figure);
    case MapDrawing::Leg:
        return leg(painter, figure);
    case MapDrawing::Barrel:
        return barrel(painter, figure);
    case MapDrawing::Location:
        return location(painter, figure);
    case MapDrawing::Level:
        return card(painter, plateOf(figure));
    case MapDrawing::LotTag:
    case MapDrawing::LotCard:
        return lot(painter, figure);
    case MapDrawing::Group:
        return group(painter, figure);
    case MapDrawing::Label:
        return label(painter, figure);
    case MapDrawing::Round:
    case MapDrawing::Box:
        return plain(painter, figure);
    case MapDrawing::Picture:
        return picture(painter, figure);
    }
}

} // namespace talmira
