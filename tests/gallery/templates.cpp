#include "gallery/gallery.h"
#include "support/sample_places.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const Exhibits templates{
    {"wpregunta", [] { wtomarplantilla("CLARIF", "", sample::container("TK01")); }},
};

} // namespace

} // namespace talmira
