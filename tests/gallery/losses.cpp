/*
 * Gives the gallery the loss panels, the must controls and the first pages of the loss and sale
 * reports, as names paired with a callable that opens the screen.
 */
#include "cellar/programs.h"
#include "gallery/gallery.h"
#include "losses/programs.h"

namespace talmira {

// Without mutable, wselgrupo's captures would be const and could not take the group picked.
static const Exhibits losses{
    {"wselgrupo", [group = qint64(0), code = QString()]() mutable { wselgrupo(group, code); }},
    {"wrmermas", wrmermas},
    {"wrventas", wrventas},
    {"wcoanpe", wcoanpe},
    {"wcoansu", wcoansu},
    {"wcomode", wcomode},
    {"wcomopr", wcomopr},
    {"wcomoev", wcomoev},
    // The first page of each report, in its preview.
    {"rmermas1", [] { rmermas1(1, 2023, 2024, {}, {}, "SCR"); }},
    {"rventas1", [] { rventas1(1, 2023, 2024, {}, {}, "SCR"); }},
    {"rmermas2", [] { rmermas2(1, 2023, "TANNAT", {}, {}, "SCR"); }},
    {"rventas2", [] { rventas2(1, 2023, "TANNAT", {}, {}, "SCR"); }},
    {"rmermas3", [] { rmermas3(1, 2023, "TANNAT", {}, {}, "SCR"); }},
};

} // namespace talmira
