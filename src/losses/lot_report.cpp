/*
 * Prints the losses of one elaboration lot by lot: a block that describes the lot, its entries, a
 * subtotal, and at the end the grand total. One query brings entries, lots and causes together,
 * sorted by lot, and rmermas3 finds where a lot begins and ends by comparing neighbouring rows.
 * The drawing functions keep no state and take their values from the row or sum handed to them.
 */
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "losses/entries_report.h"
#include "losses/programs.h"

namespace talmira {

namespace {

/// Where the entry quantities, their heading and the subtotals end: the notes begin right after.
constexpr int quantityRight = 433;

// Takes the lot's data from its first entry's row, which carries the LOTES columns through the
// join. The quantity printed is the lot's current one, not that of the period.
void drawLot(Report& pages, const Row& lot)
{
    // A finished lot is in no container any more.
    const QString container = lot[LOTES.LoteStat] == u"F" ? QString() : rightAligned(lot[LOTES.LotePile], 6);
    // Each `down` counts from the top of this band and not from the previous row, so all of them
    // must stay below 93.
    const ReportBand band = pages.band(93);
    band.down(4)
        .label(25, 50, "Lote")
        .label(140, 283, "Recipiente ( ó ubicación)")
        .label(443, 561, "Cantidad actual ( lts)");
    band.down(24)
        .text(25, 80, shortDate(lot[LOTES.LoteFech]))
        .text(86, 92, lot[LOTES.LoteStat])
        .rightText(98, 167, QString::number(lot[LOTES.LoteNro]))
        // Its six positions begin under its label, where the blanks before a short number pass over the end
        // of the lot's.
        .text(140, 419, container)
        .rightText(513, 596, quantityWithCents(lot[LOTES.LoteCant]));
    band.down(54).text(25, 70, "Mermas", {.family = "Tahoma", .points = 8, .bold = true});
    band.down(69).line({22, 0}, {698, 0});
    band.down(75).label(25, 60, "Fecha");
    band.down(76)
        .label(105, 273, "Causa ( código y descripción)")
        .label(354, quantityRight, "Cantidad ( lts)")
        .label(448, 532, "Observaciones");
}

void drawEntry(Report& pages, const Row& entry)
{
    const ReportBand band = pages.band(25);
    band.down(3)
        .text(25, 80, shortDate(entry[MERMAS.mermfech]))
        .text(105, 125, QString::number(entry[MERMAS.mermcod]))
        .text(130, 339, entry[CAUSAS.mermdes])
        .rightText(354, quantityRight, quantityWithCents(entry[MERMAS.mermcant]));
    // At most the first 400 characters of the notes are printed.
    band.down(4).text(448, 694, entry[MERMAS.MermObs].left(400), {"Arial", 8});
}

void drawSubtotal(Report& pages, Decimal subtotal)
{
    const ReportBand band = pages.band(33);
    band.down(2).line({22, 0}, {698, 0});
    band.down(10).text(25, 104, "Subtotal ( lts.)", ReportFont::plain());
    band.down(7).rightText(364, quantityRight, quantityWithCents(subtotal));
}

} // namespace

void rmermas3(int company, int vintage, const QString& product, QDate fromDay, QDate toDay,
              const QString& output)
{
    EntriesReport report("@mermas3", output, fromDay, toDay);
    if (!report.isOpen())
        return;
    const Condition ofElaboration = lotsOf(company, vintage, product);
    const QString name = productNameOf(ofElaboration);
    // The function refers to locals, `name` among them, so the pages must be finished before
    // rmermas3 returns.
    report.setHeading(163, "Mermas de una elaboración discriminadas por lote", [&](ReportBand page) {
        drawElaboration(page.down(108), vintage, product, name);
        report.drawPeriod(page.down(131));
    });

    // The lots without a loss in the period show nothing, not even their block.
    const std::vector<Row> entries =
        from(MERMAS)
            .join(LOTES, LOTES.LoteNro == MERMAS.LoteNro)
            .leftJoin(CAUSAS, CAUSAS.mermcod == MERMAS.mermcod)
            .select({LOTES.LoteNro, LOTES.LoteFech, LOTES.LoteStat, LOTES.LotePile, LOTES.LoteCant,
                     MERMAS.mermfech, MERMAS.mermcod, CAUSAS.mermdes, MERMAS.mermcant, MERMAS.MermObs})
            .where(ofElaboration && MERMAS.mermfech >= report.lower && MERMAS.mermfech <= report.upper
                   && MERMAS.mermtipo == lossEntry)
            .orderBy({LOTES.LoteNro, MERMAS.mermfech, MERMAS.MermNro})
            .all();
    Decimal total;
    Decimal subtotal;
    // Relies on the query sorting by lot first; otherwise a lot would get several blocks and
    // subtotals. Lots 7, 7, 9 with 2, 3 and 4 litres give a subtotal of 5 after the second row, 4
    // after the third, and a total of 9.
    for (size_t index = 0; index < entries.size(); ++index) {
        const Row& entry = entries[index];
        // The test for index 0 comes first because `index - 1` would wrap round to a huge unsigned
        // number.
        const bool firstOfLot = index == 0 || entries[index - 1][LOTES.LoteNro] != entry[LOTES.LoteNro];
        if (firstOfLot)
            drawLot(report.pages, entry);
        drawEntry(report.pages, entry);
        subtotal += entry[MERMAS.mermcant];
        const bool stopped = report.pages.stopped();
        // The subtotal is due at the last entry of a lot, at the last entry of all, or on a stop,
        // which closes the lot begun with what was drawn of it. The size is compared before
        // entries[index + 1] is read, which would otherwise run past the end.
        if (stopped || index + 1 == entries.size()
            || entries[index + 1][LOTES.LoteNro] != entry[LOTES.LoteNro]) {
            drawSubtotal(report.pages, subtotal);
            // Adds the subtotal to the total and resets it to zero in one step, ready for the next
            // lot.
            total += std::exchange(subtotal, Decimal());
        }
        if (stopped)
            break;
    }
    // Drawn also when there are no entries, with a total of zero. It is rounded to litres while
    // the subtotals show cents: 5.25 and 4.10 add up to 9.35 and print as 9.
    const ReportBand band = report.pages.band(39);
    band.down(13).text(25, 88, totalLabel, totalFont);
    band.down(11).rightText(364, quantityRight, wholeQuantity(total));
    report.pages.finish();
}

} // namespace talmira
