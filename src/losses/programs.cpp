#include "losses/programs.h"

namespace talmira {

Programs lossPrograms()
{
    return {{"pmermasautomatic", pmermasautomatic}};
}

} // namespace talmira
