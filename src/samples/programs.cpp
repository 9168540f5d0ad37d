#include "samples/programs.h"

namespace talmira {

Programs samplePrograms()
{
    return {{"wmuestras", wmuestras},
            {"wmuesrap", wmuesrap},
            {"tlaboratorios", tlaboratorios},
            {"tpreflab", tpreflab},
            {"tprefetiq", tprefetiq},
            {"wmadura", wmadura},
            {"wmumxdia", wmumxdia},
            // A menu option hands over no number, and 0 names no sample: run so, it only commits.
            {"pborrama", [] { pborrama(0); }}};
}

} // namespace talmira
