/*
 * Stores two companies, then calls pcrearnucleo for the second one; the node variable passed to it
 * is not read afterwards.
 */
#include "database/tables/companies.h"
#include "cellar/programs.h"
#include "sample_winery/parts.h"

namespace talmira {

void addSampleCompanies()
{
    storeSample(
        {EMPRESA.EmprNro, EMPRESA.EmprNom, EMPRESA.EmprDir, EMPRESA.EmprTel, EMPRESA.EmprRUC,
         EMPRESA.EmpCodPais, EMPRESA.EmprVitNro},
        {{1, "Bodega Cerro del Ñandú", "Camino de las Viñas 1450", "2364 0000", "210000000019", "UY", 1},
         {2, "Viñedos del Litoral", "Ruta 3, km 412", "4722 0000", "210000000027", "UY", 0}});
    qint64 node = 0;
    pcrearnucleo(2, node);
}

} // namespace talmira
