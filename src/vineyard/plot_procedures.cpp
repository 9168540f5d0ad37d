#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/vineyard.h"
#include "runtime/session/session.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

Query activeTerraces(int grower, int plot)
{
    return from(CUAVAR).where(hasKey(CUAVAR, {grower, plot}) && CUAVAR.CuaVBaja != "S");
}

} // namespace

void poparcela(int grower, int plot, qint64& object)
{
    try {
        object = createMapObject(u'A', mapcode::ofCompany(currentCompany()),
                                 QString("Parcela %1/%2").arg(grower).arg(plot), QRect(0, 0, 1, 1));
    } catch (const CellarRefusal&) {
        object = 0;
    }
}

void pvalbanc(int grower, int plot, int line, int code, bool& repeated)
{
    repeated = activeTerraces(grower, plot).where(CUAVAR.BancCod == code && CUAVAR.CuadLin != line).exists();
}

void pfixsupplnts(int grower, int plot)
{
    const Query terraces = activeTerraces(grower, plot);
    update(CUADROS,
           {{CUADROS.CuadSup, terraces.value(sumOf(CUAVAR.CuaVSup))},
            {CUADROS.CuadPlnts, terraces.value(sumOf(CUAVAR.CuaVPlnts))}},
           hasKey(CUADROS, {grower, plot}));
}

} // namespace talmira
