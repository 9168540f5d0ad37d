/*
 * Ties the program name wplantil to a call with a throwaway code.
 */
#include "templates/programs.h"

namespace talmira {

Programs templatePrograms()
{
    return {{"wplantil", [] {
                 QString none;
                 wplantil(none);
             }}};
}

} // namespace talmira
