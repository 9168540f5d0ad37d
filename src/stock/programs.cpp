#include "stock/programs.h"

namespace talmira {

Programs stockPrograms()
{
    return {{"trazres", trazres}};
}

} // namespace talmira
