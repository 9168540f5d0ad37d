#pragma once

// The winery's own settings.

#include "forms/program.h"
#include "values/decimal.h"

namespace talmira {

Programs settingsPrograms();

/// "Preferencias de Bodega": units, causes and percentages, depreciation, dates, and the links with the ERP.
void tprefotras();
/// What the yearly loss batch works from: the cause of losses, and the yearly percentages lost in wooden
/// vessels and in other containers. All 0 while the preferences are not stored.
void pprfmerm(int& cause, Decimal& woodenVessels, Decimal& otherContainers);

} // namespace talmira
