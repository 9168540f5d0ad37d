/*
 * Checks the numerators against a real table: what seeding may overwrite, when a drawn number is
 * spent, and how campaigns split the series and the calendar. Expected numbers build on the draws
 * before them, so the order of calls within a test matters.
 */
#include "companies/programs.h"
#include "database/tables/companies.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/session.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

using Numbering = DatabaseTest;

TEST_F(Numbering, SeedingRefreshesDescriptionsAndKeepsNumbers)
{
    given(NUMERA.columns(), {{6, "OTRA", 1234}, {35, "AJENO", 7}});
    pmantnum();

    EXPECT_EQ(committed({NUMERA.NumCod}).size(), 41u);
    EXPECT_EQ(
        committed(NUMERA.columns(), isOneOf(NUMERA.NumCod, {6, 35, 43})),
        (Rows{{6, "Objeto (global)", 1234}, {35, "AJENO", 7}, {43, "TIPO MOVIMIENTO LTS DE TERCERO", 0}}));
}

TEST_F(Numbering, ANumberIsSpentOnlyWhenTheCallerCommits)
{
    given(NUMERA.columns(), {{5, "Lote", 41}});
    EXPECT_EQ(nextNumber(Numerator::Lot), 42);
    EXPECT_EQ(nextNumber(Numerator::Lot), 43);
    EXPECT_EQ(nextNumber(Numerator::Order), 1);
    rollback();
    EXPECT_EQ(nextNumber(Numerator::Lot), 42);
}

TEST_F(Numbering, EachCampaignHasItsOwnSeries)
{
    qint64 number = 0;
    psumcanu(Numerator::WineryOrder, 2024, number);
    // Asking for the next number spends nothing: the draw after it still gets 2.
    pgetcanu(Numerator::WineryOrder, 2024, number);
    EXPECT_EQ(number, 2);
    psumcanu(Numerator::WineryOrder, 2024, number);
    EXPECT_EQ(number, 2);
    psumcanu(Numerator::WineryOrder, 2025, number);
    EXPECT_EQ(number, 1);
}

TEST_F(Numbering, ACampaignEndsOnTheClosingDay)
{
    // Only the closing day and month count, not 2002: 30 April 2024 belongs to 2024, 1 May to
    // 2025, and a null date gives 0.
    globales({.closingDate = QDate(2002, 4, 30)});
    for (const auto& [date, expected] :
         {std::pair{QDate(2024, 4, 30), 2024}, {QDate(2024, 5, 1), 2025}, {QDate(), 0}}) {
        int campaign = -1;
        pgetcamp(date, campaign);
        EXPECT_EQ(campaign, expected);
    }
    resetSession();
}

} // namespace
} // namespace talmira
