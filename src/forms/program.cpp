/*
 * Answers a call to an absent program with a warning naming it.
 */
#include "forms/program.h"

#include "forms/messages.h"

namespace talmira {

void notInstalled(const QString& program)
{
    warn(QString("El programa %1 no está instalado.").arg(program));
}

} // namespace talmira
