#pragma once

#include <QDate>
#include <QTime>

#include <compare>
#include <optional>

namespace talmira {

// The empty date is a null QDate in memory, where it sorts before every other.

/// What the database holds for the empty date.
inline const QDate storedEmptyDate(1753, 1, 1);

/// A wall-clock moment to the second. Unlike QDateTime it has no zone, so no hour is ever skipped or
/// repeated.
class DateTime {
public:
    DateTime() = default;
    explicit DateTime(QDate date, QTime time = {});

    bool isEmpty() const { return !m_date.isValid(); }
    QDate date() const { return m_date; }
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(m_seconds * 1000); }
    DateTime addSeconds(qint64 seconds) const;
    DateTime addDays(qint64 days) const { return DateTime(m_date.addDays(days), time()); }
    qint64 secondsTo(DateTime other) const;

    bool operator==(const DateTime&) const = default;
    std::strong_ordering operator<=>(const DateTime& other) const;

private:
    QDate m_date;
    int m_seconds = 0;
};

/// The work station's clock.
DateTime now();
QDate today();
/// Stops the clock at a moment, or lets it run again. For tests.
void setClock(std::optional<DateTime> moment);

/// The century window: a two-digit year below 40 is 20xx, and 19xx from 40 up.
int fullYear(int year);

} // namespace talmira
