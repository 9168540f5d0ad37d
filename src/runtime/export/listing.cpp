/*
 * Prints a table as fixed-pitch text. `printListing` picks the paper's orientation from the line
 * length and lets the user choose a printer; `drawListing` then measures the device, chooses a
 * font and draws page by page. Both rely on the same column widths, counted in characters.
 */
#include "runtime/export/listing.h"

#include "forms/messages.h"
#include "forms/widgets/owned_dialog.h"
#include "platform/files/text_files.h"
#include "platform/files/whole_file.h"
#include "ui/browse_window.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <numeric>

namespace talmira {

namespace {

constexpr int gap = 2;
constexpr double smallestPoints = 6;
constexpr int charactersAcrossPortrait = 110;

const char* const printFailure = "No se pudo imprimir el listado.";

/// No wider than their names and values need, to spare paper.
std::vector<int> listingWidths(const DataTable& table)
{
    std::vector<int> widths;
    for (const auto& [name, mask, heading] : table.columns) {
        // One width is pushed for each finished column, so `widths.size()` is the index of the
        // current one.
        qsizetype width = name.size();
        for (const DataRow& row : table.rows)
            width = std::max(width, plainText(row[widths.size()], mask).size());
        widths.push_back(int(width));
    }
    return widths;
}

int lineLength(const std::vector<int>& widths)
{
    // The gaps stand between columns only: widths 10, 5 and 8 give 23 + 2 * 2 = 27.
    return std::accumulate(widths.begin(), widths.end(), gap * (int(widths.size()) - 1));
}

/// Breaks between fields, and within one only when it is longer than a line.
QStringList wrapped(const QStringList& fields, int length)
{
    QStringList lines;
    for (const QString& field : fields) {
        // With a length of 10, "abcd" and "efgh" share a line (4 + 2 + 4), and a following "ij"
        // starts a new one.
        if (!lines.isEmpty() && lines.last().size() + gap + field.size() <= length) {
            lines.last() += QString(gap, u' ') + field;
            continue;
        }
        // A field of 25 characters at a length of 10 becomes pieces of 10, 10 and 5, and the next
        // field may still join the last piece.
        for (qsizetype start = 0; start < field.size(); start += length)
            lines << field.mid(start, length);
    }
    return lines;
}

double characterWidth(const QFont& font, const QPaintDevice& device)
{
    // In a fixed pitch one character stands for all, and measuring 100 of them spreads any
    // rounding.
    return QFontMetricsF(font, &device).horizontalAdvance(QString(100, u'0')) / 100;
}

QFont fontFor(int characters, const QPaintDevice& device)
{
    QFont font = listingFont();
    // Goes down by half a point until the line fits or the smallest size is reached; `wrapped`
    // deals with what is still too long.
    while (font.pointSizeF() > smallestPoints && characterWidth(font, device) * characters > device.width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

} // namespace

void drawListing(QPagedPaintDevice& pages, const DataTable& table)
{
    QPainter painter;
    if (!painter.begin(&pages))
        throw FileError(printFailure);
    const std::vector<int> widths = listingWidths(table);
    painter.setFont(fontFor(lineLength(widths), pages));
    // At least 1, because `wrapped` advances by this length and would never end with 0.
    const int length = std::max(1, int(pages.width() / characterWidth(painter.font(), pages)));
    const double lineHeight = QFontMetricsF(painter.font(), &pages).lineSpacing();

    // Headings and rows pass through the same widths and the same wrapping, which keeps values
    // under their names even when a row takes several lines.
    const auto linesOf = [&](const std::function<QString(int)>& textOf) {
        QStringList fields;
        for (int column = 0; column < table.columnCount(); ++column)
            fields << fullWidthText(textOf(column), table.columns[column].mask, widths[column]);
        return wrapped(fields, length);
    };
    double baseline = 0;
    const auto draw = [&](const QString& line) {
        // Moves down before drawing, because the point given to `drawText` is the text's baseline.
        painter.drawText(QPointF(0, baseline += lineHeight), line);
    };
    const auto startPage = [&] {
        baseline = 0;
        std::ranges::for_each(linesOf([&](int column) { return table.columns[column].name.toUpper(); }),
                              draw);
        baseline += lineHeight / 2;
        painter.drawLine(QLineF(0, baseline, pages.width(), baseline));
    };

    // The painter begins on a first page, so only later ones need `newPage`. A table without rows
    // still prints its headings.
    startPage();
    for (const DataRow& row : table.rows) {
        for (const QString& line :
             linesOf([&](int column) { return plainText(row[column], table.columns[column].mask); })) {
            // Needs one line down to the next baseline and half a line below it. With a line
            // height of 100 and a page height of 1000, a baseline of 850 still allows a line, and
            // 860 does not.
            if (baseline + 1.5 * lineHeight > pages.height()) {
                if (!pages.newPage())
                    throw FileError(printFailure);
                startPage();
            }
            draw(line);
        }
    }
    if (!painter.end())
        throw FileError(printFailure);
}

bool printListing(const DataTable& table)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins({12, 12, 12, 12}, QPageLayout::Millimeter);
    // Set before the dialog opens, so the user can still change it; `drawListing` measures the
    // page afterwards. A line of exactly 110 characters stays upright.
    if (lineLength(listingWidths(table)) > charactersAcrossPortrait)
        printer.setPageOrientation(QPageLayout::Landscape);
    OwnedDialog<QPrintDialog> dialog(&printer, frontWindow());
    // No range is offered, because `drawListing` draws every page.
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    drawListing(printer, table);
    return true;
}

} // namespace talmira
