/*
 * Gives the gallery the screens of menus, permissions and listeners, with a local variable where
 * tmenus3 needs a menu to start from.
 */
#include "gallery/gallery.h"
#include "security/programs.h"

namespace talmira {

namespace {

const Exhibits security{
    {"tmenus2", picking(tmenus2)},
    {"tmenus3",
     [] {
         int menu = 1;
         tmenus3(menu);
     }},
    {"wselmenu", picking(wselmenu)},
    {"wmenus", picking(wmenus)},
    {"rmenus", rmenus},
    {"wpermisos", picking(wpermisos)},
    {"wlisteners", picking(wlisteners)},
};

} // namespace

} // namespace talmira
