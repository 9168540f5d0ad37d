#pragma once

#include <QDate>
#include <QLocale>

#include <optional>
#include <vector>

namespace talmira {

struct DateDifference {
    int years = 0;
    int months = 0; ///< 0 to 11.
    int days = 0;

    bool operator==(const DateDifference&) const = default;
};

/// Nothing when the start is after the end.
std::optional<DateDifference> xaammdd(QDate start, QDate end);
// One part of that difference, or 0.
int xdifanios(QDate start, QDate end);
int xdifmeses(QDate start, QDate end);
int xdifdias(QDate start, QDate end);

/// Both days belong to it.
struct Period {
    QDate from;
    QDate to;

    /// 0 unless it has both ends, in order.
    qint64 days() const { return from.isValid() && from <= to ? from.daysTo(to) + 1 : 0; }
    bool operator==(const Period&) const = default;
};

/// The weeks of a period, cut at the end of each month.
std::vector<Period> semanasPeriodo(Period period, Qt::DayOfWeek firstDay = QLocale().firstDayOfWeek());
/// The overlap, or two empty dates. An empty end means no end, but two periods without end never overlap.
Period periodoEnPeriodo(Period first, Period second);

/// Counts the days that periods cover within a reference period.
class DiasEnPeriodo {
public:
    enum class Overlaps { CountOnce, AddUp };

    /// A reference period without a start sets no limit.
    explicit DiasEnPeriodo(Period reference = {}, Overlaps overlaps = Overlaps::CountOnce);

    void addPeriodo(Period period);
    qint64 getDias() const;

private:
    Period m_reference;
    Overlaps m_overlaps;
    std::vector<Period> m_counted;
};

inline DiasEnPeriodo diasEnPeriodo(Period reference = {},
                                   DiasEnPeriodo::Overlaps overlaps = DiasEnPeriodo::Overlaps::CountOnce)
{
    return DiasEnPeriodo(reference, overlaps);
}

inline void agregarPeriodo(DiasEnPeriodo& counter, Period period)
{
    counter.addPeriodo(period);
}

inline qint64 diasPeriodo(const DiasEnPeriodo& counter)
{
    return counter.getDias();
}

} // namespace talmira
