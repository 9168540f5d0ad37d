#pragma once

// Wineries, elaborations and reservations.

#include "forms/program.h"

namespace talmira {

Programs stockPrograms();

// Pickers. Leaving one leaves its arguments as they were.

void wselbodega(int& winery);
/// Among the CR wineries: those that name themselves as their CR.
void wselctm(int& winery);
/// A vintage and product, among a company's lots of the vintage given (or this year's) and later.
void wselelab(int company, int& vintage, QString& product);

/// "Razones de Reservas": why lots are reserved.
void trazres();
/// Picks a reason of `trazres`.
void wselraz(int& reason);

} // namespace talmira
