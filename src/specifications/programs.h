#pragma once

// Specifications: the stages that a product, an auxiliary material or a field goes through, how long each
// lasts, and the analyses and corrections that each calls for. A type is 'C' field, 'M' auxiliary material
// or 'P' product. Both editors write into one open transaction, which they commit as they close.

#include <QString>

#include <QChar>

namespace talmira {

/// "Mantenimiento de Especificaciones": the specifications of one type, from which they are edited.
void wespecificacion(QChar type);
/// "Etapas de especificación": the stages of one specification, and its initial stage.
void tespetap(int& specification);
/// "Especificación de análisis y correcciones": one stage of a specification at a time, with its lines.
void tespanco(int& specification, QString& stage);
/// The initial stage of a specification: its stage of the lowest sequence, blank when it has none. It reads
/// on the default connection, so it sees what an open editor has written.
void pgetetapinicial(int& specification, QString& stage);

// Programs that these screens call, under their traditional names.

/// 1 in `exists` for a type letter, else 0.
void pexistetipospec(QChar& type, int& exists);
/// The words that follow "Especificaciones" for a type, with their leading blank.
void pdesctipospec(QChar& type, QString& description);
/// The header of one specification, in the mode "INS", "UPD" or "DLT". A new one takes the next free number.
void tespecificacion(int& specification, QChar& type, const QString& mode);
/// The stage master of one class.
void wetapas(QChar type);
/// The stage editor's "Análisis": the stage-operation editor inside the stage editor's transaction.
void tespanc2(int& specification, QString& stage);
/// The ranges of one analysis of a stage, inside the caller's transaction.
void tespanra(int& specification, QString& stage, QString& operation);
/// Copies onto a stage the lines of another stage that it lacks, and commits.
void wcopiarspec(int& specification, QString& stage);

// Pickers. Leaving one leaves its arguments as they were.

/// The stages of one class.
void wseletapa(QString& type, QString& stage);
/// The stages of one specification.
void wseleset(int& specification, QString& stage);

} // namespace talmira
