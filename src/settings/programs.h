#pragma once

// The winery's own settings.

#include "forms/program.h"
#include "values/decimal.h"

namespace talmira {

Programs settingsPrograms();

/// "Preferencias de Bodega": units, causes and percentages, depreciation, dates, and the links with the ERP.
void tprefotras();
/// What the loss batch works from: the cause of losses, and the yearly percentages lost in other containers
/// and in wooden vessels, in that order. All 0 while the preferences are not stored.
void pprfmerm(int& cause, Decimal& otherContainers, Decimal& woodenVessels);

} // namespace talmira
