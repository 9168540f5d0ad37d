/*
 * Opens the shared list of lots for a product, or for one vintage of it, by giving showLots a
 * title and a condition on LOTES alone, so finished lots can appear too.
 */
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "forms/screen.h"

namespace talmira {

void wloteprod(const QString& code)
{
    showLots({.name = "WLoteProd", .title = "Lotes de " + code}, LOTES.ElabNro == code);
}

void wexplorar(const QString& code, int vintage)
{
    showLots({.name = "WExplorar", .title = QString("Elaboración %1 %2").arg(code).arg(vintage)},
             LOTES.ElabNro == code && LOTES.ElabFch == vintage);
}

void pexplorarelabora(const QString& code, int vintage, QChar)
{
    wexplorar(code, vintage);
}

} // namespace talmira
