/*
 * Records an audit line under this machine's name and commits it.
 */
#include "admin/programs.h"
#include "database/console/trail.h"
#include "platform/station.h"

namespace talmira {

void paudit(int user, const QString& text)
{
    addAuditLine(user, machineName(), text);
    commit();
}

} // namespace talmira
