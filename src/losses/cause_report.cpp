/*
 * Adds up the entries of one elaboration by cause and prints a line for each cause, then the grand
 * total. Losses and sales run through the same causeReport; what differs between them, from the
 * entry letter to the positions on the page, sits in the two CauseLayout constants. The period's
 * bounds come from EntriesReport, which works them out as it opens. Reading is finished before the
 * first line is drawn, since a cause's quantity is not known until the last entry has been added.
 */
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "losses/entries_report.h"
#include "losses/programs.h"

#include <QHash>

namespace talmira {

namespace {

// The horizontal span of a text on the page; the vertical position comes from the band and its
// `down`.
struct Box {
    int left;
    int right;
};

struct Heading {
    QString text;
    Box box;
};

/// Where the losses and the sales by cause differ; a sale's cause is its destination.
struct CauseLayout {
    QString entries; ///< The letter of the entries counted.
    QString document;
    QString title;
    // This top and the next three are measured from the top of the page and must grow in this
    // order, or the rows of the heading overlap: 110, 133, 167 and 186 for losses.
    int elaborationTop;
    int periodTop;
    int headingsTop;
    std::vector<Heading> headings;
    // Passed to setHeading as the heading's height, so it has to lie below the row at headingsTop.
    int firstLineTop;
    Box code;
    Box description;
    Box quantity;      ///< Also of the total.
    QString undefined; ///< The description of a code that CAUSAS lacks.
    QString nothing;   ///< The line of an elaboration without entries.
    int nothingRight;
};

// The initialisers must keep the order in which CauseLayout declares its fields. Copying lossEntry
// here at start-up works because that inline variable is defined earlier, in the included header,
// and so is initialised first.
const CauseLayout lossesByCause{.entries = lossEntry,
                                .document = "@mermas2",
                                .title = "Mermas totalizadas por causas para una elaboración",
                                .elaborationTop = 110,
                                .periodTop = 133,
                                .headingsTop = 167,
                                .headings = {{"Causa", {27, 62}},
                                             {"Descripción", {106, 173}},
                                             {"Cantidad perdida ( litros)", {341, 480}}},
                                .firstLineTop = 186,
                                .code = {42, 62},
                                .description = {106, 315},
                                .quantity = {411, 480},
                                .undefined = "Causa no se encuentra definida",
                                .nothing = "No hay mermas registradas en esta elaboración",
                                .nothingRight = 295};
// Two headings serve three columns here: "Destino" stands over both the code and its description.
const CauseLayout salesByCause{
    .entries = saleEntry,
    .document = "@ventas2",
    .title = "Ventas discriminadas por causas para una elaboración",
    .elaborationTop = 115,
    .periodTop = 137,
    .headingsTop = 173,
    .headings = {{"Destino", {27, 70}}, {"Cantidad vendida ( litros)", {275, 417}}},
    .firstLineTop = 193,
    .code = {27, 47},
    .description = {53, 262},
    .quantity = {348, 417},
    .undefined = "Destino no se encuentra definido",
    .nothing = "No hay ventas registradas en esta elaboración",
    .nothingRight = 291};

// One line of the report; the quantity stays unrounded until it is printed.
struct CauseTotal {
    int code;
    Decimal quantity;
};

void causeReport(const CauseLayout& layout, int company, int vintage, const QString& product, QDate fromDay,
                 QDate toDay, const QString& output)
{
    EntriesReport report(layout.document, output, fromDay, toDay);
    if (!report.isOpen())
        return;
    const Condition ofElaboration = lotsOf(company, vintage, product);
    // Read once here, so that drawing the heading of a further page needs no query.
    const QString name = productNameOf(ofElaboration);
    // The report keeps this function and runs it for its pages, while it refers to locals such as
    // `name`; the drawing therefore has to end before causeReport returns.
    report.setHeading(layout.firstLineTop, layout.title, [&](ReportBand page) {
        drawElaboration(page.down(layout.elaborationTop), vintage, product, name);
        report.drawPeriod(page.down(layout.periodTop));
        for (const Heading& heading : layout.headings)
            page.down(layout.headingsTop).label(heading.box.left, heading.box.right, heading.text);
    });

    // In the order in which their causes first appear, lot after lot and entry after entry.
    std::vector<CauseTotal> causes;
    // Maps a code to its index in `causes`. An index stays valid when push_back moves the
    // elements, which a pointer would not.
    QHash<int, size_t> placeOf;
    Decimal total;
    for (const Row& entry :
         from(MERMAS)
             .join(LOTES, LOTES.LoteNro == MERMAS.LoteNro)
             .select({MERMAS.mermcod, MERMAS.mermcant})
             .where(ofElaboration && MERMAS.mermfech >= report.lower && MERMAS.mermfech <= report.upper
                    && MERMAS.mermtipo == layout.entries)
             .orderBy({MERMAS.LoteNro, MERMAS.mermfech, MERMAS.MermNro})
             .all()) {
        const int code = entry[MERMAS.mermcod];
        const Decimal quantity = entry[MERMAS.mermcant];
        if (const auto place = placeOf.constFind(code); place != placeOf.constEnd()) {
            causes[*place].quantity += quantity;
        } else {
            // The size before push_back is the index that the new element is about to get, so the
            // insertion comes first. Entries 3: 10, 1: 5, 3: 2 give the causes 3 with 12 and 1
            // with 5, and a total of 17.
            placeOf.insert(code, causes.size());
            causes.push_back({code, quantity});
        }
        total += quantity;
        if (report.pages.stopped())
            break;
    }

    // Without entries this one line takes the place of both the causes and the total.
    if (causes.empty()) {
        report.pages.band(30).down(11).label(27, layout.nothingRight, layout.nothing);
    } else {
        for (const CauseTotal& cause : causes) {
            // Looked up once for each cause rather than joined to the entries; a code that CAUSAS
            // lacks still prints its quantity, so the lines account for the whole total.
            const auto described = find(CAUSAS, {cause.code});
            report.pages.band(35)
                .rightText(layout.code.left, layout.code.right, QString::number(cause.code))
                .text(layout.description.left, layout.description.right,
                      described ? (*described)[CAUSAS.mermdes] : layout.undefined)
                .down(1)
                .rightText(layout.quantity.left, layout.quantity.right, wholeQuantity(cause.quantity));
            if (report.pages.stopped())
                break;
        }
        // The total adds exact quantities and is rounded once, so it can differ from the sum of
        // the printed lines: two causes of 10.4 print as 10 each, and their total as 21. After a
        // stop it covers the entries read until then.
        drawTotal(report.pages, layout.quantity.left, layout.quantity.right, total);
    }
    report.pages.finish();
}

} // namespace

void rmermas2(int company, int vintage, const QString& product, QDate fromDay, QDate toDay,
              const QString& output)
{
    causeReport(lossesByCause, company, vintage, product, fromDay, toDay, output);
}

void rventas2(int company, int vintage, const QString& product, QDate fromDay, QDate toDay,
              const QString& output)
{
    causeReport(salesByCause, company, vintage, product, fromDay, toDay, output);
}

} // namespace talmira
