#pragma once

// The process's one link to the ERP.

#include "runtime/erp/erp_link.h"

namespace talmira {

/// Opens the link, closing an earlier one first: 0, or -1 when it is not available.
int xTessOpen();
void xTessClose();
bool xTessAlive();
/// The exchange rate of a currency on a date; 0 while the link is closed.
Decimal xGetCotizacion(const QString& currency, const QString& rateType, QDate date);
/// Enters a finished product in the ERP's stock, whether the link is open or not. Gives the ERP's error code.
int AltaProductoTerm(const FinishedProduct& product);

} // namespace talmira
