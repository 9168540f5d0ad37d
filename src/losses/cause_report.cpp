#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "losses/entries_report.h"
#include "losses/programs.h"

#include <QHash>

namespace talmira {

namespace {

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
    int elaborationTop;
    int periodTop;
    int headingsTop;
    std::vector<Heading> headings;
    int firstLineTop;
    Box code;
    Box description;
    Box quantity;      ///< Also of the total.
    QString undefined; ///< The description of a code that CAUSAS lacks.
    QString nothing;   ///< The line of an elaboration without entries.
    int nothingRight;
};

const CauseLayout lossesByCause{
    lossEntry,
    "@mermas2",
    "Mermas totalizadas por causas para una elaboración",
    110,
    133,
    167,
    {{"Causa", {27, 62}}, {"Descripción", {106, 173}}, {"Cantidad perdida ( litros)", {341, 480}}},
    186,
    {42, 62},
    {106, 315},
    {411, 480},
    "Causa no se encuentra definida",
    "No hay mermas registradas en esta elaboración",
    295};
const CauseLayout salesByCause{saleEntry,
                               "@ventas2",
                               "Ventas discriminadas por causas para una elaboración",
                               115,
                               137,
                               173,
                               {{"Destino", {27, 70}}, {"Cantidad vendida ( litros)", {275, 417}}},
                               193,
                               {27, 47},
                               {53, 262},
                               {348, 417},
                               "Destino no se encuentra definido",
                               "No hay ventas registradas en esta elaboración",
                               291};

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
    const QString name = productNameOf(ofElaboration);
    report.setHeading(layout.firstLineTop, layout.title, [&](ReportBand page) {
        drawElaboration(page.down(layout.elaborationTop), vintage, product, name);
        report.drawPeriod(page.down(layout.periodTop));
        for (const Heading& heading : layout.headings)
            page.down(layout.headingsTop).label(heading.box.left, heading.box.right, heading.text);
    });

    // In the order in which their causes first appear, lot after lot and entry after entry.
    std::vector<CauseTotal> causes;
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
        if (const auto place = placeOf.constFind(code); place != placeOf.constEnd())
            causes[*place].quantity += quantity;
        else {
            placeOf.insert(code, causes.size());
            causes.push_back({code, quantity});
        }
        total += quantity;
        if (report.pages.stopped())
            break;
    }

    if (causes.empty()) {
        report.pages.band(30).down(11).label(27, layout.nothingRight, layout.nothing);
    } else {
        for (const CauseTotal& cause : causes) {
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
        const ReportBand band = report.pages.band(33);
        band.down(10).text(27, 90, "Total ( lts.)", {"Tahoma", 10});
        band.down(8).rightText(layout.quantity.left, layout.quantity.right, wholeQuantity(total));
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
