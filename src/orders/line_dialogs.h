#pragma once

#include "database/row.h"
#include "orders/programs.h"

namespace talmira {

/// A line as its caller has it, so that the line's dialog does not read it again.
struct LineInHand {
    LineKey key;
    Row header;    ///< Its order's row of TRABAJOS.
    Row operation; ///< Its row of OPERA.
    /// Its row of TLINEAS as just read or written; without one the dialog reads it.
    std::optional<Row> stored;
};

/// Opens the dialog for the type of the line's operation. False when the type has none.
bool openLineDialog(const LineInHand& line);

} // namespace talmira
