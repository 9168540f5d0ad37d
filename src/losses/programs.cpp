#include "losses/programs.h"

namespace talmira {

Programs lossPrograms()
{
    return {{"pmermasautomatic", pmermasautomatic}, {"wcoanpe", wcoanpe}, {"wcoansu", wcoansu}};
}

} // namespace talmira
