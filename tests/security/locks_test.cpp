#include "database/tables/security.h"
#include "security/programs.h"
#include "support/screen_fixture.h"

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

/// Menus 500 and 600, each with one option that user 2 holds.
class RightsLocks : public ScreenTest {
protected:
    RightsLocks()
    {
        given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{500, "ORIGEN"}, {600, "DESTINO"}});
        given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg},
              {{500, 1, "Plantillas", "wplantil"}, {600, 1, "Antigua", "tempresa"}});
        given({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod}, {{500, 1, 2}, {600, 1, 2}});
    }
};

} // namespace

// The removal of a user's rights and the copy of a menu act on what their user saw: another station's change
// that they waited for leaves everything as that station left it, and is told.
TEST_F(RightsLocks, ARemovalOrACopyThatWaitedDoesNothingWhereAnotherStationChangedWhatItActsOn)
{
    {
        SCOPED_TRACE("security/user_programs.cpp pdelusua");
        int waits = 0;
        auto removal = open([&] {
            waits = whileAnotherStationHolds([] { removeWhere(RIGHTS, RIGHTS.MenuCod == 600); },
                                             [] {
                                                 int user = 2;
                                                 pdelusua(user);
                                             });
        });
        removal.expectMessage("RIGHTS fue modificada.");
        EXPECT_GE(waits, 1) << "the rights were not waited for";
        EXPECT_EQ(committed({RIGHTS.MenuCod, RIGHTS.UsuaCod}), (Rows{{500, 2}}));
    }
    {
        // As the menu editor holds a menu while it adds an option to it.
        SCOPED_TRACE("security/menu_copy.cpp pcopiarmenu");
        std::optional<QString> refused;
        const int waits = whileAnotherStationHolds(
            [] {
                findForUpdate(DAXMEN, {500});
                insert(OPCION, {{OPCION.MenuCod, 500}, {OPCION.MenuOpt, 2}, {OPCION.MenuOptNom, "Menús"}});
            },
            [&] { refused = pcopiarmenu(500, 600); });
        rollback();
        EXPECT_GE(waits, 1) << "the menus were not waited for";
        EXPECT_EQ(refused, "OPCION fue modificada.");
        EXPECT_EQ(committed({OPCION.MenuOpt, OPCION.MenuOptNom}, OPCION.MenuCod == 600),
                  (Rows{{1, "Antigua"}}));
    }
}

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
