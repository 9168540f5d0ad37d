/*
 * Copies three preferences from the PREFEREN row of key 0, or from a newly built Row when there is
 * none.
 */
#include "database/query.h"
#include "database/tables/settings.h"
#include "settings/programs.h"

namespace talmira {

void pprfmerm(int& cause, Decimal& otherContainers, Decimal& woodenVessels)
{
    const Row preferences = find(PREFEREN, {0}).value_or(Row(PREFEREN));
    cause = preferences[PREFEREN.PrfMermCod];
    otherContainers = preferences[PREFEREN.PrfMermDep];
    woodenVessels = preferences[PREFEREN.PrfMermVas];
}

} // namespace talmira
