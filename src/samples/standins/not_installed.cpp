/*
 * Passes the name tmuesotros to notInstalled and leaves the argument unread.
 */
#include "forms/program.h"
#include "samples/programs.h"

namespace talmira {

void tmuesotros(qint64& /*sample*/)
{
    notInstalled("tmuesotros");
}

} // namespace talmira
