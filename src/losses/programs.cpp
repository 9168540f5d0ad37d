#include "losses/programs.h"

namespace talmira {

Programs lossPrograms()
{
    return {{"pmermasautomatic", pmermasautomatic},
            {"wcoanpe", wcoanpe},
            {"wcoansu", wcoansu},
            {"wcomode", wcomode},
            {"wcomopr", wcomopr},
            {"wcomoev", wcomoev}};
}

} // namespace talmira
