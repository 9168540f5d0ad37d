#include "platform/report/painting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>

#include <deque>

namespace talmira {
namespace {

/// Fonts are sized in pixels, so that no device's resolution changes them, and this many times too large,
/// because pixel sizes are whole numbers.
constexpr double enlargement = 6;

struct StandIn {
    QString family;
    int stretch = 100;
};

/// Reports are laid out in the faces of the stations of Windows. Where one is missing, a face of the same
/// widths stands in for it, or one narrowed to them: the boxes of the layouts leave a few units at most.
StandIn standInFor(const QString& family)
{
    struct Substitute {
        QString family;
        StandIn standIn;
    };
    // Courier New itself fills a box of eight positions with 57.6 units where the layouts give 55.
    static const Substitute substitutes[] = {{"Courier New", {"Liberation Mono", 93}},
                                             {"Arial", {"Liberation Sans"}},
                                             {"MS Sans Serif", {"Liberation Sans"}},
                                             {"Tahoma", {"DejaVu Sans", 85}}};
    static QHash<QString, StandIn> chosen;
    if (const auto known = chosen.constFind(family); known != chosen.constEnd())
        return *known;
    StandIn standIn{family};
    const auto substitute = std::ranges::find(substitutes, family, &Substitute::family);
    if (substitute != std::end(substitutes) && !QFontDatabase::hasFamily(family)
        && QFontDatabase::hasFamily(substitute->standIn.family))
        standIn = substitute->standIn;
    return chosen[family] = standIn;
}

QFont enlargedFont(const ReportFont& font)
{
    const StandIn face = standInFor(font.family);
    QFont result(face.family);
    result.setStretch(face.stretch);
    result.setPixelSize(qRound(font.points * enlargement * reportUnitsPerInch / 72));
    result.setStyleHint(font.family.startsWith("Courier") ? QFont::TypeWriter : QFont::SansSerif);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

void paint(QPainter& painter, const ReportText& text)
{
    const FittedText fitted = fitText(text);
    const double spare = text.right - text.left - textWidth(fitted.text, text.font) * fitted.scale;
    const double indent = text.alignment == Qt::AlignRight     ? spare
                          : text.alignment == Qt::AlignHCenter ? spare / 2
                                                               : 0;
    painter.translate(text.left + indent, text.top + text.font.ascent());
    painter.scale(fitted.scale / enlargement, 1 / enlargement);
    painter.setFont(enlargedFont(text.font));
    painter.drawText(QPointF(), fitted.text);
}

void paint(QPainter& painter, const ReportLine& line)
{
    painter.drawLine(line.line);
}

void paint(QPainter& painter, const ReportRectangle& rectangle)
{
    painter.drawRect(rectangle.area);
}

void paint(QPainter& painter, const ReportPicture& picture)
{
    painter.drawImage(picture.area, picture.image);
}

[[noreturn]] void failToPrint()
{
    throw std::runtime_error("No se pudo imprimir el reporte.");
}

/// Making a font and its metrics costs far more than measuring a text with them, and a report measures
/// every cell it lays out, in a handful of fonts.
const QFontMetricsF& metricsOf(const ReportFont& font)
{
    struct Measured {
        ReportFont font;
        QFontMetricsF metrics;
    };
    static std::deque<Measured> known; // which keeps the metrics in place as it grows
    const auto same = [&](const Measured& measured) {
        const ReportFont& other = measured.font;
        return other.family == font.family && other.points == font.points && other.bold == font.bold
               && other.italic == font.italic && other.underline == font.underline;
    };
    if (const auto found = std::ranges::find_if(known, same); found != known.end())
        return found->metrics;
    return known.emplace_back(Measured{font, QFontMetricsF(enlargedFont(font))}).metrics;
}

} // namespace

double textWidth(const QString& text, const ReportFont& font)
{
    return metricsOf(font).horizontalAdvance(text) / enlargement;
}

FittedText fitText(const ReportText& text)
{
    constexpr double narrowest = 0.7;
    const double room = std::max(text.right - text.left, 1);
    const double width = textWidth(text.text, text.font);
    if (width <= room)
        return {text.text};
    if (room / width >= narrowest || text.alignment == Qt::AlignRight)
        return {text.text, room / width};
    return {metricsOf(text.font).elidedText(text.text, Qt::ElideRight, room / narrowest * enlargement),
            narrowest};
}

void paintPage(QPainter& painter, const ReportPage& page)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(Qt::black, 1));
    for (const ReportItem& item : page.items) {
        painter.save();
        std::visit([&](const auto& drawn) { paint(painter, drawn); }, item);
        painter.restore();
    }
}

void preparePrinter(QPrinter& printer, const ReportDocument& document)
{
    printer.setDocName(document.name);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
}

void printDocument(QPrinter& printer, const ReportDocument& document)
{
    QPainter painter;
    if (!painter.begin(&printer))
        failToPrint();
    // The user may have chosen a smaller paper.
    const QSizeF paper = printer.paperRect(QPrinter::DevicePixel).size();
    const double scale = std::min({double(printer.resolution()) / reportUnitsPerInch,
                                   paper.width() / document.pageSize().width(),
                                   paper.height() / document.pageSize().height()});
    painter.scale(scale, scale);

    const QPageRanges asked = printer.pageRanges();
    bool first = true;
    for (int number = 1; number <= std::ssize(document.pages); ++number) {
        if (!asked.isEmpty() && !asked.contains(number))
            continue;
        if (!std::exchange(first, false) && !printer.newPage())
            failToPrint();
        paintPage(painter, document.pages[number - 1]);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        failToPrint();
}

} // namespace talmira
