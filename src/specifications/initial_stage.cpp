/*
 * Takes the first stage of a specification by EtapOrden, with the lower EtapCod winning a tie, so
 * equal sequences still give the same answer each time.
 */
#include "database/query.h"
#include "database/tables/specifications.h"
#include "specifications/programs.h"

namespace talmira {

void pgetetapinicial(int& specification, QString& stage)
{
    const auto first = from(ESPETAP)
                           .select({ESPETAP.EtapCod})
                           .where(ESPETAP.SpecNro == specification)
                           .orderBy({ESPETAP.EtapOrden, ESPETAP.EtapCod})
                           .first();
    stage = first ? (*first)[ESPETAP.EtapCod] : QString();
}

} // namespace talmira
