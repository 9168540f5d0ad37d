#pragma once

// Losses and sales of lots: the automatic loss batch, and what the loss and sales reports share.

#include "forms/program.h"

#include <QDate>

namespace talmira {

Programs lossPrograms();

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

/// The bounds of the entries that a report counts, both included, and the text that names the period in its
/// heading. An empty side of the period bounds nothing: it gives the first or the last day that a date holds.
void pperiodo(QDate& from, QDate& to, QDate& lower, QDate& upper, QString& text);

} // namespace talmira
