/*
 * Gives the gallery the template screens and two runs of wtomarplantilla, one that stops at a
 * question and one that ends in the error window because its template does not exist.
 */
#include "gallery/gallery.h"
#include "support/sample_places.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const Exhibits templates{
    {"wplantil", picking(wplantil)},
    {"tplantilla", picking(tplantilla)},
    {"wselplan", picking(wselplan)},
    {"wseletapold", picking(wseletapold)},
    {"pselobj", picking(pselobj)},
    {"wselmedi", picking(wselmedi)},
    {"wcopiaplantilla",
     [] {
         QString model = "TRASUL";
         wcopiaplantilla(model);
     }},
    {"wpregunta", [] { wtomarplantilla("CLARIF", "", sample::container("TK01")); }},
    // The error window with the compiler's context of several lines.
    {"werror-plantilla", [] { wtomarplantilla("NOEXIS", "", 0); }},
};

} // namespace

} // namespace talmira
