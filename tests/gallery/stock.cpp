/*
 * Gives the gallery the stock screens: pickers and filters through picking, the rest opened
 * directly, and wselelab with captures that begin at the vintage 2020 and no product.
 */
#include "gallery/gallery.h"
#include "stock/programs.h"

namespace talmira {

static const Exhibits stock{
    {"wselbodega", picking(wselbodega)},
    {"wselctm", picking(wselctm)},
    {"wselelab", [vintage = 2020, product = QString()]() mutable { wselelab(1, vintage, product); }},
    {"trazres", trazres},
    {"wselraz", picking(wselraz)},
    {"wstock", wstock},
    {"wfiltrobodega", picking(wfiltrobodega)},
    {"wfiltroproducto", picking(wfiltroproducto)},
    {"wexpdbo", wexpdbo},
    {"wexppbo", wexppbo},
    {"wexp", wexp},
    {"wexpbo", wexpbo},
    {"wesbodep", wesbodep},
    {"wesbopie", wesbopie},
    {"wexubbo", wexubbo},
};

} // namespace talmira
