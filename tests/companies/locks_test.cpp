#include "companies/programs.h"
#include "database/tables/companies.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

using NumberingLocks = DatabaseTest;

// The numerator's row is read under its lock before the next number is written: a number that another
// station has drawn and not yet committed is waited for, and never handed out twice.
TEST_F(NumberingLocks, ANumberDrawnAtAnotherStationIsWaitedForAndNotGivenAgain)
{
    const struct {
        const char* read; ///< As the census in tests/database/locking_reads_test.cpp names it.
        std::function<qint64()> draw;
    } reads[] = {
        {"companies/numbering.cpp lockSeries", [] { return nextNumber(Numerator::Lot); }},
        {"companies/numbering.cpp lockSeries (by campaign)",
         [] {
             qint64 number = 0;
             psumcanu(Numerator::WineryOrder, 2024, number);
             return number;
         }},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.read);
        const qint64 first = read.draw();
        commit();
        qint64 second = 0;
        qint64 third = 0;
        const int waits =
            whileAnotherStationHolds([&] { second = read.draw(); }, [&] { third = read.draw(); });
        commit();
        EXPECT_GE(waits, 1) << "the numerator was not waited for";
        EXPECT_EQ(second, first + 1);
        EXPECT_EQ(third, first + 2) << "the number that the other station drew was given again";
    }
}

} // namespace
} // namespace talmira
