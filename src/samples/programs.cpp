#include "samples/programs.h"

namespace talmira {

Programs samplePrograms()
{
    return {{"wmuestras", wmuestras}, {"wmuesrap", wmuesrap}, {"tlaboratorios", tlaboratorios},
            {"wmadura", wmadura},     {"wmumxdia", wmumxdia}, {"pborrama", [] { pborrama(0); }}};
}

} // namespace talmira
