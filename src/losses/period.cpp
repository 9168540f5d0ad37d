/*
 * Replaces a missing start or end by a fixed far day, so that both bounds can be compared without
 * testing for an empty date, and words the period from the sides that were given. `from` and `to`
 * stay unchanged.
 */
#include "losses/programs.h"
#include "values/dates.h"

namespace talmira {

namespace {

QString dayText(QDate date)
{
    return date.toString("dd/MM/yyyy");
}

} // namespace

void pperiodo(QDate& from, QDate& to, QDate& lower, QDate& upper, QString& text)
{
    lower = from.isValid() ? from : QDate(1753, 1, 1);
    upper = to.isValid() ? to : QDate(9999, 12, 31);
    if (from.isValid() && to.isValid())
        text = QString("Período: del %1 al %2").arg(dayText(from), dayText(to));
    else if (from.isValid())
        text = QString("Período: desde el %1").arg(dayText(from));
    else if (to.isValid())
        text = QString("Período: hasta el %1").arg(dayText(to));
    else
        text = "Período: todas las fechas";
}

} // namespace talmira
