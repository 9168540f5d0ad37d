/*
 * Date arithmetic on a day and a count of seconds, and a clock that can be stopped. `today` reads
 * through `now`, so a stopped clock governs both.
 */
#include "values/dates.h"

#include <QDateTime>

namespace talmira {

namespace {

constexpr int secondsPerDay = 24 * 60 * 60;
std::optional<DateTime> stoppedClock;

} // namespace

// An empty date drops its time, so all empty moments compare equal. Milliseconds are cut off, not
// rounded.
DateTime::DateTime(QDate date, QTime time)
    : m_date(date), m_seconds(date.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0)
{
}

DateTime DateTime::addSeconds(qint64 seconds) const
{
    const qint64 total = m_seconds + seconds;
    // `%` keeps the sign of the dividend, so the remainder is shifted into 0 to 86399. From
    // 00:00:10, adding -20 gives a total of -10, which becomes 86390 and one day back: 23:59:50.
    const qint64 ofDay = (total % secondsPerDay + secondsPerDay) % secondsPerDay;
    return DateTime(m_date.addDays((total - ofDay) / secondsPerDay), QTime(0, 0).addSecs(int(ofDay)));
}

qint64 DateTime::secondsTo(DateTime other) const
{
    return m_date.daysTo(other.m_date) * secondsPerDay + other.m_seconds - m_seconds;
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const
{
    return std::pair(m_date.toJulianDay(), m_seconds)
           <=> std::pair(other.m_date.toJulianDay(), other.m_seconds);
}

DateTime now()
{
    if (stoppedClock)
        return *stoppedClock;
    const QDateTime local = QDateTime::currentDateTime();
    return DateTime(local.date(), local.time());
}

QDate today()
{
    return now().date();
}

void setClock(std::optional<DateTime> moment)
{
    stoppedClock = moment;
}

int fullYear(int year)
{
    // 39 becomes 2039 and 40 becomes 1940; from 100 up the year stays as it is.
    return year >= 100 ? year : year + (year < 40 ? 2000 : 1900);
}

} // namespace talmira
