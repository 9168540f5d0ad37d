/*
 * Runs the loss and sales reports directly and compares the lines they print with sums queried
 * separately from the same entries. One fixture holds a small set of lots whose entries lie
 * inside, on and outside the limits of March 2024, and tests add entries to it before running a
 * report. Another runs the reports on the sample winery and checks the closing total and the fit
 * of the texts. Both catch the printed documents, so a test runs a report first and then reads the
 * last one caught, skipping the heading lines to reach the body.
 */
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "losses/programs.h"
#include "platform/report/painting.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

namespace talmira {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Both days belong to the period: an entry on either counts, while 29 February and 1 April fall
// outside.
const QDate march1(2024, 3, 1), march31(2024, 3, 31);

/// Company 1's lots of TANNAT 2023 (lot 12 finished), MERLOT 2024 and a product that has no row, another
/// company's lot and one of 2022, with losses and sales in March 2024 and around it.
class LossReports : public ScreenTest {
protected:
    LossReports()
    {
        given({EMPRESA.EmprNro, EMPRESA.EmprNom}, {{1, "BODEGA DEL SUR"}, {2, "OTRA"}});
        given({PRODUCTO.ElabNro, PRODUCTO.ElabNom},
              {{"TANNAT", "TANNAT RESERVA"}, {"MERLOT", "MERLOT JOVEN"}});
        given({CAUSAS.mermcod, CAUSAS.mermdes}, {{1, "Evaporación"}, {2, "Borras"}, {3, "Venta a granel"}});
        given({LOTES.LoteNro, LOTES.EmprNro, LOTES.ElabFch, LOTES.ElabNro, LOTES.LoteCant, LOTES.LoteFech,
               LOTES.LotePile, LOTES.LoteStat},
              {{11, 1, 2023, "TANNAT", 1000, QDate(2023, 4, 20), 5, ""},
               {12, 1, 2023, "TANNAT", 1234.5_d, QDate(2023, 4, 21), 6, "F"},
               {13, 1, 2024, "MERLOT", 800, QDate(2024, 4, 2), 7, ""},
               {14, 2, 2023, "TANNAT", 100, QDate(2023, 4, 20), 8, ""},
               {15, 1, 2023, "NOEXISTE", 100, QDate(2023, 4, 20), 9, ""},
               {16, 1, 2022, "TANNAT", 100, QDate(2022, 4, 20), 10, ""}});
        // For TANNAT of 2023, March holds losses of 12.6 and 0.4 in lot 11 and 12.6 in lot 12.
        // Entries just outside the month, of company 2 or of vintage 2022 must not reach the
        // totals, and causes 4 and 9 have no row in CAUSAS. The line break in the notes is there
        // because the report has to print them on one line.
        entries({{11, march1, "M", 1, 12.6_d, "Trasiego\nde borras"},
                 {11, march31, "M", 2, 0.4_d},
                 {11, QDate(2024, 4, 1), "M", 1, 100},
                 {11, QDate(2024, 3, 15), "V", 3, 1000},
                 {12, QDate(2024, 3, 10), "M", 1, 12.6_d},
                 {12, QDate(2024, 2, 29), "V", 3, 300},
                 {13, QDate(2024, 3, 10), "M", 9, 2.5_d},
                 {13, QDate(2024, 3, 20), "V", 4, 250},
                 {14, QDate(2024, 3, 10), "M", 1, 50},
                 {15, QDate(2024, 3, 10), "M", 2, 7},
                 {16, QDate(2024, 3, 10), "M", 1, 30}});
    }

    /// Lot, day, type, cause, quantity and notes; numbered on from the entries there are.
    void entries(const Rows& rows)
    {
        Rows numbered;
        for (const auto& row : rows) {
            // The counter lives in the fixture, so entries added by a test get numbers after those
            // of the constructor and no key repeats. A row of five values has six with its number
            // and gets an empty note as the seventh.
            numbered.push_back({++m_entries});
            numbered.back().insert(numbered.back().end(), row.begin(), row.end());
            if (numbered.back().size() < 7)
                numbered.back().push_back(QString());
        }
        given({MERMAS.MermNro, MERMAS.LoteNro, MERMAS.mermfech, MERMAS.mermtipo, MERMAS.mermcod,
               MERMAS.mermcant, MERMAS.MermObs},
              numbered);
    }

    /// What a query of our own finds that the entries of a kind in March add up to, by lot or in all.
    static Decimal summed(const QString& type, const Condition& lots)
    {
        // A lot without matching entries must come out as zero here, since the expected lines are
        // built by leaving out sums of zero.
        return from(MERMAS)
            .join(LOTES, LOTES.LoteNro == MERMAS.LoteNro)
            .where(lots && MERMAS.mermtipo == type && MERMAS.mermfech >= march1 && MERMAS.mermfech <= march31)
            .value(sumOf(MERMAS.mermcant));
    }
    static QString whole(Decimal quantity) { return quantity.rounded(0).toString(0); }

    const CaughtReports::Caught& report() const { return m_reports.last(); }
    /// The lines of page 1 under its heading of `headingLines`.
    QStringList body(int headingLines, int page = 1) const { return report().lines(page).mid(headingLines); }

private:
    CaughtReports m_reports;
    int m_entries = 0;
};

TEST_F(LossReports, TheTotalsShowEachLotOfTheYearsThatHasEntriesOfTheirKindInThePeriod)
{
    struct Case {
        void (*program)(int, int, int, QDate, QDate, const QString&);
        QString type, title, heading, total;
    };
    for (const Case& c :
         {Case{rmermas1, "M", "Totales de mermas por elaboración", "Cantidad perdida ( litros)", "35"},
          Case{rventas1, "V", "Totales de ventas por elaboración", "Cantidad vendida ( litros)", "1250"}}) {
        SCOPED_TRACE(c.title.toStdString());
        c.program(1, 2023, 2024, march1, march31, "PRN");

        EXPECT_EQ(report().settings.output, ReportOutput::Printer);
        EXPECT_THAT(report().lines(1).mid(0, 7),
                    ElementsAre("BODEGA DEL SUR | Fecha: | 15/03/24", "Hora: | 10:30:00", "Página: | 1",
                                c.title, "Elaboraciones con años en el período | 2023 | - | 2024",
                                "Período: del 01/03/2024 al 31/03/2024", "Elaboración | " + c.heading));
        // A line a lot, in the order of vintage and product; a product without a row has no name.
        QStringList expected;
        for (const auto& [lot, line] :
             {std::pair{15, "2023 | NOEXISTE"}, std::pair{11, "2023 | TANNAT | TANNAT RESERVA"},
              std::pair{12, "2023 | TANNAT | TANNAT RESERVA"},
              std::pair{13, "2024 | MERLOT | MERLOT JOVEN"}}) {
            // Lot 12 has its sale on 29 February, so for sales its sum in March is zero and no
            // line is expected; likewise lot 15 has no sale at all.
            if (const Decimal sum = summed(c.type, LOTES.LoteNro == lot); !sum.isZero())
                expected << QString(line) + " | " + whole(sum);
        }
        // The total rounds the sum of the lots, not of their lines: 7 + 13 + 12.6 + 2.5 shows 35, not 36.
        const QString total = whole(summed(c.type, LOTES.EmprNro == 1 && LOTES.ElabFch >= 2023));
        EXPECT_EQ(total, c.total);
        EXPECT_THAT(body(7), ElementsAreArray(expected << "Total ( lts.) | " + total));
    }
}

TEST_F(LossReports, TotalsThatCancelOutStillEndInATotalAndOnlyAReportWithoutLinesSaysSo)
{
    // Lots 12, 13 and 11 come to 12.6 - 12.6, 2.5 - 2.5 and 13 - 13, so they lose their lines and
    // lot 15 alone gives the total of 7.
    entries({{12, march1, "M", 1, -12.6_d}, {13, march1, "M", 1, -2.5_d}, {11, march1, "M", 1, -13}});
    rmermas1(1, 2023, 2024, march1, march31, "SCR");
    EXPECT_THAT(body(7), ElementsAre("2023 | NOEXISTE | 7", "Total ( lts.) | 7"));

    // Now lot 15 comes to 7 - 7, lot 13 to 5 and lot 11 to -5. The total is zero but lines were
    // printed, so the total line has to follow from the lines and not from the sum.
    entries({{15, march1, "M", 1, -7}, {13, march31, "M", 1, 5}, {11, march31, "M", 1, -5}});
    rmermas1(1, 2023, 2024, march1, march31, "SCR");
    EXPECT_THAT(body(7), ElementsAre("2023 | TANNAT | TANNAT RESERVA | -5",
                                     "2024 | MERLOT | MERLOT JOVEN | 5", "Total ( lts.) | 0"));

    rventas1(1, 2025, 2024, march1, march31, "SCR");
    EXPECT_THAT(body(7),
                ElementsAre("No hay elaboraciones con años en ese período ó no tienen ventas registradas"));
}

TEST_F(LossReports, ATotalThatNoLongerFitsOpensAPageOfItsOwnUnderTheHeading)
{
    // 38 lines fill a page from 192 to 1028; the total's 33 units would pass 1033.
    Rows lots, losses;
    // Each lot loses 1 and takes 22 units of height, and 38 times 22 is 836. The total would end
    // at 1028 + 33 = 1061, so it has to move to page 2, whose heading is printed again in full.
    for (int lot = 100; lot < 138; ++lot) {
        lots.push_back({lot, 1, 2020, "TANNAT"});
        losses.push_back({lot, march1, "M", 1, 1});
    }
    given({LOTES.LoteNro, LOTES.EmprNro, LOTES.ElabFch, LOTES.ElabNro}, lots);
    entries(losses);

    rmermas1(1, 2020, 2020, march1, march31, "SCR");

    ASSERT_EQ(report().pageCount(), 2);
    EXPECT_EQ(body(7, 1).size(), 38);
    EXPECT_THAT(report().lines(2),
                ElementsAre("BODEGA DEL SUR | Fecha: | 15/03/24", "Hora: | 10:30:00", "Página: | 2",
                            "Totales de mermas por elaboración",
                            "Elaboraciones con años en el período | 2020 | - | 2020",
                            "Período: del 01/03/2024 al 31/03/2024",
                            "Elaboración | Cantidad perdida ( litros)", "Total ( lts.) | 38"));
}

TEST_F(LossReports, AYesToTheCancelQuestionEndsEachReportWithItsClosingLineForWhatWasCounted)
{
    struct Case {
        std::function<void()> report;
        int headingLines;
        QStringList lines;
    };
    // The question comes up once the first lot or entry has been counted. The report by cause thus
    // holds one entry of 12.6, shown as 13, and the one by lot closes its subtotal at 12,60 before
    // the total. Ten lines precede the first entry there, six of heading and four of the lot's
    // block.
    for (const Case& c : {Case{[] { rmermas1(1, 2023, 2024, march1, march31, "SCR"); },
                               7,
                               {"2023 | NOEXISTE | 7", "Total ( lts.) | 7"}},
                          Case{[] { rmermas2(1, 2023, "TANNAT", march1, march31, "SCR"); },
                               7,
                               {"1 | Evaporación | 13", "Total ( lts.) | 13"}},
                          Case{[] { rmermas3(1, 2023, "TANNAT", march1, march31, "SCR"); },
                               10,
                               {"01/03/24 | 1 | Evaporación | 12,60 | Trasiego de borras",
                                "Subtotal ( lts.) | 12,60", "Total ( lts.) | 13"}}}) {
        // The key press is noted before the report starts, because open runs the report and the
        // report then stops at the question.
        noteEscape();
        open(c.report).answer("Cancela el programa (S/N)?", Answer::Yes);
        EXPECT_THAT(body(c.headingLines), ElementsAreArray(c.lines)) << report().settings.name.toStdString();
    }
}

TEST_F(LossReports, TheCausesOfAnElaborationAreTotalledInTheOrderInWhichTheyFirstAppear)
{
    struct Case {
        void (*program)(int, int, const QString&, QDate, QDate, const QString&);
        QString type, title, headings, missing;
    };
    // Cause 7 is sold on 1 March in lot 12, cause 3 on 15 March in lot 11, and 3 still comes
    // first: lots are read in turn, and days within a lot. Cause 0 stays last for losses, so the
    // codes are not sorted.
    entries({{12, march31, "M", 0, 1.2_d}, {12, march1, "V", 7, 5}});
    const Condition tannat = LOTES.EmprNro == 1 && LOTES.ElabFch == 2023 && LOTES.ElabNro == "TANNAT";
    for (const Case& c :
         {Case{rmermas2, "M", "Mermas totalizadas por causas para una elaboración",
               "Causa | Descripción | Cantidad perdida ( litros)", "Causa no se encuentra definida"},
          Case{rventas2, "V", "Ventas discriminadas por causas para una elaboración",
               "Destino | Cantidad vendida ( litros)", "Destino no se encuentra definido"}}) {
        SCOPED_TRACE(c.title.toStdString());
        c.program(1, 2023, "TANNAT", march1, march31, "SCR");

        EXPECT_THAT(report().lines(1).mid(3, 4),
                    ElementsAre(c.title, "Elaboración | 2023 | TANNAT | TANNAT RESERVA",
                                "Período: del 01/03/2024 al 31/03/2024", c.headings));
        const auto line = [&](int cause, const QString& description) {
            return QString("%1 | %2 | %3")
                .arg(cause)
                .arg(description, whole(summed(c.type, tannat && MERMAS.mermcod == cause)));
        };
        // Cause 2 adds up to 0.4 and keeps its line with a 0, since it has an entry.
        const QStringList expected =
            c.type == "M" ? QStringList{line(1, "Evaporación"), line(2, "Borras"), line(0, c.missing)}
                          : QStringList{line(3, "Venta a granel"), line(7, c.missing)};
        EXPECT_THAT(body(7), ElementsAreArray(
                                 expected + QStringList{"Total ( lts.) | " + whole(summed(c.type, tannat))}));
    }
}

TEST_F(LossReports, EveryCauseHasItsLineHoweverMany)
{
    Rows losses;
    // These 201 causes of 1 March come before cause 9 of 10 March, so 202 cause lines and the
    // total make 203. Cause 9 has 2.5, shown as 3, and the total of 203.5 is shown as 204, so a
    // half is rounded up here.
    for (int cause = 100; cause <= 300; ++cause)
        losses.push_back({13, march1, "M", cause, 1});
    entries(losses);

    rmermas2(1, 2024, "MERLOT", march1, march31, "SCR");

    QStringList lines;
    for (int page = 1; page <= report().pageCount(); ++page)
        lines << body(7, page);
    EXPECT_EQ(lines.size(), 203);
    EXPECT_EQ(lines.at(0), "100 | Causa no se encuentra definida | 1");
    EXPECT_EQ(lines.at(200), "300 | Causa no se encuentra definida | 1");
    EXPECT_EQ(lines.at(201), "9 | Causa no se encuentra definida | 3");
    EXPECT_EQ(lines.last(), "Total ( lts.) | 204");
}

TEST_F(LossReports, AnElaborationWithoutEntriesOfTheKindSaysSoWithoutATotal)
{
    // Lot 15 has a loss in March and no sale, so the existing lot alone does not earn a total. Its
    // product has no row, which leaves the heading without a name.
    rventas2(1, 2023, "NOEXISTE", march1, march31, "SCR");
    EXPECT_EQ(report().lines(1).at(4), "Elaboración | 2023 | NOEXISTE");
    EXPECT_THAT(body(7), ElementsAre("No hay ventas registradas en esta elaboración"));
}

TEST_F(LossReports, TheLossesByLotShowEachLotThatLostWithItsEntriesAndSubtotal)
{
    // The loss of cause 5 is printed with its code and quantity but without a description, unlike
    // in the report by causes, which prints a text for an undefined one. The sale added to lot 11
    // must appear neither in its block nor in its subtotal, which stays at 13,00.
    entries({{12, march31, "M", 5, 1.25_d, "Sin causa"}, {11, march1, "V", 1, 8}});
    rmermas3(1, 2023, "TANNAT", march1, march31, "SCR");

    const QString subtotal = "Subtotal ( lts.) | ";
    const auto lot = [&](qint64 number) { return LOTES.LoteNro == number; };
    EXPECT_THAT(
        report().lines(1).mid(3),
        ElementsAre(
            "Mermas de una elaboración discriminadas por lote",
            "Elaboración | 2023 | TANNAT | TANNAT RESERVA", "Período: del 01/03/2024 al 31/03/2024",
            "Lote | Recipiente ( ó ubicación) | Cantidad actual ( lts)", "20/04/23 | 11 |      5 | 1.000,00",
            "Mermas", "Fecha | Causa ( código y descripción) | Cantidad ( lts) | Observaciones",
            "01/03/24 | 1 | Evaporación | 12,60 | Trasiego de borras", "31/03/24 | 2 | Borras | 0,40",
            subtotal + summed("M", lot(11)).toString(2).replace('.', ','),
            // A finished lot is in no container.
            "Lote | Recipiente ( ó ubicación) | Cantidad actual ( lts)", "21/04/23 | F | 12 | 1.234,50",
            "Mermas", "Fecha | Causa ( código y descripción) | Cantidad ( lts) | Observaciones",
            "10/03/24 | 1 | Evaporación | 12,60", "31/03/24 | 5 | 1,25 | Sin causa",
            subtotal + summed("M", lot(12)).toString(2).replace('.', ','),
            "Total ( lts.) | " + whole(summed("M", lot(11) || lot(12)))));
}

TEST_F(LossReports, ALotsEntriesGoOnUnderTheHeadingOfTheNextPageWithoutItsBlock)
{
    // Under the heading's 163 units and the block's 93, 31 entries of 25 reach 1031 of the 1033 there are.
    Rows losses;
    // The expression day % 28 + 1 keeps the days valid and gives 28 once, for day 27; day 28
    // becomes 1 and 32 becomes 5. Sorted by date, the entry of 28/05 is therefore the last. It
    // would end at 1031 + 25 = 1056, past 1033, and goes to page 2.
    for (int day = 1; day <= 32; ++day)
        losses.push_back({13, QDate(2024, 5, day % 28 + 1), "M", 1, 1});
    entries(losses);

    rmermas3(1, 2024, "MERLOT", QDate(2024, 5, 1), QDate(2024, 5, 31), "SCR");

    ASSERT_EQ(report().pageCount(), 2);
    EXPECT_EQ(body(10, 1).size(), 31);
    EXPECT_THAT(report().lines(2).mid(3),
                ElementsAre("Mermas de una elaboración discriminadas por lote",
                            "Elaboración | 2024 | MERLOT | MERLOT JOVEN",
                            "Período: del 01/05/2024 al 31/05/2024", "28/05/24 | 1 | Evaporación | 1,00",
                            "Subtotal ( lts.) | 32,00", "Total ( lts.) | 32"));
}

TEST_F(LossReports, NeitherTheLotsNumberNorAnEntrysQuantityRunsIntoTheTextBesideIt)
{
    rmermas3(1, 2023, "TANNAT", march1, march31, "SCR");
    const auto& items = report().document.pages.at(0).items;
    // Finds the first text item drawn with exactly these characters; an absent one gives an empty
    // text, which the assertion below uses to stop before positions are compared.
    const auto textOf = [&](const QString& text) {
        const auto found = std::ranges::find_if(items, [&](const ReportItem& item) {
            const auto* drawn = std::get_if<ReportText>(&item);
            return drawn && drawn->text == text;
        });
        return found == items.end() ? ReportText() : std::get<ReportText>(*found);
    };
    const ReportText lot = textOf("11"), container = textOf("     5");
    const ReportText quantity = textOf("12,60"), notes = textOf("Trasiego de borras");
    ASSERT_FALSE(container.text.isEmpty() || notes.text.isEmpty());
    // The container's six positions start under its label, so its digit ends near 183, right of the lot's.
    EXPECT_EQ(container.left, 140);
    // The container is printed with five blanks before the 5, so the width of five blanks leads to
    // where the digit begins.
    const double digitLeft = container.left + textWidth("     ", container.font);
    EXPECT_LT(lot.right, digitLeft);
    EXPECT_NEAR(container.left + textWidth(container.text, container.font), 183, 4);
    EXPECT_LT(quantity.right, notes.left);
}

TEST_F(LossReports, AnElaborationWithoutLotsStillHasAPageWithItsTotal)
{
    // Empty dates leave the period open and no lot has this product, so heading and total make up
    // the page, without the message that the other reports give for no entries.
    rmermas3(1, 2023, "NINGUNO", {}, {}, "SCR");
    EXPECT_THAT(report().lines(1).mid(4), ElementsAre("Elaboración | 2023 | NINGUNO",
                                                      "Período: todas las fechas", "Total ( lts.) | 0"));
}

} // namespace
} // namespace talmira

namespace talmira {
namespace {

class SampleLossReports : public SampleWineryTest {
protected:
    CaughtReports reports;
};

TEST_F(SampleLossReports, EachReportEndsInTheTotalOfTheEntriesOfItsKindAndEveryTextFitsItsBox)
{
    struct Case {
        std::function<void()> run;
        QString type;
        Condition lots;
    };
    const Condition vintages = LOTES.EmprNro == 1 && LOTES.ElabFch >= 2023 && LOTES.ElabFch <= 2024;
    const Condition tannat = LOTES.EmprNro == 1 && LOTES.ElabFch == 2023 && LOTES.ElabNro == "TANNAT";
    for (const Case& c : {Case{[] { rmermas1(1, 2023, 2024, {}, {}, "SCR"); }, "M", vintages},
                          Case{[] { rventas1(1, 2023, 2024, {}, {}, "SCR"); }, "V", vintages},
                          Case{[] { rmermas2(1, 2023, "TANNAT", {}, {}, "SCR"); }, "M", tannat},
                          Case{[] { rventas2(1, 2023, "TANNAT", {}, {}, "SCR"); }, "V", tannat},
                          Case{[] { rmermas3(1, 2023, "TANNAT", {}, {}, "SCR"); }, "M", tannat}}) {
        c.run();
        const auto& report = reports.last();
        SCOPED_TRACE(report.settings.name.toStdString());
        const Decimal total = from(MERMAS)
                                  .join(LOTES, LOTES.LoteNro == MERMAS.LoteNro)
                                  .where(c.lots && MERMAS.mermtipo == c.type)
                                  .value(sumOf(MERMAS.mermcant));
        // Guards the comparison below: without entries of the kind in the sample, a total of zero
        // would prove nothing.
        EXPECT_GT(total, 0);
        EXPECT_EQ(report.lines(report.pageCount()).last(), "Total ( lts.) | " + total.rounded(0).toString(0));
        for (const ReportPage& page : report.document.pages) {
            for (const auto& line : page.textLines()) {
                // A scale of 1 means that the text did not have to be shrunk to fit its box.
                for (const ReportText& text : line)
                    EXPECT_EQ(fitText(text).scale, 1) << text.text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace talmira
