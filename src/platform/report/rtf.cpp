/*
 * Turns a finished report into RTF and saves it. Each page becomes a tiny paragraph that anchors
 * its shapes, followed by one paragraph for each line of text, whose distance from the one above
 * reproduces its position. The writer goes through the pages before it composes the head of the
 * file, because fonts are numbered as the texts use them and the font table must come before the
 * body. Widths come from fitText, as in printing, so long texts are condensed or cut by the same
 * rules.
 */
#include "platform/report/rtf.h"

#include "platform/report/painting.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

// Texts become ordinary paragraphs, placed by tab stops and exact spacing, so that they can be edited and
// searched; the rest become shapes fixed to the page.

namespace talmira {
namespace {

// 1440 / 96 = 15 twips, a whole number, so positions convert without rounding.
constexpr int twipsPerUnit = 1440 / reportUnitsPerInch;

QString length(const char* word, int units)
{
    return QString("\\%1%2").arg(word).arg(units * twipsPerUnit);
}

QString escaped(const QString& text)
{
    QString result;
    for (const QChar letter : text) {
        if (letter == '\\' || letter == '{' || letter == '}')
            result += '\\' + QString(letter);
        else if (letter.unicode() < 128)
            result += letter;
        else
            result += QString("\\u%1\\'3f").arg(qint16(letter.unicode()));
    }
    return result;
}

// The value is not escaped, since a picture passes a whole RTF group through here.
QString property(const QString& name, const QString& value)
{
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

QString property(const QString& name, int value)
{
    return property(name, QString::number(value));
}

// The numbers are written to the file as shapeType, so they must keep these values.
enum class ShapeType { Rectangle = 1, Line = 20, Picture = 75 };

// The far edges are position plus size, because QRect::right() and bottom() would fall one unit
// short.
QString shape(ShapeType type, const QRect& area, const QString& properties)
{
    return "{\\shp{\\*\\shpinst" + length("shpleft", area.x()) + length("shptop", area.y())
           + length("shpright", area.x() + area.width()) + length("shpbottom", area.y() + area.height())
           + "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1" + property("shapeType", int(type))
           + property("fBehindDocument", 1) + properties + "}}\n";
}

// Texts are written by addLine; this overload lets std::visit accept every kind of item.
QString shapeOf(const ReportText&)
{
    return {};
}

QString shapeOf(const ReportLine& item)
{
    const QLine& line = item.line;
    const QRect area(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2()), std::abs(line.dx()),
                     std::abs(line.dy()));
    // The area has lost the line's direction. From (0, 10) to (20, 0) the product is 20 * -10,
    // below zero, so the shape is flipped to rise to the right.
    return shape(ShapeType::Line, area, property("fFlipV", line.dx() * line.dy() < 0));
}

QString shapeOf(const ReportRectangle& item)
{
    return shape(ShapeType::Rectangle, item.area, property("fFilled", 0));
}

QString shapeOf(const ReportPicture& item)
{
    QBuffer png;
    item.image.save(&png, "PNG");
    // picw and pich give the image's own pixels, picwgoal and pichgoal the size it takes on the
    // page.
    const QString picture =
        QString("{\\pict\\pngblip\\picw%1\\pich%2").arg(item.image.width()).arg(item.image.height())
        + length("picwgoal", item.area.width()) + length("pichgoal", item.area.height()) + '\n'
        + png.data().toHex() + '}';
    return shape(ShapeType::Picture, item.area, property("fLine", 0) + property("pib", picture));
}

// Fonts and body pile up in the members, so a writer serves for one document.
class RtfWriter {
public:
    QByteArray write(const ReportDocument& document)
    {
        for (const ReportPage& page : document.pages)
            addPage(page);

        QString fonts;
        for (int index = 0; index < m_fonts.size(); ++index) {
            fonts += QString("{\\f%1\\%2 %3;}")
                         .arg(index)
                         .arg(m_fonts[index].startsWith("Courier") ? "fmodern" : "fswiss",
                              escaped(m_fonts[index]));
        }
        const QString paper =
            document.landscape ? R"(\paperw16838\paperh11906\landscape)" : R"(\paperw11906\paperh16838)";
        // The margins are zero so that tab stops and spacing count from the paper's edges, as the
        // report's units do.
        return QString(R"({\rtf1\ansi\ansicpg1252\uc1\deff0\deflang3082{\fonttbl)" + fonts
                       + R"(}{\info{\title )" + escaped(document.name) + "}}" + paper
                       + "\\margl0\\margr0\\margt0\\margb0\n" + m_body + "}\n")
            .toLatin1();
    }

private:
    void addPage(const ReportPage& page)
    {
        // A paragraph of almost no height begins the page and holds its shapes.
        int bottom = 2;
        // Only pages after the first ask for a page break, or the file would begin with a blank
        // page. A negative \sl makes the height exact instead of a minimum.
        m_body += QString("\\pard\\plain") + (m_body.isEmpty() ? "" : "\\pagebb") + length("sl", -bottom)
                  + "\\fs2\n";
        for (const ReportItem& item : page.items)
            m_body += std::visit([](const auto& drawn) { return shapeOf(drawn); }, item);
        m_body += "\\par\n";

        const auto lines = page.textLines();
        for (size_t index = 0; index < lines.size(); ++index) {
            // Spacing cannot be negative, so a line that would start above the end of the previous
            // one is pushed down to it.
            const int top = std::max(topOf(lines[index]), bottom);
            int height = 0;
            for (const ReportText& text : lines[index])
                height = std::max(height, text.font.height());
            // A line gives up height when the next is close: tops at 100 and 112 cut a height of
            // 15 to 12. With the next at 140 it stays 15, and the other 25 become that line's
            // space before. The inner max keeps clamp's upper bound from falling below 1.
            if (index + 1 < lines.size())
                height = std::clamp(topOf(lines[index + 1]) - top, 1, std::max(height, 1));
            m_body += "\\pard\\plain" + length("sb", top - bottom) + length("sl", -height) + "\\slmult0";
            addLine(lines[index]);
            bottom = top + height;
        }
    }

    static int topOf(const std::vector<ReportText>& line)
    {
        // The line is sorted by left edge, so its first text need not be the highest. It must not
        // be empty, and textLines gives no empty lines.
        return std::ranges::min(line, {}, &ReportText::top).top;
    }

    void addLine(const std::vector<ReportText>& line)
    {
        // Held back until the loop ends, because a paragraph's tab stops must all come before its
        // text.
        QString runs;
        int reached = 0;
        for (const ReportText& text : line) {
            // A tab that finds its stop already reached would take the next one.
            const int stop =
                std::max(reached + 1, text.alignment == Qt::AlignRight     ? text.right
                                      : text.alignment == Qt::AlignHCenter ? (text.left + text.right) / 2
                                                                           : text.left);
            m_body += text.alignment == Qt::AlignRight     ? "\\tqr"
                      : text.alignment == Qt::AlignHCenter ? "\\tqc"
                                                           : "";
            m_body += length("tx", stop);
            runs += "\\tab" + run(text);
            reached = stop;
        }
        m_body += runs + "\\par\n";
    }

    QString run(const ReportText& text)
    {
        const ReportFont& font = text.font;
        if (!m_fonts.contains(font.family))
            m_fonts << font.family;
        const FittedText fitted = fitText(text);
        // \fs counts half points, so 9 points are 18. A scale of 0.85 becomes 84, rounded down to
        // stay inside the edges; a long right-aligned text can shrink without limit, hence the
        // least value of 1.
        return QString("{\\f%1\\fs%2\\charscalex%3")
                   .arg(m_fonts.indexOf(font.family))
                   .arg(font.points * 2)
                   .arg(fitted.scale < 1 ? std::max(int(fitted.scale * 99), 1) : 100)
               + (font.bold ? "\\b" : "") + (font.italic ? "\\i" : "") + (font.underline ? "\\ul" : "") + ' '
               + escaped(fitted.text) + '}';
    }

    // Starts with one font so that \deff0 has an entry even when the report has no text.
    QStringList m_fonts{ReportFont::plain().family};
    QString m_body;
};

} // namespace

void writeRtf(const ReportDocument& document, const QString& path)
{
    const QByteArray content = RtfWriter().write(document);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier report as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        throw std::runtime_error(QString("No se pudo escribir el archivo %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    }
}

} // namespace talmira
