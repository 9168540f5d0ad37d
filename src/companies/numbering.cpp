/*
 * Issues numbers from series that keep their last number in a row, one per numerator in NUMERA or
 * one per numerator and campaign in NUMCAMP. Each issue locks the row, reads it and moves it on
 * within the caller's transaction, so a rollback gives the numbers back.
 */
#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/companies.h"
#include "runtime/session/login_globals.h"

namespace talmira {

namespace {

/// Locks the row with the key of `series`, which is stored first when there is none.
Row lockSeries(const Table& table, const Row& series)
{
    std::optional<Row> row;
    // An insert alone does not end the loop: whoever stored the row, it is returned only once read
    // under its lock.
    while (!(row = findForUpdate(table, keyOf(table, series))))
        insertIfNew(table, series);
    return *row;
}

/// The first of `count` numbers issued together.
qint64 issue(const Table& table, const Row& series, const Column<qint64>& last, int count = 1)
{
    // With 41 stored and a `count` of 3, this gives 42 and stores 44, so the next issue starts at
    // 45.
    const qint64 first = lockSeries(table, series)[last] + 1;
    update(table, {{last, first + count - 1}}, hasKey(table, keyOf(table, series)));
    return first;
}

Row seriesOf(Numerator numerator)
{
    return Row(NUMERA, {{NUMERA.NumCod, int(numerator)}});
}

} // namespace

qint64 nextNumber(Numerator numerator)
{
    return issue(NUMERA, seriesOf(numerator), NUMERA.NumUlt);
}

qint64 reserveNumbers(Numerator numerator, int count)
{
    return issue(NUMERA, seriesOf(numerator), NUMERA.NumUlt, count);
}

void lockNumerator(Numerator numerator)
{
    lockSeries(NUMERA, seriesOf(numerator));
}

void psumnum(Numerator numerator, qint64& number)
{
    number = nextNumber(numerator);
}

void psumcanu(Numerator numerator, int campaign, qint64& number)
{
    number = issue(NUMCAMP, Row(NUMCAMP, {{NUMCAMP.NumCod, int(numerator)}, {NUMCAMP.NumCamp, campaign}}),
                   NUMCAMP.NumUlt);
}

void pgetcanu(Numerator numerator, int campaign, qint64& number)
{
    // Read without a lock, so another station may be issued this number first.
    number = from(NUMCAMP).where(hasKey(NUMCAMP, {int(numerator), campaign})).value(NUMCAMP.NumUlt) + 1;
}

void pgetcamp(QDate date, int& campaign)
{
    const QDate closing = getFechaCierre();
    // Month and day are compared as a pair, and the closing date's own year plays no part: with a
    // closing of 30 June, 30 June 2024 falls in 2024 and 1 July 2024 in 2025. Without a valid
    // closing date the campaign is the calendar year.
    const bool pastClosing =
        closing.isValid() && std::pair(date.month(), date.day()) > std::pair(closing.month(), closing.day());
    campaign = date.isValid() ? date.year() + (pastClosing ? 1 : 0) : 0;
}

} // namespace talmira
