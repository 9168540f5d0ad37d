#pragma once

// The filters that reports apply to products and wineries.

#include "runtime/text/value_range.h"

namespace talmira {

/// The values that pass: those listed, or those of an interval.
using FilterValues = std::variant<std::vector<Value>, Interval>;

struct ProductCondition {
    enum class Attribute { Code, Type, Subtype, Status };

    Attribute attribute = Attribute::Code;
    FilterValues values;
};

using ProductFilter = std::vector<ProductCondition>;
using WineryFilter = std::vector<FilterValues>;

/// Whether the product passes every condition.
bool cumpleProducto(const QString& code, const Value& type, const Value& subtype, const Value& status,
                    const ProductFilter& filter);
/// Whether the winery passes the first condition; no other is read.
bool cumpleBodega(int winery, const WineryFilter& filter);

} // namespace talmira
