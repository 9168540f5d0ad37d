#pragma once

// Field work: machines, operators, crews and cost centres, and the field work parts that record what was done
// on the plots with them.

#include "forms/destination.h"
#include "forms/program.h"
#include "forms/rules/mode.h"
#include "orders/programs.h"

namespace talmira {

Programs fieldworkPrograms();

/// "Mantenimiento de máquinas".
void wmaquinas();
/// "Trabajar con operarios".
void woperarios();
/// The machine editor, in the caller's mode; 0 with Insert gives the next number.
void tmaquinas(int machine, Mode mode);
/// The operator editor, likewise.
void toperarios(int person, Mode mode);
/// The cost centres of the field ('C') or of the winery ('B').
void wcentrodecoste(QChar kind);
/// The crews of the field ('C') or of the winery ('B').
void wcuadrillas(QChar kind);

/// "Partes de trabajo en campo".
void wpartescampo();
/// "Velbrun de campo": a field part; specification 0 takes the field preferences', part 0 starts a new one.
void wvelbruncampo(int specification, const QString& type, int part);
/// Shows a field part without letting it change.
void wverpartecampo(OrderKey part);
/// Prints a field part.
void rimppcampo(OrderKey part, const Destination& destination);

/// Completes a draft field part that nobody is editing, books its materials, and commits or rolls back.
void pconfpartetrab(OrderKey part, int& error);
/// Whether the end-of-harvest close has taken the part in: 0 no. No such close exists yet, so always 0.
void ppartecerrado(int part, int& closed);
/// The field specification of the preferences, or else the lowest one, or else 0.
void pgetprfcampo(int& specification, QDate& date);

} // namespace talmira

// A part in memory, and what stores and reads it.
#include "fieldwork/part.h"
