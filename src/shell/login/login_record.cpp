/*
 * Records logins and logouts at this station, and tells other code who is working where. Logging
 * in or out marks the station, writes an audit entry and ends with a commit. The lookups take user
 * and company from the running session, except pgetenro, which reads the station's LOGIN row.
 */
#include "admin/programs.h"
#include "database/query.h"
#include "database/tables/companies.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "runtime/system/files.h"
#include "security/programs.h"
#include "shell/login/station_key.h"
#include "shell/programs.h"

namespace talmira {

void plogin(int user, int company)
{
    markStation(stationKey(), user, company, "DETECTADA POR " + getprogramname().toUpper());
    paudit(user, "Entrada en núcleo " + rightAligned(company, 2));
    pambusuario(user, company);
    // Last, so it is not reached when preparing the session throws.
    commit();
}

void plogout()
{
    // Without a user to log out there is no audit entry, but the commit below still runs.
    if (const int user = leaveStation(stationKey()); user > 0)
        paudit(user, "Salida");
    commit();
}

void puspusu(int& user, QString& userName, QString& station, QString& companyName, int& company)
{
    user = currentUser();
    company = currentCompany();
    station = stationKey();
    // Every screen asks for both names as it opens, and on a server each statement waits for an answer: the
    // company's come with the user's.
    const Term companyFound =
        valueOf(from(EMPRESA).select({countOfRows()}).where(EMPRESA.EmprNro == company), digits(1));
    // The count beside it tells a missing company from one with a blank name: 0 leaves companyName
    // alone, 1 copies the name even when it is blank.
    const Term companyCalled =
        valueOf(from(EMPRESA).select({EMPRESA.EmprNom}).where(EMPRESA.EmprNro == company), chars(30));
    // Without a row for the user this returns nothing, not even the company's columns, so the else
    // branch reads the company by itself.
    if (const auto row = from(USUARI)
                             .select({USUARI.UsuaNom, companyFound, companyCalled})
                             .where(USUARI.UsuaCod == user)
                             .first()) {
        userName = (*row)[USUARI.UsuaNom];
        if (row->value(companyFound).toInteger() > 0)
            companyName = row->value(companyCalled).toText();
    } else if (const auto row = find(EMPRESA, {company})) {
        companyName = (*row)[EMPRESA.EmprNom];
    }
}

void pgetusua(int& user)
{
    user = currentUser();
}

void pgetenro(int& company)
{
    company = from(LOGIN).where(LOGIN.LogiWkSt == stationKey()).value(LOGIN.EmprNro);
}

} // namespace talmira
