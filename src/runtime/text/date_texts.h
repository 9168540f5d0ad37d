#pragma once

// Dates and hours as texts of a fixed shape.

#include "values/dates.h"

namespace talmira {

/// "2021-03-05"; the empty date is "   0-00-00".
QString dtosx(QDate date);

enum class DateForm { DayFirst, Sortable };
/// "05/03/2021" or "20210305"; the empty date is an empty text.
QString xdtoc(QDate date, DateForm form = DateForm::DayFirst);
/// The date in the operating system's short form, then hours and minutes.
QString ttocx(DateTime moment);
/// This moment with its zone: "2021-03-05T14:30:00-03:00".
QString Iso_DateString();

/// Whether the text is an hour from 0 to 24, alone or with ":" and two digits of minutes.
bool isTime(const QString& text);
/// The hour as "07:05"; an empty text when it is not one.
QString completeTime(const QString& text);

} // namespace talmira
