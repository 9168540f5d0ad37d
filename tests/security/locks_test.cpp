#include "database/tables/security.h"
#include "security/programs.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

class StationLocks : public DatabaseTest {
protected:
    StationLocks()
    {
        given({LOGIN.LogiWkSt, LOGIN.WkStDesc, LOGIN.WkstUsua, LOGIN.EmprNro},
              {{"BODEGA1", "Oficina", 2, 1}});
    }
};

} // namespace

// A login and a logout read the station's row under a lock: another station's login there, not yet committed,
// is waited for, and what it wrote is what they go by.
TEST_F(StationLocks, ALoginOrLogoutAtAStationWaitsForAnotherOneThereAndGoesByIt)
{
    {
        SCOPED_TRACE("security/station_list.cpp leaveStation");
        int left = 0;
        const int waits = whileAnotherStationHolds(
            [] {
                update(LOGIN, {{LOGIN.WkstUsua, 3}}, LOGIN.LogiWkSt == "BODEGA1");
            },
            [&] { left = leaveStation("BODEGA1"); });
        commit();
        EXPECT_GE(waits, 1) << "the station was not waited for";
        EXPECT_EQ(left, 3) << "the logout told of a user who was no longer there";
        EXPECT_EQ(committed({LOGIN.WkstUsua}), Rows{{0}});
    }
    {
        // The other station's administrator removes the station; the login then records it afresh.
        SCOPED_TRACE("security/station_list.cpp markStation");
        const int waits =
            whileAnotherStationHolds([] { removeWhere(LOGIN, LOGIN.LogiWkSt == "BODEGA1"); },
                                     [] { markStation("BODEGA1", 4, 1, "DETECTADA POR TALMIRA"); });
        commit();
        EXPECT_GE(waits, 1) << "the station was not waited for";
        EXPECT_EQ(committed({LOGIN.WkStDesc, LOGIN.WkstUsua}), (Rows{{"DETECTADA POR TALMIRA", 4}}))
            << "the login was recorded on a row that was gone";
    }
}

} // namespace talmira
