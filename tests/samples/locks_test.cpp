#include "database/tables/samples.h"
#include "forms/rules/refusal.h"
#include "runtime/errors/current_error.h"
#include "runtime/errors/errors.h"
#include "samples/programs.h"
#include "samples/sample_records.h"
#include "support/screen_fixture.h"

namespace talmira {
namespace {

/// Sample 6 of the sample winery is a winery's sample, requested.
class SampleLocks : public SampleWineryTest {
protected:
    static constexpr qint64 sample = 6;

    SampleLocks()
    {
        update(MUESTRAS, {{MUESTRAS.muesClas, wineryClass}, {MUESTRAS.muesStat, SampleState::requested}},
               MUESTRAS.muesNro == sample);
        insertIfNew(MUESUVA, {{MUESUVA.AnaNro, 7}});
        commit();
    }

    static QString stateOf(qint64 number)
    {
        return from(MUESTRAS).where(MUESTRAS.muesNro == number).value(MUESTRAS.muesStat);
    }
};

void setState(const QString& state)
{
    update(MUESTRAS, {{MUESTRAS.muesStat, state}}, MUESTRAS.muesNro == 6);
}

} // namespace

// Each step on a sample reads it under a lock before it writes: another station's change not yet committed is
// waited for, and the step then goes by the sample as that station left it; an annulment does nothing once it
// has changed.
TEST_F(SampleLocks, EachStepOnASampleWaitsForAnotherStationsChangeAndGoesByIt)
{
    const struct {
        const char* read; ///< As the census in tests/database/locking_reads_test.cpp names it.
        std::function<void()> change;
        std::function<QString()> step; ///< What it said, or the error it recorded.
        QString said;
        QString state; ///< Sample 6's state afterwards; "-" when it is gone.
    } reads[] = {
        {"samples/sample_life_cycle.cpp withLiveSample", [] { setState(SampleState::cancelled); },
         [] {
             int error = 0;
             pmuesstat(sample, SampleState::taken.front(), now(), error);
             return QString::number(error);
         },
         QString::number(ErrorCode::SampleCancelled), SampleState::cancelled},
        {"samples/sample_life_cycle.cpp pborramuestra", [] { setState(SampleState::taken); },
         [] {
             try {
                 pborramuestra(sample);
             } catch (const Refusal& refusal) {
                 return QString::fromUtf8(refusal.what());
             }
             return QString();
         },
         "La muestra", SampleState::taken},
        // A sample shown as requested that another station analysed meanwhile is not annulled.
        {"samples/sample_life_cycle.cpp panularmuestra", [] { setState(SampleState::analysed); },
         [] {
             int error = 0;
             panularmuestra(sample, error);
             return error ? xgetError()->context : QString();
         },
         "MUESTRAS fue modificada.", SampleState::analysed},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.read);
        QString said;
        const int waits = whileAnotherStationHolds(read.change, [&] { said = read.step(); });
        commit();
        EXPECT_GE(waits, 1) << "the sample was not waited for";
        EXPECT_TRUE(said.startsWith(read.said)) << said.toStdString();
        EXPECT_EQ(stateOf(sample), read.state);
        setState(SampleState::requested);
        commit();
    }
}

// The removal of an older grape sample reads it under a lock: the terraces that another station was still
// writing to it go with it, and none is left behind.
TEST_F(SampleLocks, AGrapeSampleIsRemovedWithTheTerracesThatAnotherStationWasWritingToIt)
{
    SCOPED_TRACE("samples/grape_sample_removal.cpp pborrama");
    const int waits = whileAnotherStationHolds(
        [] {
            findForUpdate(MUESUVA, {7});
            insert(MUESMAD, {{MUESMAD.muesNro, 0},
                             {MUESMAD.VitiNro, 1},
                             {MUESMAD.CuadNro, 1},
                             {MUESMAD.CuadLin, 1},
                             {MUESMAD.AnaNro, 7}});
        },
        [] { pborrama(7); });
    EXPECT_GE(waits, 1) << "the grape sample was not waited for";
    EXPECT_EQ(committed({MUESMAD.CuadNro}, MUESMAD.AnaNro == 7), Rows{});
    EXPECT_EQ(committed({MUESUVA.AnaNro}), Rows{});
}

} // namespace talmira
