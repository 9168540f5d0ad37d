#include "stock/programs.h"

namespace talmira {

Programs stockPrograms()
{
    return {{"trazres", trazres}, {"wstock", wstock}, {"pmprodobj", pmprodobj}};
}

} // namespace talmira
