#include "database/tables/cellar.h"
#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"
#include "support/sample_cellar.h"

namespace talmira {
namespace {

using CellarLocks = CellarTest;

// A booking reads the container it books into under a lock: what another station changes of the container and
// has not committed is waited for, and the booking then goes by the container as that station left it.
TEST_F(CellarLocks, ABookingWaitsForAContainerHeldElsewhereAndGoesByWhatItLeft)
{
    const struct {
        const char* read; ///< As the census in tests/database/locking_reads_test.cpp names it.
        std::function<void()> change;
        QString held; ///< What tank 3 holds after a booking of 1000 l of SYRAH.
    } reads[] = {
        // As the container's editor holds its row while it stores a new code.
        {"cellar/books.cpp OBJETOS",
         [this] {
             update(OBJETOS, {{OBJETOS.ObjAlt, "TQ3"}}, OBJETOS.ObjCod == tank3);
         },
         "SYRAH 1000"},
        // The capacity lowered to 5 hl, which no longer takes the booking.
        {"cellar/books.cpp DEPOSITO",
         [this] {
             const qint64 number = find(OBJETOS, {tank3}).value()[OBJETOS.PileNro];
             update(DEPOSITO, {{DEPOSITO.PileCap, 5}}, DEPOSITO.PileNro == number);
         },
         ""},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.read);
        QString refusal;
        const int waits = whileAnotherStationHolds(read.change, [&] {
            try {
                enterLot({tank3, "SYRAH", 2024, {1000, litres}});
            } catch (const CellarRefusal& refused) {
                refusal = QString::fromUtf8(refused.what());
            }
        });
        commit();
        EXPECT_GE(waits, 1) << "the container was not waited for";
        EXPECT_EQ(held(tank3), read.held) << refusal.toStdString();
        if (read.held.isEmpty()) {
            EXPECT_TRUE(refusal.startsWith("En ")) << refusal.toStdString();
        }
        removeWhere(LOTDEP, LOTDEP.ObjCod == tank3);
        commit();
    }
}

// A group removed from the map is removed as its user saw it: one that another station renamed while the
// removal waited for it stays, and the removal says why.
TEST_F(CellarLocks, AGroupRenamedElsewhereWhileItsRemovalWaitedStays)
{
    SCOPED_TRACE("cellar/plain_objects.cpp removeObject");
    const qint64 group = createMapObject(u'G', winery, "PRENSAS");
    commit();
    int error = 0;
    const int waits = whileAnotherStationHolds(
        [&] {
            update(OBJETOS, {{OBJETOS.objDesV, "FILTROS"}}, OBJETOS.ObjCod == group);
        },
        [&] { pborragrupo(group, error); });
    EXPECT_GE(waits, 1) << "the group was not waited for";
    EXPECT_EQ(error, ErrorCode::ChangedElsewhere);
    EXPECT_EQ(xgetError()->context, "OBJETOS fue modificada.");
    EXPECT_EQ(committed({OBJETOS.objDesV}, OBJETOS.ObjCod == group), (Rows{{"FILTROS"}}));
}

} // namespace
} // namespace talmira
