#pragma once

#include "database/table.h"
#include "orders/programs.h"

namespace talmira {

/// A table whose rows refer to an order line.
struct LineReference {
    std::vector<Term> columns; ///< Order, sub-order and line.
    QString label;             ///< What a refusal to delete the line calls it.

    const Table& table() const { return *columns.front().table(); }
    bool refersTo(LineKey line) const;
};

/// In the order in which a deletion checks them.
const std::vector<LineReference>& lineReferences();

} // namespace talmira
