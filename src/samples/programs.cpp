#include "samples/programs.h"

namespace talmira {

Programs samplePrograms()
{
    return {{"wmuestras", wmuestras},
            {"wmuesrap", wmuesrap},
            {"tlaboratorios", tlaboratorios},
            {"tpreflab", tpreflab},
            {"tprefetiq", tprefetiq}};
}

} // namespace talmira
