#include "database/query.h"
#include "database/tables/settings.h"
#include "settings/programs.h"

namespace talmira {

void pprfmerm(int& cause, Decimal& woodenVessels, Decimal& otherContainers)
{
    const Row preferences = find(PREFEREN, {0}).value_or(Row(PREFEREN));
    cause = preferences[PREFEREN.PrfMermCod];
    woodenVessels = preferences[PREFEREN.PrfMermVas];
    otherContainers = preferences[PREFEREN.PrfMermDep];
}

} // namespace talmira
