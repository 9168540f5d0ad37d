/*
 * Prints the sheet of a work order: its facts, a table of its lines, its tasks, its notes and a
 * place for signatures. `rpliego4` reads the header once, opens the report and calls the section
 * printers from top to bottom, each taking its bands from the same report. The column positions
 * are shared by the headings and the lines, so both move together when one is changed. Space is
 * reserved before a line or a section, so that a page break does not part its beginning.
 */
#include "admin/programs.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "forms/rules/refusal.h"
#include "orders/order_records.h"
#include "platform/report/report.h"
#include "runtime/text/wrapping.h"

namespace talmira {

namespace {

constexpr int left = 48;
constexpr int right = 746;
constexpr int lineHeight = 19;
// Notes wrap by this count of characters and not by measured width, so a larger font or a narrower
// page needs another count.
constexpr int charactersOfNotes = 90;

// Where the columns of the lines begin.
constexpr int operationAt = 80;
constexpr int originAt = 300;
constexpr int destinationAt = 440;
constexpr int quantityAt = 580;
constexpr int doneAt = 700;

const ReportFont plain = ReportFont::plain();
const ReportFont large{.family = plain.family, .points = 14, .bold = true};
const ReportFont italic{.family = plain.family, .italic = true};

QString nameOfPlace(qint64 object)
{
    // An object of 0 means that the line has no such place, and its cell stays blank.
    return object ? placeName(object) : QString();
}

void rule(ReportBand band)
{
    band.line({left, 0}, {right, 0});
}

void printFacts(Report& report, const Row& header)
{
    // Prints two labelled values side by side in one band. The second pair starts where the
    // destination column does.
    const auto pair = [&](const QString& label, const QString& value, const QString& secondLabel,
                          const QString& secondValue) {
        report.band(lineHeight)
            .label(left, 150, label)
            .text(150, 430, value, plain)
            .label(destinationAt, 540, secondLabel)
            .text(540, right, secondValue, plain);
    };
    const auto moment = [&](const Column<DateTime>& column) { return dateTime().format(header[column]); };
    // An urgent order has 0 in trabUrg; other values print no mark.
    pair("Bodega:", from(BODEGAS).where(BODEGAS.bodeNro == header[TRABAJOS.trabBode]).value(BODEGAS.bodeNom),
         "Estado:",
         orderStatusName(header[TRABAJOS.trabStat]) + (header[TRABAJOS.trabUrg] == 0 ? " - URGENTE" : ""));
    pair("Inicio previsto:", moment(TRABAJOS.trabFHIniP), "Fin previsto:", moment(TRABAJOS.trabFHFinP));
    pair("Inicio real:", moment(TRABAJOS.trabFHIniR), "Fin real:", moment(TRABAJOS.trabFHFinR));
}

void printText(Report& report, int from, const QString& text, const ReportFont& font)
{
    // Paragraphs are wrapped one by one, which keeps the line breaks of the text. Empty parts are
    // skipped, so blank lines vanish and an empty text prints nothing.
    for (const QString& paragraph : text.split(u'\n', Qt::SkipEmptyParts)) {
        for (const QString& line : applyWordWrap(paragraph, charactersOfNotes))
            report.band(lineHeight).text(from, right, line, font);
    }
}

void printHeadings(ReportBand band)
{
    band.label(left, operationAt, "Nº")
        .label(operationAt, originAt, "Operación")
        .label(originAt, destinationAt, "Origen")
        .label(destinationAt, quantityAt, "Destino")
        .rightText(quantityAt, doneAt - 14, "Cantidad o dosis", ReportFont::label())
        .rightText(doneAt, right, "Hecho", ReportFont::label());
    // The rule lies one line height below the headings, so the band passed in needs room for more
    // than a single line.
    rule(band.down(lineHeight));
}

void printLine(Report& report, OrderKey order, const Row& line)
{
    const LineWork work = lineWork({order, line[TLINEAS.TrabLin]});
    // The description is empty when OPERA has no row for the code, and the code itself is printed
    // instead.
    const QString operation = line[OPERA.OperDesc].isEmpty() ? line[TLINEAS.trabOper] : line[OPERA.OperDesc];
    const ReportBand band = report.band(lineHeight + 7).down(7);
    band.text(left, operationAt, QString::number(line[TLINEAS.TrabLin]), plain)
        .text(operationAt, originAt - 8, operation, plain)
        .text(originAt, destinationAt - 8, nameOfPlace(work.origin), plain)
        .text(destinationAt, quantityAt - 8, nameOfPlace(work.destination), plain)
        .rightText(quantityAt, doneAt - 14,
                   work.quantity.amount.isZero() ? QString() : quantityText(work.quantity), plain)
        .rectangle({right - 26, 0, 15, 15});
    if (isFinished(line[TLINEAS.trabLiStat]))
        band.text(right - 26, right - 11, "X", plain, Qt::AlignHCenter);
    if (work.lot)
        report.band(lineHeight).text(originAt, destinationAt, QString("Lote %1").arg(work.lot), plain);
    // A line that needs attention but has no notes still prints the warning; with neither, no band
    // is used.
    printText(report, operationAt, (work.needsAttention ? "¡Atención! " : "") + work.notes, italic);
    rule(report.band(4).down(3));
}

void printSection(Report& report, const QString& heading, const QString& text)
{
    if (text.isEmpty())
        return;
    // Three line heights, 57 units, cover the blank space, the heading and one line of text, so a
    // heading is not left alone at the foot of a page.
    report.keepTogether(3 * lineHeight);
    report.band(2 * lineHeight).down(lineHeight).label(left, right, heading);
    printText(report, left, text, plain);
}

QString tasksOf(OrderKey order)
{
    // The inner join leaves out a task whose code has no row in OPERA. The line breaks between the
    // descriptions make `printText` put each on a line of its own.
    const std::vector<QString> tasks = from(TFAENAS)
                                           .join(OPERA, OPERA.OperCod == TFAENAS.trabFaena)
                                           .where(ofOrder(TFAENAS, order))
                                           .orderBy({TFAENAS.trabFaena})
                                           .values(OPERA.OperDesc);
    return QStringList(tasks.begin(), tasks.end()).join(u'\n');
}

void printSignatures(Report& report)
{
    const ReportBand band = report.band(100).down(76);
    int at = left;
    for (const char* caption : {"Realizado por", "Fecha y hora", "Controlado por"}) {
        band.line({at, 0}, {at + 210, 0}).down(4).label(at, at + 210, caption);
        // Strokes of 210 units start at 48, 292 and 536, so the last ends at 746, which is
        // `right`.
        at += 244;
    }
}

} // namespace

void rpliego4(OrderKey order, const Destination& destination)
{
    // Without an output there is nothing to print, and the order is not even read.
    if (destination.output.trimmed().isEmpty())
        return;
    const auto header = findOrder(order);
    refuseIf(!header, "La orden de trabajo ya no existe.");
    QString company;
    pgetnemp(company);

    Report report(
        reportSettings(destination, QString("Orden de trabajo %1").arg((*header)[TRABAJOS.trabAbrv])));
    if (!report.isOpen())
        return;
    // The callback holds `header` and `company` by reference. Both are declared before the report
    // and therefore outlive it.
    report.setHeader(130, [&](ReportBand page) {
        const int stampAt = right - Report::stampWidth;
        report.stamp(page.down(44), stampAt);
        page.down(44).label(left, stampAt, company);
        page.down(62).text(left, stampAt, "Orden de trabajo " + designation(*header), large);
        page.down(92).text(left, stampAt, (*header)[TRABAJOS.trabDes], plain);
        rule(page.down(116));
    });
    printFacts(report, *header);
    printHeadings(report.band(2 * lineHeight + 2).down(lineHeight));
    for (const Row& line : linesOf(order).all()) {
        // Reserving space may start a new page. Comparing the page number before and after reveals
        // that, and the headings are then repeated above the line.
        const int page = report.pageNumber();
        report.keepTogether(3 * lineHeight);
        if (report.pageNumber() != page)
            printHeadings(report.band(lineHeight + 2));
        printLine(report, order, line);
    }
    printSection(report, "Faenas", tasksOf(order));
    printSection(report, "Observaciones", (*header)[TRABAJOS.trabObs]);
    printSignatures(report);
    report.finish();
}

} // namespace talmira
