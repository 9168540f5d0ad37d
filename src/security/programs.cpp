#include "security/programs.h"

namespace talmira {

Programs securityPrograms()
{
    return {{"wmenus",
             [] {
                 int none = 0;
                 wmenus(none);
             }},
            {"rmenus", rmenus}};
}

} // namespace talmira
