#pragma once

#include "runtime/export/definitions.h"

namespace talmira {

/// The texts above a sheet's table.
struct HeaderBlock {
    CellBlock cells;
    int rows = 0;
};

/// A pivot sheet has its own column for them, and its table's name after the title.
HeaderBlock headerBlock(const ExportDefinitions& definitions, int column = 0, const QString& tableName = {});

} // namespace talmira
