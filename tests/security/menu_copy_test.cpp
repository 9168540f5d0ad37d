/*
 * Checks that copying a menu replaces the destination's options with the source's, drops the
 * rights held on the destination, and leaves the commit to the caller.
 */
#include "database/connection.h"
#include "database/tables/security.h"
#include "security/programs.h"
#include "support/database_fixture.h"

namespace talmira {

class MenuCopy : public DatabaseTest {
protected:
    MenuCopy()
    {
        given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg, OPCION.MenuOptKey,
               OPCION.MenuOptMod},
              {{500, 1, "Plantillas", "wplantil", "P", 1},
               {500, 2, "Menús", "wmenus", "", 0},
               {600, 1, "Antigua", "tempresa", "", 0},
               {600, 9, "Otra", "pdefaults", "", 0}});
        // Menu 600 has rights on both its options, one of them on a number that 500 also uses, so
        // rights kept by matching numbers would show.
        given({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod}, {{500, 1, 2}, {600, 1, 2}, {600, 9, 1}});
    }

    Rows options(int menu)
    {
        return committed(
            {OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg, OPCION.MenuOptKey, OPCION.MenuOptMod},
            OPCION.MenuCod == menu);
    }
};

TEST_F(MenuCopy, TheDestinationGetsTheSourcesOptionsWithoutAnyRightAndACopyOntoItselfChangesNothing)
{
    const Rows source = options(500);
    const Rows destination = options(600);
    pcopiarmenu(500, 600);
    EXPECT_EQ(options(600), destination); // the caller commits
    commit();
    EXPECT_EQ(options(600), source);
    EXPECT_EQ(committed({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod}), (Rows{{500, 1, 2}}));

    // A copy that cleared its destination first would here erase its own source, so options and
    // rights of 500 must both survive.
    pcopiarmenu(500, 500);
    commit();
    EXPECT_EQ(options(500), source);
    EXPECT_EQ(committed({RIGHTS.MenuCod}), (Rows{{500}}));
}

} // namespace talmira
