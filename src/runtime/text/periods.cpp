/*
 * Measures the time between dates, cuts periods into weeks and counts the days that a set of
 * periods covers. The counter clips each period to its reference as it is added and keeps the
 * pieces sorted by start, which the sum in getDias() relies on. An empty QDate sorts before every
 * valid one, and several comparisons here lean on that.
 */
#include "runtime/text/periods.h"

#include <algorithm>

namespace talmira {

std::optional<DateDifference> xaammdd(QDate start, QDate end)
{
    if (start > end)
        return {};
    int months = (end.year() - start.year()) * 12 + end.month() - start.month();
    int days = end.day() - start.day();
    if (days < 0) {
        // A start day that the borrowed month lacks counts as that month's last.
        --months;
        // From 31 January to 1 March 2023, 2 months and -30 days become 1 month and max(0, 28 -
        // 31) + 1 = 1 day.
        days = std::max(0, end.addMonths(-1).daysInMonth() - start.day()) + end.day();
    }
    return DateDifference{months / 12, months % 12, days};
}

int xdifanios(QDate start, QDate end)
{
    return xaammdd(start, end).value_or(DateDifference()).years;
}

int xdifmeses(QDate start, QDate end)
{
    return xaammdd(start, end).value_or(DateDifference()).months;
}

int xdifdias(QDate start, QDate end)
{
    return xaammdd(start, end).value_or(DateDifference()).days;
}

std::vector<Period> semanasPeriodo(Period period, Qt::DayOfWeek firstDay)
{
    std::vector<Period> weeks;
    for (QDate day = period.from; day.isValid() && day <= period.to; day = weeks.back().to.addDays(1)) {
        // With Monday first, a Wednesday is (3 - 1 + 7) % 7 = 2 days into its week, which ends 4
        // days later.
        const QDate weekEnd = day.addDays(6 - (day.dayOfWeek() - firstDay + 7) % 7);
        const QDate monthEnd(day.year(), day.month(), day.daysInMonth());
        weeks.push_back({day, std::min({weekEnd, monthEnd, period.to})});
    }
    return weeks;
}

Period periodoEnPeriodo(Period first, Period second)
{
    const bool firstEndsIt = !second.to.isValid() || (first.to.isValid() && first.to < second.to);
    // An empty start gives way to the other one.
    const Period overlap{std::max(first.from, second.from), firstEndsIt ? first.to : second.to};
    return overlap.from <= overlap.to ? overlap : Period();
}

DiasEnPeriodo::DiasEnPeriodo(Period reference, Overlaps overlaps)
    : m_reference(reference.from.isValid() ? reference : Period()), m_overlaps(overlaps)
{
}

void DiasEnPeriodo::addPeriodo(Period period)
{
    period = periodoEnPeriodo(period, m_reference);
    if (period.days() > 0)
        m_counted.insert(std::ranges::upper_bound(m_counted, period.from, std::less(), &Period::from),
                         period);
}

qint64 DiasEnPeriodo::getDias() const
{
    qint64 days = 0;
    QDate firstUncounted;
    for (const Period& period : m_counted) { // In the order of their starts.
        // Days 1-10 and 5-12 give 10 + 2 when counted once. When they add up, firstUncounted stays
        // empty and they give 10 + 8.
        days += Period{std::max(period.from, firstUncounted), period.to}.days();
        if (m_overlaps == Overlaps::CountOnce)
            firstUncounted = std::max(firstUncounted, period.to.addDays(1));
    }
    return days;
}

} // namespace talmira
