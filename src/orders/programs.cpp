#include "orders/programs.h"

namespace talmira {

Programs orderPrograms()
{
    return {{"wordenes", wordenes}};
}

} // namespace talmira
