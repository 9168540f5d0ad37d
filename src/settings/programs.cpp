/*
 * Gives the table that pairs a program's name with its function.
 */
#include "settings/programs.h"

namespace talmira {

Programs settingsPrograms()
{
    return {{"tprefotras", tprefotras}};
}

} // namespace talmira
