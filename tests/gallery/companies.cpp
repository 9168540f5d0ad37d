/*
 * Adds two screens to the gallery's shared list at program start.
 */
#include "companies/programs.h"
#include "gallery/gallery.h"

namespace talmira {

static const Exhibits companies{
    {"tempresa", [] { tempresa(1); }},
    {"wselempresa", picking(wselempresa)},
};

} // namespace talmira
