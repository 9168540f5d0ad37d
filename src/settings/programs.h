#pragma once

// The winery's own settings.

#include "forms/program.h"

namespace talmira {

Programs settingsPrograms();

/// "Preferencias de Bodega": units, causes and percentages, depreciation, dates, and the links with the ERP.
void tprefotras();

} // namespace talmira
