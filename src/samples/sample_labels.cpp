/*
 * Prints sample labels in a grid on as many sheets as they need. The stored layout is first fitted
 * to the page, because the number of analyses a label can hold decides how many labels each sample
 * gets. The labels are then placed row by row, each drawn within its own rectangle. Label height
 * is derived from the same line and padding constants that the drawing moves by, so a change to
 * one must be made in the other.
 */
#include "cellar/programs.h"
#include "database/tables/settings.h"
#include "platform/report/report.h"
#include "samples/sample_records.h"

namespace talmira {

namespace {

// The layout counts in characters of the data font.
constexpr int characterWidth = 7;
constexpr int lineHeight = 15;
constexpr int padding = 6;
// The lines above the analyses: number, product, location and request time. A line added to the
// head in draw must be counted here.
constexpr int headLines = 4;
constexpr int narrowestLabel = 24 * characterWidth;
constexpr int footMargin = 24;

struct SheetLayout {
    int across = 2;
    int down = 6;
    QSize gap{2 * characterWidth, lineHeight};
    QPoint margin{4 * characterWidth, 2 * lineHeight};
    int analyses = 4;
    QSize label = {};
};

/// The stored layout, or the usual one while none has been set, cut down to what fits on the page.
SheetLayout layoutFor(QSize page)
{
    SheetLayout sheet;
    const Row stored = find(PREFETIQ, {0}).value_or(Row(PREFETIQ));
    // Counts, gaps and margins are taken together, and only when both counts are set; the number
    // of analyses is read on its own below.
    if (stored[PREFETIQ.PrfEtCantH] > 0 && stored[PREFETIQ.PrfEtCantV] > 0) {
        sheet.across = stored[PREFETIQ.PrfEtCantH];
        sheet.down = stored[PREFETIQ.PrfEtCantV];
        sheet.gap = {stored[PREFETIQ.PrfEtEspH] * characterWidth, stored[PREFETIQ.PrfEtEspV] * lineHeight};
        // The side margin is taken off twice, so the cap of a third leaves at least a third of the
        // width for labels.
        sheet.margin = {std::min(stored[PREFETIQ.PrfEtMarH] * characterWidth, page.width() / 3),
                        std::min(stored[PREFETIQ.PrfEtMarV] * lineHeight, page.height() / 2)};
    }
    if (stored[PREFETIQ.PrfEtMaxL] > 0)
        sheet.analyses = stored[PREFETIQ.PrfEtMaxL];

    const QSize room = page - QSize(2 * sheet.margin.x(), sheet.margin.y() + footMargin);
    // A row of n labels has only n - 1 gaps; adding one gap to the room lets each label be counted
    // with its own. With 700 of room and a gap of 14, 714 / 182 gives 3 labels, each 714 / 3 - 14
    // = 224 wide, and 3 * 224 + 2 * 14 is 700 again.
    const QSize span = room + sheet.gap;
    // Comes before the label size, which depends on it, as the number of rows in turn depends on
    // the label height. Four analyses give (4 + 4) * 15 + 18 = 138.
    sheet.analyses = std::min(sheet.analyses, (room.height() - 3 * padding) / lineHeight - headLines);
    sheet.across = std::min(sheet.across, span.width() / (narrowestLabel + sheet.gap.width()));
    sheet.label = {span.width() / sheet.across - sheet.gap.width(),
                   (headLines + sheet.analyses) * lineHeight + 3 * padding};
    sheet.down = std::min(sheet.down, span.height() / (sheet.label.height() + sheet.gap.height()));
    return sheet;
}

struct Label {
    Row sample;
    QStringList analyses;
};

/// A sample with more analyses than a label holds gets several.
std::vector<Label> labelsOf(const std::vector<qint64>& samples, int analysesOnEach)
{
    std::vector<Label> labels;
    for (const qint64 number : samples) {
        const auto sample = describedSamples().where(MUESTRAS.muesNro == number).first();
        // A sample that is no longer found is passed over, and the rest still print.
        if (!sample)
            continue;
        // The first label is made before any line is read, so a sample without analyses gets one
        // too.
        labels.push_back({*sample, {}});
        for (const Row& line : linesOfSample(number).all()) {
            // A further label opens only when another line needs it: with 4 on each, 4 lines fill
            // one label and 5 make two.
            if (labels.back().analyses.size() == analysesOnEach)
                labels.push_back({*sample, {}});
            labels.back().analyses << line[MUESLI.OperCod].leftJustified(7) + line[OPERA.OperDesc];
        }
    }
    return labels;
}

void draw(const Label& label, ReportBand band, const QRect& area)
{
    const Row& sample = label.sample;
    const int left = area.left() + padding;
    const int right = area.right() - padding;
    band.rectangle(area);
    // The band is this function's own copy; each write moves it one line further down, so the
    // order of the calls is the order on the label.
    band = band.down(area.top() + padding);
    band.label(left, right, QString("Muestra %1").arg(sample[MUESTRAS.muesAbrv]));
    if (sample[MUESTRAS.muesUrg] == urgentSample)
        band.rightText(area.center().x(), right, "URGENTE", ReportFont::label());

    const auto write = [&](const QString& text) { band = band.down(lineHeight).text(left, right, text); };
    write(sample[PRODUCTO.ElabNom]);
    write(sampleLocation(sample, placeName(sample[MUESTRAS.ObjCod])));
    write(dateTime().format(sample[MUESTRAS.muesFHOrd]));
    // The rule lies in the middle of an extra padding below the head. Together with those at top
    // and bottom, this makes the three paddings in the label height.
    band = band.down(padding).line({left, lineHeight - padding / 2}, {right, lineHeight - padding / 2});
    std::ranges::for_each(label.analyses, write);
}

} // namespace

void rimpnmuestras(const std::vector<qint64>& samples, const QString& output)
{
    Report report({.name = "Etiquetas de muestras", .output = reportOutput(output)});
    if (!report.isOpen())
        return;
    const SheetLayout sheet = layoutFor(report.pageSize());
    const std::vector<Label> labels = labelsOf(samples, sheet.analyses);
    // Reached when none of the given samples was found, not when just some are gone.
    refuseIf(labels.empty(), "La muestra ya no existe.");

    // An empty header as high as the top margin pushes the labels down, so their corners below add
    // only the side margin.
    report.setHeader(sheet.margin.y(), [](ReportBand) {});
    report.setBottomMargin(0);
    const QSize pitch = sheet.label + sheet.gap;
    const int onSheet = sheet.across * sheet.down;
    for (int first = 0; first < std::ssize(labels); first += onSheet) {
        report.breakPage();
        // The last row has no gap beneath it, so one gap is taken off the height.
        const ReportBand page = report.band(sheet.down * pitch.height() - sheet.gap.height());
        for (int place = 0; place < onSheet && first + place < std::ssize(labels); ++place) {
            // Places run left to right and then down: with 2 across, place 3 is the second column
            // of the second row.
            const QPoint corner(sheet.margin.x() + place % sheet.across * pitch.width(),
                                place / sheet.across * pitch.height());
            draw(labels[first + place], page, {corner, sheet.label});
        }
    }
    report.finish();
}

void pimpmuestra(qint64 sample)
{
    rimpnmuestras({sample}, "SCR");
}

} // namespace talmira
