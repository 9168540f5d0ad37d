/*
 * Pairs the lower-case names of the loss, sales and must programs with the functions that run
 * them.
 */
#include "losses/programs.h"

namespace talmira {

Programs lossPrograms()
{
    return {{"wrmermas", wrmermas}, {"wrventas", wrventas}, {"pmermasautomatic", pmermasautomatic},
            {"wcoanpe", wcoanpe},   {"wcoansu", wcoansu},   {"wcomode", wcomode},
            {"wcomopr", wcomopr},   {"wcomoev", wcomoev}};
}

} // namespace talmira
