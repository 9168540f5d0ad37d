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
    // Both sums in one read.
    const auto area = sumOf(CUAVAR.CuaVSup);
    const auto plants = sumOf(CUAVAR.CuaVPlnts);
    const std::optional<Row> sums = activeTerraces(grower, plot).select({area, plants}).first();
    update(CUADROS,
           {{CUADROS.CuadSup, sums ? (*sums)[area] : Decimal()},
            {CUADROS.CuadPlnts, sums ? (*sums)[plants] : 0}},
           hasKey(CUADROS, {grower, plot}));
}

} // namespace talmira
