#include "bench/measure.h"
#include "losses/programs.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

/// 20,000 lots of 50 products over five vintages, with ten entries each of losses and sales over a year.
class LossReport : public SeededTest {
protected:
    LossReport()
    {
        insertSeries(50,
                     "INSERT INTO PRODUCTO (ElabNro, ElabNom, ElabTipo) SELECT 'P' || n, 'VINO TINTO ' || n, "
                     "'P' FROM series");
        insertSeries(20'000,
                     "INSERT INTO LOTES (LoteNro, EmprNro, ElabFch, ElabNro, LoteCant, LoteMed) SELECT "
                     "5000000 + n, 1, 2020 + n % 5, 'P' || (n % 50 + 1), 1000, 1 FROM series");
        // Dates as SQLite keeps them.
        insertSeries(200'000,
                     "INSERT INTO MERMAS (MermNro, LoteNro, mermfech, mermtipo, mermcod, mermcant, "
                     "MermObs) SELECT n, 5000000 + n % 20000 + 1, date('2024-01-01', '+' || (n % 365) "
                     "|| ' days') || ' 00:00:00', CASE n % 3 WHEN 0 THEN 'V' ELSE 'M' END, n % 7, "
                     "n % 50 + 0.25, '' FROM series");
    }
};

TEST_F(LossReport, Totals)
{
    if (!onSqlite())
        GTEST_SKIP() << "The entries are made in SQLite's terms.";
    const auto report = [] {
        // Each round's report is caught and dropped, as a closed preview would be.
        const CaughtReports reports;
        return millisecondsOf([] { rmermas1(1, 2020, 2024, {}, {}, "SCR"); });
    };
    // The same sums from one bare statement, each lot a line of text.
    const auto bare = [] {
        const Statement statement{
            .text =
                "SELECT l.ElabFch, l.ElabNro, p.ElabNom, (SELECT SUM(m.mermcant) FROM MERMAS m WHERE "
                "m.LoteNro = l.LoteNro AND m.mermfech >= '1753-01-01 00:00:00' AND m.mermfech <= "
                "'9999-12-31 00:00:00' AND m.mermtipo = 'M') FROM LOTES l LEFT JOIN PRODUCTO p ON p.ElabNro "
                "= l.ElabNro WHERE l.EmprNro = 1 AND l.ElabFch >= 2020 AND l.ElabFch <= 2024 ORDER BY "
                "l.ElabFch, l.ElabNro, l.LoteNro"};
        return bareMillisecondsOf([&] {
            QSqlQuery rows = bareQuery(statement, true);
            QStringList lines;
            double total = 0;
            while (rows.next()) {
                const double sum = rows.value(3).toDouble();
                total += sum;
                lines << rows.value(0).toString() + ' ' + rows.value(1).toString() + ' '
                             + rows.value(2).toString() + ' ' + QString::number(qRound64(sum));
            }
            lines << "Total " + QString::number(qRound64(total));
        });
    };
    measure({.name = "loss_report", .limit = 1.5, .work = report, .floor = bare, .rounds = 11});
}

} // namespace

} // namespace talmira
