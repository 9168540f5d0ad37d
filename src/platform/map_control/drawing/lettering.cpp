/*
 * Lays out the texts of a figure once and paints them at any zoom. The constructor chooses the
 * texts by kind and drawing and passes them to write(), which fits each into its room and stores a
 * line with font, colour, baseline and perhaps a plate. paint() then just draws the stored lines,
 * and signature() turns them into a key that is equal for equal lettering. Sizes are in pixels at
 * 100 %, the same as the figure's.
 */
#include "platform/map_control/drawing/lettering.h"

#include "platform/map_control/map_colors.h"
#include "platform/map_control/map_texts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace talmira {

namespace {

constexpr double smallestReadablePixels = 5.4;

struct Face {
    // Must stay before `metrics`, whose initializer reads it.
    QFont font;
    QFontMetricsF metrics{font};
};

// Finds or makes the font and its metrics for a size and weight. Entries of a std::map stay in
// place as it grows, so the returned reference remains valid after later calls.
const Face& faceOf(int pixels, bool bold)
{
    // Never destroyed: fonts must not outlive the application object, and statics do.
    static auto& faces = *new std::map<std::pair<int, bool>, Face>;
    auto face = faces.find({pixels, bold});
    if (face == faces.end()) {
        QFont font;
        font.setPixelSize(pixels);
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting); // Hinted widths do not scale with the zoom.
        face = faces.try_emplace({pixels, bold}, font).first;
    }
    return face->second;
}

/// The strip of `rect` between two shares of its height.
QRectF strip(const QRectF& rect, double from, double to, double sideMargin = 0)
{
    // For a height of 100, shares 0.25 and 0.55 give a strip 30 high that starts at 25.
    return {rect.left() + sideMargin, rect.top() + rect.height() * from, rect.width() - 2 * sideMargin,
            rect.height() * (to - from)};
}

QRectF lastPixels(const QRectF& rect, double height)
{
    // A rectangle lower than `height` is returned whole.
    return rect.adjusted(0, std::max(rect.height() - height, 0.0), 0, 0);
}

} // namespace

// paint() does not use this limit; it tests each line by its own font size.
double MapLettering::smallestScale(MapDrawing drawing)
{
    if (drawing == MapDrawing::Label)
        return 0;
    return drawing == MapDrawing::Barrel || drawing == MapDrawing::Vessel ? 0.6 : 0.4;
}

MapLettering::MapLettering(const MapFigure& figure, int position)
{
    const MapObject& object = figure.object;
    const QRectF rect = figure.rect();
    // The order matters: a barrel whose kind is Container would otherwise be lettered as a tank or
    // vessel. For the same reason a container drawn as a picture or a plain shape goes to
    // letterContainer() and not to the branches for those drawings. `position` is used for barrels
    // alone.
    if (figure.drawing == MapDrawing::Barrel) {
        letterBarrel(figure, position);
    } else if (object.kind == MapKind::Container) {
        letterContainer(figure);
    } else if (object.kind == MapKind::Lot) {
        letterLot(figure);
    } else if (figure.drawing == MapDrawing::Location) {
        const bool free = object.children.empty();
        // A free location shows its number alone, pale and in the middle. An occupied one moves it
        // up to make room for the name of its first child.
        write(QString::number(object.x), free ? rect : strip(rect, 0.25, 0.55),
              {16, !free, free ? MapInk::faintText.lighter(135) : MapInk::darkOak});
        if (!free)
            write(mapNameOf(*object.children.front()), strip(rect, 0.53, 0.73, 9),
                  {11, false, MapInk::darkOak});
    } else if (figure.drawing == MapDrawing::Level) {
        write(QString("E%1").arg(object.y), rect, {14, true, MapInk::accent});
    } else if (figure.drawing == MapDrawing::Leg) {
        const QRectF heading = MapFigureParts::legHeading(figure.size);
        const QString occupancy = mapOccupancyOf(object);
        // Measured in the style in which the occupancy is written below, plus a gap of 6. With a
        // heading of 180 and an occupancy of 40, the name gets 134 and is shortened before the two
        // can meet.
        const double taken = faceOf(11, false).metrics.horizontalAdvance(occupancy) + 6;
        write(mapNameOf(object), heading.adjusted(0, 0, -taken, 0), {13, true, MapInk::text, Qt::AlignLeft});
        write(occupancy, heading, {11, false, MapInk::faintText, Qt::AlignRight});
    } else if (figure.drawing == MapDrawing::Group) {
        write(
            mapNameOf(object), MapFigureParts::groupHeading(figure.size).adjusted(32, 0, -8, 0),
            {13, true, figure.color.isValid() ? figure.color.darker(140) : QColor(0x5f5546), Qt::AlignLeft});
    } else if (figure.drawing == MapDrawing::Label) {
        // The text grows with the label, within limits: a height of 40 gives 22 pixels.
        write(mapNameOf(object), rect.adjusted(11, 0, 0, 0),
              {std::clamp(int(rect.height() * 0.56), 8, 96), true, MapInk::text, Qt::AlignLeft});
    } else if (figure.drawing == MapDrawing::Picture) {
        write(mapNameOf(object), lastPixels(rect, 20), {12, true, MapInk::text, Qt::AlignHCenter, true});
    } else {
        const bool plain = figure.drawing == MapDrawing::Round || figure.drawing == MapDrawing::Box;
        writeName(mapNameOf(object), plain ? strip(rect, 0, 1, 6) : MapFigureParts::caption(figure.size),
                  {rect.width() < 130 ? 12 : 14, true, MapInk::text});
    }
}

void MapLettering::letterContainer(const MapFigure& figure)
{
    const MapObject& object = figure.object;
    const QString name = mapNameOf(object);
    const QString quantity = mapQuantityOf(object);
    const QRectF body = MapFigureParts::body(figure.size);
    const Style heading{14, true, MapInk::text};
    // Quantities are written whole or not at all, since a number with its end cut off would read
    // as a smaller one.
    const Style plate{.bold = true, .color = MapInk::text, .onPlate = true, .whole = true};

    if (figure.drawing == MapDrawing::Tank) {
        write(name, MapFigureParts::tankPlate(figure.size), heading);
        write(quantity, lastPixels(MapFigureParts::tankWindow(figure.size), 28), plate);
    } else if (figure.drawing == MapDrawing::Store) {
        write(name, MapFigureParts::storeSign(figure.size), heading);
        write(quantity, lastPixels(body, 26), plate);
    } else if (figure.drawing == MapDrawing::Vessel) {
        // The name lies between the upper two hoops that vessel() paints, and the quantity lies
        // within its window.
        write(name, strip(body, 0.1, 0.36, body.width() * 0.14), {12, true, MapInk::darkOak.darker(160)});
        write(quantity, strip(body, 0.47, 0.68, 6), plate);
    } else {
        write(name, strip(body, 0.2, 0.5), {13, true, MapInk::text, Qt::AlignHCenter, true});
        write(quantity, strip(body, 0.5, 0.8), plate);
    }

    // Elsewhere the footer holds the lots' own tags.
    const QRectF footer = MapFigureParts::footer(figure.size);
    const auto* container = dynamic_cast<const MapContainer*>(&object);
    const auto lots = container ? container->lots() : std::vector<const MapLot*>();
    // On a container too small for a footer the room has no height, and write() drops the text.
    if (lots.empty())
        write(figure.drawing == MapDrawing::Vessel ? "Vacía" : "Vacío", footer,
              {11, false, MapInk::faintText});
    else if (figure.drawing == MapDrawing::Vessel)
        write(wineNameOf(*lots.front()), footer, {11, false, MapInk::text});
}

void MapLettering::letterBarrel(const MapFigure& figure, int position)
{
    const QRectF rect = figure.rect();
    const QString quantity = mapQuantityOf(figure.object);
    // The three strips follow barrel(): the position goes on the bung, and the name and quantity
    // go on the head above the window, which starts at about 0.56 of the height. The side margins
    // keep the texts off the rim.
    write(QString::number(position), strip(rect, 0, 0.16), {9, false, MapInk::darkOak});
    write(mapNameOf(figure.object), strip(rect, 0.2, 0.42, 14), {12, true, MapInk::darkOak.darker(130)});
    write(quantity.isEmpty() ? "Vacía" : quantity, strip(rect, 0.39, 0.55, 11), {10, false, MapInk::darkOak});
}

void MapLettering::letterLot(const MapFigure& figure)
{
    const auto* lot = dynamic_cast<const MapLot*>(&figure.object);
    if (!lot)
        return;
    if (figure.drawing == MapDrawing::LotTag) {
        if (figure.size.width() >= 36)
            write(wineNameOf(*lot), strip(figure.rect(), 0, 1, 5), {11, false, MapInk::text});
        return;
    }
    // Starts to the right of the bar of colour that lot() paints, then splits the height among
    // wine, lot and quantity.
    const QRectF room = figure.rect().adjusted(27, 8, -10, -8);
    write(wineNameOf(*lot), strip(room, 0, 0.36), {14, true, MapInk::text, Qt::AlignLeft});
    write("Lote " + mapNameOf(*lot), strip(room, 0.36, 0.66), {11, false, MapInk::faintText, Qt::AlignLeft});
    write(mapQuantityOf(*lot), strip(room, 0.66, 1), {13, false, MapInk::text, Qt::AlignLeft});
}

// Fits one line into `room`: it shrinks the font first, then drops the text if it must stay whole,
// and otherwise shortens it with an ellipsis. A room less than 6 wide or high gets nothing.
void MapLettering::write(const QString& text, const QRectF& room, const Style& style)
{
    const double padding = style.onPlate ? 5 : 0;
    const double width = room.width() - 2 * padding;
    if (text.isEmpty() || width < 6 || room.height() < 6)
        return;
    int pixels = std::min(style.pixels, int(room.height()));
    // Shrinking stops at three quarters of the size but not below 9, unless the text starts
    // smaller: 14 may go down to 10, 11 to 9, and 8 stays 8.
    const int smallest = std::min(pixels, std::max(pixels * 3 / 4, 9));
    double needed = faceOf(pixels, style.bold).metrics.horizontalAdvance(text);
    while (needed > width && pixels > smallest)
        needed = faceOf(--pixels, style.bold).metrics.horizontalAdvance(text);

    if (needed > width && style.whole)
        return;

    const auto& [font, metrics] = faceOf(pixels, style.bold);
    const QString shown = needed > width ? metrics.elidedText(text, Qt::ElideRight, width) : text;
    // The shortened text has its own width, which the alignment and the plate below depend on.
    if (needed > width)
        needed = metrics.horizontalAdvance(shown);
    const double left = style.alignment == Qt::AlignLeft    ? room.left()
                        : style.alignment == Qt::AlignRight ? room.right() - needed
                                                            : room.center().x() - needed / 2;
    // Half the height of a capital below the middle centres the capitals, not the whole line with
    // its descenders: a middle at 20 and capitals of 10 put the baseline at 25. It is rounded to a
    // whole pixel.
    const double baseline = qRound(room.center().y() + metrics.capHeight() / 2);

    Line& line = m_lines.emplace_back(shown, font, style.color, QPointF(left, baseline));
    if (style.onPlate) {
        // Text 40 wide at 12 pixels gets a plate of 50 by 18. The padding was taken off the width
        // above, so the plate is no wider than the room. It is centred in the room, and so suits
        // centred text.
        line.plate = QRectF(0, 0, needed + 2 * padding, pixels + 6);
        line.plate.moveCenter({room.center().x(), baseline - metrics.capHeight() / 2});
    }
}

void MapLettering::writeName(const QString& name, const QRectF& room, const Style& style)
{
    qsizetype split = -1;
    for (qsizetype at = name.indexOf(' '); at >= 0; at = name.indexOf(' ', at + 1)) {
        // Picks the space nearest to the middle; doubling `at` avoids halves. "Bodega San Juan"
        // has 15 characters and spaces at 6 and 10, with distances 3 and 5, so it splits into
        // "Bodega" and "San Juan". On a tie the earlier space stays.
        if (split < 0 || std::abs(2 * at - name.size()) < std::abs(2 * split - name.size()))
            split = at;
    }
    const double needed = faceOf(style.pixels, style.bold).metrics.horizontalAdvance(name) + 6;
    // A name without a space, one that fits, or a room too low for two rows stays on one line,
    // which write() may still shrink or shorten.
    if (split < 0 || needed <= room.width() || room.height() < 24)
        return write(name, room, style);
    Style smaller = style;
    smaller.pixels -= 1;
    const double height = style.pixels + 1;
    // The second row starts at the middle of the room and the first ends there. At 14 pixels the
    // rows are 15 high and hold text of 13.
    const QRectF second(room.left(), room.center().y(), room.width(), height);
    write(name.left(split), second.translated(0, -height), smaller);
    write(name.mid(split + 1), second, smaller);
}

QByteArray MapLettering::signature() const
{
    QByteArray signature;
    for (const Line& line : m_lines) {
        const QRectF& plate = line.plate;
        // Holds everything that paint() reads from a line, so a new field that affects painting
        // belongs here too. The zero byte keeps digits at the end of a text apart from the numbers
        // after it. Size and weight share one number: 12 is 24 when regular and 25 when bold.
        signature += line.text.toUtf8() + '\0'
                     + QByteArray::number(line.font.pixelSize() * 2 + line.font.bold()) + ','
                     + QByteArray::number(line.color.rgba()) + ',' + QByteArray::number(line.baseline.x())
                     + ',' + QByteArray::number(line.baseline.y()) + ',' + QByteArray::number(plate.x()) + ','
                     + QByteArray::number(plate.y()) + ',' + QByteArray::number(plate.width()) + ','
                     + QByteArray::number(plate.height()) + '\n';
    }
    return signature;
}

void MapLettering::paint(QPainter& painter, double scale) const
{
    for (const Line& line : m_lines) {
        // `scale` serves this test alone; the painter must already be scaled. At 0.4, text of 14
        // pixels comes to 5.6 and is drawn, while 11 comes to 4.4 and is left out together with
        // its plate.
        if (line.font.pixelSize() * scale < smallestReadablePixels)
            continue;
        if (!line.plate.isNull()) {
            painter.setPen(QPen(QColor(0, 0, 0, 45), 0.7));
            painter.setBrush(QColor(255, 255, 255, 245));
            painter.drawRoundedRect(line.plate, 5, 5);
        }
        painter.setFont(line.font);
        painter.setPen(line.color);
        painter.drawText(line.baseline, line.text);
    }
}

} // namespace talmira
