/*
 * Finds the default field specification: the one in the first preferences row, or the lowest
 * numbered of type C.
 */
#include "database/query.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "fieldwork/programs.h"

namespace talmira {

void pgetprfcampo(int& specification, QDate& /*date*/)
{
    // Later preferences rows are not consulted, even when the first holds zero.
    if (const auto preferences = from(PREFCAMP).orderBy({PREFCAMP.CPrfNro}).first();
        preferences && (*preferences)[PREFCAMP.CPrfSpecNr] > 0) {
        specification = (*preferences)[PREFCAMP.CPrfSpecNr];
        return;
    }
    specification = from(ESPEC).where(ESPEC.specTipo == "C").orderBy({ESPEC.SpecNro}).value(ESPEC.SpecNro);
}

} // namespace talmira
