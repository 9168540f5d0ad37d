/*
 * Prints a table as one or more runs of pages, where a run holds the columns that fit side by
 * side. printTable measures the columns, turns the paper if they need it, opens the report and
 * then splits the columns into sheets, since the split depends on the final orientation. drawSheet
 * goes through the rows for one sheet before the next sheet begins. Header and rows are both drawn
 * by drawRow from the same column positions, which keeps headings above their texts.
 */
#include "platform/report/table_report.h"

#include "platform/report/painting.h"
#include "platform/report/report.h"

#include <QSet>
#include <QtMath>

#include <numeric>

namespace talmira {
namespace {

constexpr int margin = 36;
constexpr int gap = 12;
constexpr int rowHeight = 17;
constexpr int headerHeight = 122;

const ReportFont cellFont{"Tahoma", 8};
const ReportFont headingFont{"Tahoma", 8, true};

struct PlacedColumn {
    int index;
    int left;
    int right;
};

/// The columns that share a page.
using Sheet = std::vector<PlacedColumn>;

std::vector<int> columnWidths(const ReportTable& table)
{
    std::vector<int> widths;
    for (int index = 0; index < std::ssize(table.columns); ++index) {
        double widest = textWidth(table.columns[index].heading, headingFont);
        // A column repeats its texts, codes and units above all: each is measured once.
        QSet<QString> measured;
        // A row shorter than the list of columns is allowed: value() gives an empty text for the
        // missing cells, here and in drawRow.
        for (const QStringList& row : table.rows) {
            const QString text = row.value(index);
            if (!measured.contains(text)) {
                measured.insert(text);
                widest = std::max(widest, textWidth(text, cellFont));
            }
        }
        widths.push_back(qCeil(widest));
    }
    return widths;
}

// Fills a sheet from the left margin and starts another when a column would pass the right one.
// With end at 500 and widths 300, 150 and 100, the first two take 36 to 336 and 348 to 498; the
// third would run from 510 to 610, so it opens a second sheet at 36.
std::vector<Sheet> placeColumns(const std::vector<int>& widths, bool landscape)
{
    const int end = ReportDocument{.landscape = landscape}.pageSize().width() - margin;
    std::vector<Sheet> sheets(1);
    int left = margin;
    for (int index = 0; index < std::ssize(widths); ++index) {
        // A column wider than the page still gets a place, alone at the start of a sheet and cut
        // off at end; without the test for an empty sheet it would leave a blank one before it.
        if (left + widths[index] > end && !sheets.back().empty()) {
            sheets.emplace_back();
            left = margin;
        }
        sheets.back().push_back({index, left, std::min(left + widths[index], end)});
        left += widths[index] + gap;
    }
    return sheets;
}

void drawRow(ReportBand band, const ReportTable& table, const Sheet& sheet, const QStringList& texts,
             const ReportFont& font)
{
    for (const PlacedColumn& column : sheet) {
        band.text(column.left, column.right, texts.value(column.index), font,
                  table.columns[column.index].rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    }
}

void drawHeader(ReportBand page, const Report& report, const ReportTable& table, const Sheet& sheet)
{
    const int end = report.pageSize().width() - margin;
    const int stampLeft = end - Report::stampWidth;
    page.down(30).text(margin, stampLeft - gap, table.title, {"Tahoma", 12, true});
    page.down(53).text(margin, stampLeft - gap, table.subtitle, ReportFont::plain());
    report.stamp(page.down(34), stampLeft);

    QStringList headings;
    for (const ReportColumn& column : table.columns)
        headings << column.heading;
    drawRow(page.down(100), table, sheet, headings, headingFont);
    page.down(117).line({margin, 0}, {end, 0});
}

bool drawSheet(Report& report, const ReportTable& table, const Sheet& sheet)
{
    // The callback holds the table and the sheet by reference, so both must live until the last
    // page is drawn.
    report.setHeader(headerHeight, [&](ReportBand page) { drawHeader(page, report, table, sheet); });
    report.breakPage();
    report.keepTogether(rowHeight);
    for (const QStringList& row : table.rows) {
        drawRow(report.band(rowHeight), table, sheet, row, cellFont);
        if (report.cancelled())
            return false;
    }
    return true;
}

} // namespace

bool printTable(const ReportTable& table, ReportSettings settings)
{
    const std::vector<int> widths = columnWidths(table);
    // Widths 100, 50 and 70 need 220 plus two gaps, 244 in all. The paper is only ever turned to
    // landscape here: a caller's own choice of landscape stays.
    const int needed = std::reduce(widths.begin(), widths.end()) + gap * (int(widths.size()) - 1);
    settings.landscape |= needed > ReportDocument().pageSize().width() - 2 * margin;
    if (settings.name.isEmpty())
        settings.name = table.title;

    Report report(settings);
    if (!report.isOpen())
        return false;
    report.setBottomMargin(48);
    const std::vector<Sheet> sheets = placeColumns(widths, settings.landscape);
    // Stops at the first sheet that is cancelled; finish() is called in either case.
    const bool complete =
        std::ranges::all_of(sheets, [&](const Sheet& sheet) { return drawSheet(report, table, sheet); });
    report.finish();
    return complete;
}

} // namespace talmira
