/*
 * Parses a list of values and intervals once, on construction, and then tests values against the
 * result. A list that breaks the grammar leaves no intervals at all, which makes the range invalid
 * and lets it hold nothing.
 */
#include "runtime/text/value_range.h"

#include "runtime/text/numbers.h"
#include "runtime/text/tokenizer.h"
#include "values/text.h"

#include <algorithm>

namespace talmira {

namespace {

std::optional<std::vector<Interval>> readIntervals(const QString& text, DaxRange::Kind kind)
{
    // What may come next. "1-5,7" opens {1, 1}, widens it to {1, 5} after the dash, and the comma
    // allows a new value, {7, 7}. "1-2-3" and "1,,2" fail on a separator out of place.
    enum { Lowest, AfterLowest, Highest, AfterHighest } expected = Lowest;
    std::vector<Interval> intervals;
    StringTokenizer tokens(text, ",-");
    tokens.returnSeparators();
    while (tokens.nextToken() != Token::None) {
        const QString token = tokens.sToken();
        const bool isValue = token != "," && token != "-";
        const Value value = kind == DaxRange::Kind::Numbers ? Value(leadingNumber(token)) : Value(token);
        if (isValue && expected == Lowest) {
            intervals.push_back({value, value});
            expected = AfterLowest;
        } else if (isValue && expected == Highest) {
            intervals.back().highest = value;
            expected = AfterHighest;
        } else if (token == "-" && expected == AfterLowest) {
            expected = Highest;
        } else if (token == "," && (expected == AfterLowest || expected == AfterHighest)) {
            expected = Lowest;
        } else {
            return {};
        }
    }
    // A dash without its upper end, as in "1-", is an error; an empty text or a final comma is
    // not.
    return expected == Highest ? std::nullopt : std::optional(intervals);
}

} // namespace

DaxRange::DaxRange(const QString& code, Kind kind, const QString& text)
    : m_code(code), m_kind(kind), m_intervals(readIntervals(isBlank(code) ? QString() : text, kind))
{
}

bool DaxRange::holds(const Value& value) const
{
    const bool ofItsKind = m_kind == Kind::Numbers ? value.isNumber() : value.is<QString>();
    // This must come before m_intervals is dereferenced below.
    if (!ofItsKind || !isValid())
        return false;
    return isBlank(m_code) || std::ranges::any_of(*m_intervals, [&](const Interval& interval) {
               return interval.holds(value);
           });
}

} // namespace talmira
