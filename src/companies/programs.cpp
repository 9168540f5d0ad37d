/*
 * Gives the name of the company in session, the links that the shell fills in, and the one program
 * offered to menus.
 */
#include "companies/programs.h"

#include "database/query.h"
#include "database/tables/companies.h"
#include "runtime/session/session.h"

namespace talmira {

void pgetnemp(QString& name)
{
    // Without a company in session nothing is queried, and the name comes back empty, as for a
    // number with no row.
    const auto company = currentCompany() > 0 ? find(EMPRESA, {currentCompany()}) : std::nullopt;
    name = company ? (*company)[EMPRESA.EmprNom] : QString();
}

CompanyLinks& companyLinks()
{
    static CompanyLinks links;
    return links;
}

Programs companyPrograms()
{
    return {{"tempresa", [] { tempresa(0); }}};
}

} // namespace talmira
