#include "database/tables/cellar.h"
#include "database/tables/stock.h"
#include "stock/programs.h"
#include "support/database_fixture.h"

namespace talmira {

/// A winery (B 10) with a tank (D 11) standing in it, and a leg (P 20) whose level (E 21) holds two
/// locations (U 22, U 23) with a barrel each (D 24, D 25). A press (R 30) and a cycle of parents (U 40, U
/// 41).
class CountRebuild : public DatabaseTest {
protected:
    CountRebuild()
    {
        given({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objPadre}, {{10, "B", 1},
                                                                    {11, "D", 10},
                                                                    {20, "P", 10},
                                                                    {21, "E", 20},
                                                                    {22, "U", 21},
                                                                    {23, "U", 21},
                                                                    {24, "D", 22},
                                                                    {25, "D", 23},
                                                                    {30, "R", 10},
                                                                    {40, "U", 41},
                                                                    {41, "U", 40},
                                                                    {42, "D", 40}});
        given({LOTES.LoteNro, LOTES.ElabNro},
              {{1, "TAN"}, {2, "TAN"}, {3, "TAN"}, {4, "TAN"}, {5, "MER"}, {6, "OTRO"}, {7, "TAN"}});
        // Lot 6's own product is not what counts; lot 9 has no LOTES row.
        given({LOTDEP.LoteNro, LOTDEP.ObjCod, LOTDEP.loteElabNr, LOTDEP.loteObjPad}, {{1, 11, "TAN", 10},
                                                                                      {2, 11, "TAN", 10},
                                                                                      {3, 24, "TAN", 22},
                                                                                      {4, 25, "TAN", 23},
                                                                                      {5, 42, "MER", 40},
                                                                                      {6, 11, "MER", 10},
                                                                                      {7, 99, "TAN", 0},
                                                                                      {9, 11, "TAN", 10}});
        // Stale counts: on a tank, on a press, on a location, and on a vanished object that gets an entry.
        given({PRODOBJE.ElabNro, PRODOBJE.ElabObj, PRODOBJE.UbiCant},
              {{"TAN", 11, 40}, {"SYR", 11, 3}, {"TAN", 30, 7}, {"MER", 40, 9}, {"TAN", 99, 5}});
    }
};

TEST_F(CountRebuild, CountsEachEntryOnceOnItsContainerOrLegAndGivesTheSameCountsTwice)
{
    const Rows expected = {
        {"MER", 11, 1}, // lot 6, by its placement's product
        {"MER", 40,
         1}, // a location in a cycle belongs to no leg: the location itself; the stale 9 is replaced
        {"TAN", 11, 2}, // lot 9 has no lot row
        {"TAN", 20, 2}, // both barrels stand in locations of leg 20
        {"TAN", 30, 7}, // a press keeps its count
        {"TAN", 99, 1}, // a kept row that gets entries ends at this run's count
    };
    pmprodobj();
    EXPECT_EQ(committed({PRODOBJE.ElabNro, PRODOBJE.ElabObj, PRODOBJE.UbiCant}), expected);
    pmprodobj();
    EXPECT_EQ(committed({PRODOBJE.ElabNro, PRODOBJE.ElabObj, PRODOBJE.UbiCant}), expected);
}

TEST_F(CountRebuild, AnEmptyCellarKeepsOnlyTheKeptRows)
{
    removeWhere(LOTDEP, {});
    commit();
    pmprodobj();
    EXPECT_EQ(committed({PRODOBJE.ElabNro, PRODOBJE.ElabObj, PRODOBJE.UbiCant}),
              Rows({{"TAN", 30, 7}, {"TAN", 99, 5}}));
}

} // namespace talmira
