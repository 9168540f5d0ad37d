/*
 * Tests a product or a winery against report filters, with passes deciding each single condition.
 * Product conditions are joined by "and", so an empty filter lets everything through, whereas a
 * condition with an empty list of values lets nothing through.
 */
#include "runtime/calculations/filters.h"

#include <algorithm>

namespace talmira {

namespace {

bool passes(const Value& value, const FilterValues& values)
{
    if (const auto* interval = std::get_if<Interval>(&values))
        return interval->holds(value);
    return std::ranges::count(std::get<std::vector<Value>>(values), value) > 0;
}

} // namespace

bool cumpleProducto(const QString& code, const Value& type, const Value& subtype, const Value& status,
                    const ProductFilter& filter)
{
    // Same order as ProductCondition::Attribute, whose number is the index below: Subtype is 2 and
    // picks the third element.
    const Value attributes[] = {code, type, subtype, status};
    return std::ranges::all_of(filter, [&](const ProductCondition& condition) {
        return passes(attributes[int(condition.attribute)], condition.values);
    });
}

bool cumpleBodega(int winery, const WineryFilter& filter)
{
    return filter.empty() || passes(winery, filter.front());
}

} // namespace talmira
