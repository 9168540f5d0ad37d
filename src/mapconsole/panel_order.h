#pragma once

#include "orders/programs.h"
#include "values/mask.h"

namespace talmira {

struct PanelLine {
    /// The type of its operation.
    enum class Kind : char { Racking = 'M', Transfer = 'T', Correction = 'C' };

    Kind kind;
    QString operation;
    LineWork work;
};

using PanelLines = std::vector<PanelLine>;

/// A work order being put together on the map. Nothing of it is stored yet.
struct PanelOrder {
    NewOrder header;
    PanelLines lines = {};
};

inline const QString plainRacking = "MOVLOT";
inline const QString plainTransfer = "MOVVAS";

/// What can be typed as a line's quantity or dose.
inline Mask panelQuantityMask()
{
    return digits(6, 4);
}

} // namespace talmira
