/*
 * Fills a cellar of 5000 containers and times two programs on it: the report of rexpdbx and the
 * rebuild of pmprodobj. The report is set beside a bare join whose rows are painted on an image.
 * The rebuild is set beside itself on a second database with a tenth of the cellar, so what counts
 * there is how its time grows with the data.
 */
#include "bench/measure.h"
#include "database/tables/cellar.h"
#include "database/tables/stock.h"
#include "forms/destination.h"
#include "stock/programs.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

#include <QImage>
#include <QPainter>
#include <QSqlRecord>

namespace talmira {

namespace {

/// A winery with `containers` tanks and ten lots in each.
void addCellar(int containers)
{
    const int lots = containers * 10;
    // Far from the codes that the seed uses; unit 1, litres, is the seed's.
    insertSeries(1,
                 "INSERT INTO BODEGAS (bodeNro, bodeNom, ObjCod) SELECT 900, 'CENTRAL', 9000000 FROM series");
    // The first row is the winery, 9000000; the others are its containers. Row 2 becomes object
    // 9000001 with PileNro 1, which the next insert supplies, hence one row more than there are
    // containers.
    insertSeries(containers + 1,
                 "INSERT INTO OBJETOS (ObjCod, objTipo, objPadre, PileNro) SELECT 8999999 + n, "
                 "CASE n WHEN 1 THEN 'B' ELSE 'D' END, CASE n WHEN 1 THEN 1 ELSE 9000000 END, "
                 "n - 1 FROM series");
    insertSeries(containers,
                 "INSERT INTO DEPOSITO (PileNro, PileCod, PileTipo) SELECT n, 'T' || n, 'D' FROM series");
    insertSeries(lots, "INSERT INTO LOTES (LoteNro, ElabNro, LoteCant, LoteMed) SELECT n, 'P' || (n % 7), "
                       "100 + n % 900, 1 FROM series");
    // The remainder deals the lots out in turn: with 5000 containers, lot 1 goes to 9000002 and
    // lot 5000 to 9000001. The elaboration repeats the formula used for LOTES, so both tables
    // agree on a lot.
    insertSeries(lots, QString("INSERT INTO LOTDEP (LoteNro, ObjCod, loteElabNr, loteObjPad) SELECT n, "
                               "9000000 + (n % %1) + 1, 'P' || (n % 7), 9000000 FROM series")
                           .arg(containers));
    commit();
}

class StockBench : public SeededTest {
protected:
    StockBench() { addCellar(5000); }
};

TEST_F(StockBench, Query)
{
    const auto query = [&] {
        // Each round's report is caught and dropped, as a closed preview would be.
        const CaughtReports reports;
        // Only the program is timed; setting up the catcher of reports stays outside.
        return millisecondsOf([&] {
            int all = 0, litres = 1;
            QString from, to;
            rexpdbx(all, all, from, to, litres, {"", "", "SCR"});
        });
    };
    // The same placements read by one bare statement, and their lines painted as plain text.
    const auto bare = [] {
        const Statement statement = from(LOTDEP)
                                        .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                                        .join(OBJETOS, OBJETOS.ObjCod == LOTDEP.ObjCod)
                                        .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                                        .select({DEPOSITO.PileCod, LOTDEP.loteElabNr, LOTES.LoteCant})
                                        .orderBy({LOTDEP.ObjCod, LOTDEP.LoteNro})
                                        .statement(database().dialect());
        return bareMillisecondsOf([&] {
            QSqlQuery rows = bareQuery(statement, true);
            QImage page(800, 1100, QImage::Format_RGB32);
            QPainter painter(&page);
            int line = 0;
            while (rows.next()) {
                const QString text = rows.value(0).toString() + ' ' + rows.value(1).toString() + ' '
                                     + rows.value(2).toString();
                // The line wraps after 50, from y 1000 back to 20, so the text stays within the
                // image's height and is really drawn.
                painter.drawText(10, 20 + line++ % 50 * 20, text);
            }
        });
    };
    measure({.name = "stock_query", .limit = 1.5, .work = query, .floor = bare, .rounds = 11});
}

TEST_F(StockBench, Rebuild)
{
    const auto tenth = anotherDatabase("stock", [] { addCellar(500); });
    // A first run on the full cellar, so that the sum can be checked before anything is timed.
    pmprodobj();
    // Each lot counted once, on its container.
    EXPECT_EQ(from(PRODOBJE).where(PRODOBJE.ElabObj > 9000000).value(sumOf(PRODOBJE.UbiCant)), 50'000);
    const auto rebuildTenth = [&] {
        // Holds for the whole timing below, so pmprodobj works on the small cellar; making the
        // switch is not timed.
        const UsingConnection other(*tenth);
        return millisecondsOf(pmprodobj);
    };
    // The floor has a tenth of the lots and containers: a rebuild that grows in step with them
    // takes about ten times as long, one that grows with their square about a hundred times.
    measure({.name = "stock_rebuild",
             .limit = 12,
             .work = [] { return millisecondsOf(pmprodobj); },
             .floor = rebuildTenth,
             .rounds = 5});
}

} // namespace

} // namespace talmira
