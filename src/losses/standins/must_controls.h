#pragma once

#include "values/dates.h"

#include <QString>

namespace talmira {

/// The permanent-sets control of a group, written to a file in a format or, with "MSE", opened as a workbook
/// with that title. Not installed.
void pcoanpe(qint64& group, int& productFilter, int& resultsPerAnalysis, QString& file, QString& format,
             const QString& device);

/// The subgroups control of a group up to a day, with quantities in a unit. Not installed.
void pcoansu(qint64& group, QDate& upTo, int& option, int& unit, QString& file, QString& format,
             const QString& device);

/// The must control by container over a period. Not installed.
void pcomode(QDate& from, QDate& to, QString& modules, QString& stage, QString& includeCorrections, int& unit,
             QString& file, QString& format, const QString& device);
/// The must correction by product over a period. Not installed.
void pcomopr(QDate& from, QDate& to, QString& modules, QString& byDate, int& unit, QString& file,
             QString& format, const QString& device);

/// The evolution of an analysis of the musts of a stage over a period. Not installed.
void pcomoev(QDate& from, QDate& to, QString& operation, QString& stage, int& unit, QString& file,
             QString& format, const QString& device);

} // namespace talmira
