#include "losses/standins/must_controls.h"

#include "forms/program.h"

namespace talmira {

void pcoanpe(qint64&, int&, int&, QString&, QString&, const QString&)
{
    notInstalled("pcoanpe");
}

} // namespace talmira
