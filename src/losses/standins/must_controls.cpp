/*
 * Gives the five must controls bodies that do nothing but report their own name through
 * `notInstalled`. The parameters are unnamed because none is read, but their types still have to
 * match the declarations that the panels call.
 */
#include "losses/standins/must_controls.h"

#include "forms/program.h"

namespace talmira {

void pcoanpe(qint64&, int&, int&, QString&, QString&, const QString&)
{
    notInstalled("pcoanpe");
}

void pcoansu(qint64&, QDate&, int&, int&, QString&, QString&, const QString&)
{
    notInstalled("pcoansu");
}

void pcomode(QDate&, QDate&, QString&, QString&, QString&, int&, QString&, QString&, const QString&)
{
    notInstalled("pcomode");
}

void pcomopr(QDate&, QDate&, QString&, QString&, int&, QString&, QString&, const QString&)
{
    notInstalled("pcomopr");
}

void pcomoev(QDate&, QDate&, QString&, QString&, int&, QString&, QString&, const QString&)
{
    notInstalled("pcomoev");
}

} // namespace talmira
