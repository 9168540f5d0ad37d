/*
 * Lists by name the field work programs that take no arguments.
 */
#include "fieldwork/programs.h"

namespace talmira {

Programs fieldworkPrograms()
{
    return {{"wmaquinas", wmaquinas}, {"woperarios", woperarios}, {"wpartescampo", wpartescampo}};
}

} // namespace talmira
