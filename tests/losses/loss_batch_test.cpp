/*
 * Tests the batch that books yearly percentages of loss, pmermasautomatic, and the single booking,
 * pmermar. A test writes the preferences, moves the clock and runs the batch, then compares the
 * rows of losses, the lots' quantities and the lines of the audit. The wines start at 1000 l of
 * malbec, 500 l of syrah and 200 l of tempranillo. Two tests add a second station to check the
 * order of locks, and are skipped on SQLite.
 */
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "forms/messages.h"
#include "losses/programs.h"
#include "runtime/errors/error_codes.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"
#include "support/stations.h"

#include <unistd.h>

namespace talmira {
namespace {

/// The sample cellar, with a barrel of oak in the third location of the first level holding 200 l of
/// TEMPRANILLO.
class LossBatch : public ScreenTest, public SampleCellar {
protected:
    LossBatch()
    {
        // The product and the barrel come before the lot that refers to them, and the commit lets
        // other stations see all three.
        given({PRODUCTO.ElabNro, PRODUCTO.ElabTipo, PRODUCTO.Cod_medida}, {{"TEMPRANILLO", "P", litres}});
        oak = createContainer({location(1, 3), ContainerType::Vessel, "B3", 225, litres, false, "ROBLE"});
        tempranillo = enterLot({oak, "TEMPRANILLO", 2023, {200, litres}});
        commit();
    }

    // The cause is written to each loss; the two percentages are yearly. A percentage of 0 leaves
    // containers of that kind out.
    static void givenSettings(int cause, Decimal otherContainers, Decimal woodenVessels)
    {
        given({PREFEREN.prefCod, PREFEREN.PrfMermCod, PREFEREN.PrfMermDep, PREFEREN.PrfMermVas},
              {{0, cause, otherContainers, woodenVessels}});
    }
    static void runOn(QDate day)
    {
        // The batch counts its days up to the clock's date, so the clock is set first. It stays
        // there: today() gives this day afterwards.
        setClock(DateTime(day, QTime(9, 0)));
        pmermasautomatic();
    }
    Rows audit() { return committed({AUDITO.AudiTexto}); }
    Rows losses(const Condition& where = {})
    {
        return committed({MERMAS.LoteNro, MERMAS.mermfech, MERMAS.mermtipo, MERMAS.mermcod, MERMAS.mermcant},
                         where);
    }
    static Decimal quantityOf(qint64 lot) { return findLot(lot)->quantity.amount; }

    // The audit of one full run. Read counts the containers that hold something, considered those
    // whose kind has a percentage, adjusted those with a loss booked; the litres are text with a
    // decimal comma.
    static Rows counts(int read, int considered, int adjusted, const QString& litres)
    {
        return {{"Mermas: Iniciando proceso"},
                {QString("Mermas: Recipientes no vacíos %1").arg(read)},
                {QString("Mermas: Recipientes en cuenta %1").arg(considered)},
                {QString("Mermas: Recipientes ajustados %1").arg(adjusted)},
                {"Mermas: Litros mermados " + litres},
                {"Mermas: Termina proceso"}};
    }
    /// The lines after those of the first run.
    Rows laterAudit()
    {
        // Six is the number of lines in counts(), and must change with it.
        const Rows all = audit();
        return Rows(all.begin() + 6, all.end());
    }

    qint64 oak = 0;
    qint64 tempranillo = 0;
};

TEST_F(LossBatch, CompoundsDailyFromTheLastLossAndBooksOncePerDay)
{
    givenSettings(1, 2, 5);
    // Worked out once, because today() moves with the clock that runOn sets.
    const QDate thirtyDaysOn = today().addDays(30);
    runOn(thirtyDaysOn);
    // 1000 l at 2 % a year for 30 days keep 998.34; 500 l keep 499.17; 200 l of oak at 5 % keep 199.16.
    EXPECT_EQ(losses(), (Rows{{malbec, thirtyDaysOn, "M", 1, 1.66_d},
                              {syrah, thirtyDaysOn, "M", 1, 0.83_d},
                              {tempranillo, thirtyDaysOn, "M", 1, 0.84_d}}));
    EXPECT_EQ(QList<Decimal>({quantityOf(malbec), quantityOf(syrah), quantityOf(tempranillo)}),
              QList<Decimal>({998.34_d, 499.17_d, 199.16_d}));
    // 1.66 + 0.83 + 0.84 = 3.33. Compounding shows in the malbec: 1000 × (1 − 0.98^(30/365)) is
    // 1.66, where a plain share of the year, 20 × 30/365, would give 1.64.
    EXPECT_EQ(audit(), counts(3, 3, 3, "3,33"));

    // A second run on the same day counts from the losses just booked: no days, nothing booked.
    runOn(thirtyDaysOn);
    EXPECT_EQ(losses().size(), 3u);
    EXPECT_EQ(laterAudit(), counts(3, 3, 0, "0,00"));

    // A year after the first run, the malbec has lost 2 % of what it then held.
    runOn(thirtyDaysOn.addDays(365));
    // 998.34 × 0.98 = 978.37: the year counts from the last loss and from what was left then.
    EXPECT_EQ(quantityOf(malbec), 978.37_d);
    expectSoundBooks();
}

TEST_F(LossBatch, OnlyProductsInContainersOfAKindWithAPercentageLose)
{
    // Vessels without wood lose as tanks do; a barrel of oak only at its own rate.
    update(DEPOSITO, {{DEPOSITO.RblCd, QString()}}, DEPOSITO.PileCod == QString("B3"));
    given({PRODUCTO.ElabNro, PRODUCTO.ElabTipo}, {{"CORCHO", "M"}});
    const qint64 cork = enterLot({tank3, "CORCHO", 2023, {40, litres}});
    commit();
    givenSettings(1, 0, 5);
    runOn(today().addDays(30));
    EXPECT_TRUE(losses().empty());
    // Four containers hold something, the three wines and the cork, but none counts: the tanks'
    // percentage is 0 and B3 has no wood now.
    EXPECT_EQ(audit(), counts(4, 0, 0, "0,00"));

    update(DEPOSITO, {{DEPOSITO.RblCd, QString("ROBLE")}}, DEPOSITO.PileCod == QString("B3"));
    commit();
    // today() is already thirty days on from the first run's clock, hence 0.84 l, thirty days'
    // loss of the barrel. The first run booked nothing, so it did not shorten the count.
    runOn(today());
    EXPECT_EQ(committed({MERMAS.LoteNro}), (Rows{{tempranillo}}));
    EXPECT_EQ(laterAudit(), counts(4, 1, 1, "0,84"));
    EXPECT_EQ(quantityOf(cork), 40);
}

TEST_F(LossBatch, SmallLotsWaitUntilTheRoundedLossIsACent)
{
    givenSettings(1, 2, 0);
    lowerLot({malbec, Outflow::Sale, {990, litres}}); // 10 l left
    commit();
    const QDate start = today();
    // The sale of 990 l leaves a row of type V in the same table, so the type has to be asked for
    // too.
    const Condition malbecLosses = MERMAS.LoteNro == malbec && MERMAS.mermtipo == QString("M");
    // 10 l lose 0.00055 l a day at 2 % a year: nine days make 0.00498, which rounds to nothing,
    // and ten make 0.00553, which rounds to 0.01. A day without a booking must leave the start of
    // the count where it was, or the cent would not be reached.
    for (int day = 1; day <= 9; ++day)
        runOn(start.addDays(day));
    EXPECT_TRUE(losses(malbecLosses).empty());
    runOn(start.addDays(10));
    EXPECT_EQ(losses(malbecLosses), (Rows{{malbec, start.addDays(10), "M", 1, 0.01_d}}));
}

TEST_F(LossBatch, EmptySettingsReadNothing)
{
    // Either lack is enough: a cause with no percentage, or percentages with no cause.
    for (const auto& [cause, other, wood] : {std::tuple(1, 0, 0), std::tuple(0, 2, 5)}) {
        // Clears what the round before left, or the second case would find two rows of preferences
        // and the first one's audit.
        removeWhere(PREFEREN, {});
        emptyKeptRows(AUDITO);
        commit();
        givenSettings(cause, other, wood);
        runOn(today().addDays(30));
        // No counts among the lines: the batch ends before it reads a container.
        EXPECT_EQ(audit(), (Rows{{"Mermas: Iniciando proceso"},
                                 {"Mermas: Preferencias vacías"},
                                 {"Mermas: Termina proceso"}}));
        EXPECT_TRUE(losses().empty());
    }
}

TEST_F(LossBatch, ACancelKeepsTheBookingsMadeAndStillWritesTheCounts)
{
    givenSettings(1, 2, 5);
    setClock(DateTime(today().addDays(30), QTime(9, 0)));
    // The Escape is noted before the batch starts, and the question comes once the malbec is
    // booked, which is why the counts stand at one.
    noteEscape();
    open(pmermasautomatic).answer("Cancela el programa (S/N)?", Answer::Yes);
    EXPECT_EQ(committed({MERMAS.LoteNro}), (Rows{{malbec}}));
    EXPECT_EQ(audit(), counts(1, 1, 1, "1,66"));
}

TEST_F(LossBatch, WaitsForTheMovementsNumeratorBeforeItLocksALotAsEveryBookingDoes)
{
    // The order to keep is numerator first, then lot, in every booking; two stations that took
    // them in opposite orders could block each other for good.
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer, which locks the whole file.";
    givenSettings(1, 2, 5);
    setClock(DateTime(today().addDays(30), QTime(9, 0)));
    // Another station's racking holds the numerator, and will want a lot next.
    atOtherStation([] { lockNumerator(Numerator::ProductMovement); });
    Station batch(pmermasautomatic);
    // Gives the batch time to reach the numerator and wait there; the check on the lots tells
    // something only from then on.
    sleep(1);
    // Locked by the batch while it waits for the numerator, the lot would hold the racking and the batch
    // waiting on each other.
    for (const qint64 lot : {malbec, syrah, tempranillo})
        EXPECT_EQ(tryLock(LOTES, {lot}).outcome, Outcome::Done) << lot;
    // Gives back the lots that this station has just locked, which the batch needs as soon as the
    // numerator is free.
    rollback();
    atOtherStation(commit);
    batch.finish();
    EXPECT_EQ(losses().size(), 3u);
}

TEST_F(LossBatch, ALossBookedWhileAnotherStationSellsFromTheLotTakesTheSaleIntoTheDifference)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer, which locks the whole file.";
    const Decimal before = quantityOf(malbec);
    // The other station's sale holds the numerator and the lot until it commits.
    atOtherStation([this] { lowerLot({malbec, Outflow::Sale, {100, litres}, today(), 3}); });
    Station booking([this, before] {
        int error = 0;
        // pmermar takes the quantity that is to remain, not the loss: 1000 − 200 = 800. The sale
        // leaves 900 by the time the lot is free, so the loss is 100; reckoned from the 1000 read
        // before the wait it would be 200.
        pmermar(malbec, today(), u'M', 1, {}, before - 200, litres, error);
        EXPECT_EQ(error, 0);
        commit();
    });
    sleep(1);
    atOtherStation(commit);
    booking.finish();
    EXPECT_EQ(quantityOf(malbec), before - 200);
    EXPECT_EQ(committed({MERMAS.mermtipo, MERMAS.mermcant}, MERMAS.LoteNro == malbec),
              (Rows{{"V", 100}, {"M", 100}}));
}

TEST_F(LossBatch, ARefusedBookingLeavesNothingWritten)
{
    // A copy of all the tables, so that a stray row or a numerator moved on by a refused booking
    // would show.
    const auto before = everyTable();
    int error = 0;
    pmermar(malbec, today(), u'M', 1, {}, -5, litres, error);
    EXPECT_EQ(error, ErrorCode::NotEnoughWine);
    EXPECT_EQ(everyTable(), before);
    error = 0;
    pmermar(malbec, today(), u'X', 1, {}, 900, litres, error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(everyTable(), before);

    // The error still holds the code of the refusal above, so this also checks that a success sets
    // it to 0.
    pmermar(malbec, today(), u'M', 1, {}, 900, litres, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(quantityOf(malbec), 900);
    QDate last;
    pgetultajus(malbec, last);
    EXPECT_EQ(last, today());
    // last holds today's date from the malbec, so a lot without losses must have it overwritten
    // with a null date.
    pgetultajus(syrah, last);
    EXPECT_EQ(last, QDate());
}

} // namespace
} // namespace talmira
