/*
 * Prints one line for each lot of a company's vintages whose entries in the period do not add up
 * to zero, and then the total. `totalsReport` does the work for losses and sales alike; a
 * `TotalsLayout` supplies the entry letter, the texts and the positions. The heading is registered
 * before the first band is drawn, the lots are read in one query, and the pages are finished at
 * the end on every path that opened the report.
 */
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "losses/entries_report.h"
#include "losses/programs.h"

namespace talmira {

namespace {

/// Where the loss and the sales totals differ.
struct TotalsLayout {
    QString entries; ///< The letter of the entries summed.
    QString document;
    QString title;
    QString quantityHeading;
    int quantityHeadingRight;
    int headingsTop;
    int firstLineTop;
    QString nothing; ///< The line of a report without a lot to show.
    int nothingRight;
};

const TotalsLayout lossTotals{
    .entries = lossEntry,
    .document = "@mermas1",
    .title = "Totales de mermas por elaboración",
    .quantityHeading = "Cantidad perdida ( litros)",
    .quantityHeadingRight = 529,
    .headingsTop = 172,
    .firstLineTop = 192,
    .nothing = "No hay elaboraciones con años en ese período ó no tienen mermas registradas",
    .nothingRight = 476};
const TotalsLayout saleTotals{
    .entries = saleEntry,
    .document = "@ventas1",
    .title = "Totales de ventas por elaboración",
    .quantityHeading = "Cantidad vendida ( litros)",
    .quantityHeadingRight = 532,
    .headingsTop = 169,
    .firstLineTop = 188,
    .nothing = "No hay elaboraciones con años en ese período ó no tienen ventas registradas",
    .nothingRight = 472};

// The edges of the quantity column, shared by the lot lines and the total so that their figures
// line up on the right.
constexpr int quantityLeft = 425;
constexpr int quantityRight = 494;

void totalsReport(const TotalsLayout& layout, int company, int fromYear, int toYear, QDate fromDay,
                  QDate toDay, const QString& output)
{
    EntriesReport report(layout.document, output, fromDay, toDay);
    // Without an open report nothing is queried or drawn.
    if (!report.isOpen())
        return;
    // The callback draws the heading from the locals it holds by reference, among them `report`
    // itself, so it is usable only while this function runs.
    report.setHeading(layout.firstLineTop, layout.title, [&](ReportBand page) {
        page.down(115)
            .label(27, 243, "Elaboraciones con años en el período")
            .rightText(255, 282, QString::number(fromYear))
            .text(291, 299, "-")
            .rightText(303, 330, QString::number(toYear));
        report.drawPeriod(page.down(138));
        page.down(layout.headingsTop)
            .label(27, 94, "Elaboración")
            .label(390, layout.quantityHeadingRight, layout.quantityHeading);
    });

    // One statement sums every lot's entries, which the index on the lot and the day finds.
    const Expression<Decimal> sum(
        valueOf(from(MERMAS)
                    .select({sumOf(MERMAS.mermcant)})
                    .where(MERMAS.LoteNro == LOTES.LoteNro && MERMAS.mermfech >= report.lower
                           && MERMAS.mermfech <= report.upper && MERMAS.mermtipo == layout.entries),
                MERMAS.mermcant.mask()));
    // The left join keeps a lot whose product has no row in PRODUCTO. Both years are included, so
    // 2019 to 2021 takes three vintages. A product with two lots in a vintage gets two lines, in
    // the order of the lot numbers.
    const std::vector<Row> lots =
        from(LOTES)
            .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
            .select({LOTES.LoteNro, LOTES.ElabFch, LOTES.ElabNro, PRODUCTO.ElabNom, sum})
            .where(LOTES.EmprNro == company && LOTES.ElabFch >= fromYear && LOTES.ElabFch <= toYear)
            .orderBy({LOTES.ElabFch, LOTES.ElabNro, LOTES.LoteNro})
            .all();

    Decimal total;
    bool drawn = false;
    for (const Row& lot : lots) {
        // `sum` is both the selected column and the key that reads it back, so the same expression
        // object has to be used. A lot with entries of 5 and -5 gets no line.
        if (const Decimal lotSum = lot[sum]; !lotSum.isZero()) {
            report.pages.band(22)
                .rightText(27, 54, QString::number(lot[LOTES.ElabFch]))
                .text(60, 122, lot[LOTES.ElabNro])
                .text(130, 339, lot[PRODUCTO.ElabNom])
                .rightText(quantityLeft, quantityRight, wholeQuantity(lotSum));
            // Adds the sum itself, not the text made by `wholeQuantity`, so the total may differ
            // from what the printed figures add up to.
            total += lotSum;
            drawn = true;
        }
        // Tested after lots without a line as well, so a long run of them can still be stopped.
        // Only the loop ends: the closing line and `finish` follow, with a total of the lots
        // handled so far.
        if (report.pages.stopped())
            break;
    }
    // Sums that cancel out still end in a total, of 0: only a report without a line says that it has none.
    if (drawn)
        drawTotal(report.pages, quantityLeft, quantityRight, total);
    else
        report.pages.band(24).down(6).label(27, layout.nothingRight, layout.nothing);
    report.pages.finish();
}

} // namespace

void rmermas1(int company, int fromYear, int toYear, QDate fromDay, QDate toDay, const QString& output)
{
    totalsReport(lossTotals, company, fromYear, toYear, fromDay, toDay, output);
}

void rventas1(int company, int fromYear, int toYear, QDate fromDay, QDate toDay, const QString& output)
{
    totalsReport(saleTotals, company, fromYear, toYear, fromDay, toDay, output);
}

} // namespace talmira
