#pragma once

// Losses and sales of lots: the automatic loss batch, and what the loss and sales reports share.

#include "forms/program.h"

#include <QDate>

namespace talmira {

Programs lossPrograms();

/// "@Reportes de mermas": the losses by lot over a range of vintages, or one elaboration's by cause or by
/// lot, in a period, on the screen or the printer.
void wrmermas();
/// "@Reportes de ventas": the sales by lot over a range of vintages, or one elaboration's by destination.
void wrventas();

/// Books, for every lot in a container, what it has lost since its last loss entry at the yearly percentages
/// of the winery preferences, and writes the run into the audit trail. Shows nothing but the cancel check.
void pmermasautomatic();

/// "Control de Conj. Permanentes": the group, the products and the results per analysis of the control, to a
/// file or a workbook.
void wcoanpe();
/// "Control de Subgrupos": the group, the day and the unit of the control, to a file or a workbook.
void wcoansu();
/// "Control de Mostos por Depósito": the period, modules, stage and unit, with or without corrections.
void wcomode();
/// "Corrección de Mostos por Producto": the period, modules and unit, by date or not.
void wcomopr();
/// "Evolución de Análisis de Mosto": the period, stage, analysis and unit.
void wcomoev();

// The loss and sales reports, which their dialogs run. Each reads the lots of the company given, heads its
// pages with the company of the session, counts the entries from `fromDay` to `toDay` (an empty side bounds
// nothing) and goes to the printer for "PRN", a file for "FIL" and the screen otherwise.

/// "Totales de mermas por elaboración": what each lot of the vintages in the range lost, and the total.
void rmermas1(int company, int fromYear, int toYear, QDate fromDay, QDate toDay, const QString& output);
/// "Totales de ventas por elaboración": what each lot of the vintages in the range sold, and the total.
void rventas1(int company, int fromYear, int toYear, QDate fromDay, QDate toDay, const QString& output);
/// "Mermas totalizadas por causas para una elaboración".
void rmermas2(int company, int vintage, const QString& product, QDate fromDay, QDate toDay,
              const QString& output);
/// "Ventas discriminadas por causas para una elaboración": the sales by destination.
void rventas2(int company, int vintage, const QString& product, QDate fromDay, QDate toDay,
              const QString& output);
/// "Mermas de una elaboración discriminadas por lote": each lot that lost wine, with its losses.
void rmermas3(int company, int vintage, const QString& product, QDate fromDay, QDate toDay,
              const QString& output);

/// The bounds of the entries that a report counts, both included, and the text that names the period in its
/// heading. An empty side of the period bounds nothing: it gives the first or the last day that a date holds.
void pperiodo(QDate& from, QDate& to, QDate& lower, QDate& upper, QString& text);

} // namespace talmira
