#include "gallery/gallery.h"
#include "support/sample_places.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const Exhibits templates{
    {"wpregunta", [] { wtomarplantilla("CLARIF", "", sample::container("TK01")); }},
    // The error window with the compiler's context of several lines.
    {"werror-plantilla", [] { wtomarplantilla("NOEXIS", "", 0); }},
};

} // namespace

} // namespace talmira
