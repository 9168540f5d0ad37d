/*
 * Maps program names to the functions that open the security screens. Those that take a reference
 * are wrapped in a lambda with a local variable to bind to it.
 */
#include "security/programs.h"

namespace talmira {

Programs securityPrograms()
{
    return {{"wmenus",
             [] {
                 int none = 0;
                 wmenus(none);
             }},
            {"rmenus", rmenus},
            {"wpermisos",
             [] {
                 // Code 0 asks for all users instead of one.
                 int everyone = 0;
                 wpermisos(everyone);
             }},
            {"wlisteners",
             [] {
                 int everyone = 0;
                 wlisteners(everyone);
             }},
            {"wusuarios", wusuarios},
            {"wpuestos", [] {
                 QString none;
                 wpuestos(none);
             }}};
}

} // namespace talmira
