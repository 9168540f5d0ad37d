#pragma once

// The catalogue of what can be ordered or analysed. An operation's type is one of the letters of "ACFMTRNE".

#include "forms/program.h"
#include "forms/rules/mode.h"

namespace talmira {

Programs operationPrograms();

void pexistetipooper(QChar type, bool& exists);
/// Empty for a letter that is no type.
void pdesctipooper(QChar type, QString& name);
/// An operation's description and type; both blank when it is `missing`.
void pgetoperdat(const QString& code, QString& description, QString& type, bool& missing);

// The editors work in the caller's mode, and hand back the one in which they closed.

/// Analyses and field samples.
void tanalisis(const QString& code, QChar type, Mode& mode);
/// Corrections and field treatments.
void tcorrecciones(const QString& code, QChar type, Mode& mode);
/// Types of racking and transfer.
void tmovimientos(const QString& code, QChar type, Mode& mode);
/// Winery and field tasks.
void tfaenas(const QString& code, QChar type, Mode& mode);
/// Opens the editor of a type.
void poperacion(const QString& code, QChar type, Mode mode);
/// The list of the operations of a type.
void woperaciones(QChar type);
/// The predetermined results of an analysis.
void topvdet(const QString& code);

void wseloperxtipo(QChar type, QString& code);
/// Picks among several types; all of them when none is given.
void wseloper(const QString& types, QString& code);

} // namespace talmira
