#include "samples/programs.h"

namespace talmira {

Programs samplePrograms()
{
    return {{"wmuestras", wmuestras}, {"wmuesrap", wmuesrap}, {"tlaboratorios", tlaboratorios}};
}

} // namespace talmira
