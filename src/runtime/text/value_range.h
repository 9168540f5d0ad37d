#pragma once

#include "values/value.h"

#include <vector>

namespace talmira {

/// Both ends belong to it, and one whose ends are reversed holds nothing.
struct Interval {
    Value lowest;
    Value highest;

    bool holds(const Value& value) const { return lowest <= value && value <= highest; }
};

/// Values and intervals as people list them: "1-5,7".
class DaxRange {
public:
    enum class Kind { Numbers, Texts };

    /// With a blank code the text is not read, and the range holds every value of its kind.
    DaxRange(const QString& code, Kind kind, const QString& text);

    QString code() const { return m_code; }
    bool isValid() const { return m_intervals.has_value(); }
    bool holds(const Value& value) const;

private:
    QString m_code;
    Kind m_kind;
    std::optional<std::vector<Interval>> m_intervals;
};

inline DaxRange parseRange(const QString& code, DaxRange::Kind kind, const QString& text)
{
    return {code, kind, text};
}

inline bool rangeValid(const DaxRange& range)
{
    return range.isValid();
}

inline bool rangeElement(const DaxRange& range, const Value& value)
{
    return range.holds(value);
}

} // namespace talmira
