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

// Stock.

/// "Movimientos de stock": the movements of one date, of every company, with viewers on each row.
void wstock();
/// Counts again, in PRODOBJE, the lots of each product in each container, or in the leg of its location.
void pmprodobj();
/// "S" when the map object is a location.
void pesubicacion(qint64 object, QString& isLocation);
/// The leg that holds a location; a location that belongs to no leg gives itself.
void pgetpierna(qint64 location, qint64& leg);

} // namespace talmira
