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
    commit();
}

void plogout()
{
    if (const int user = leaveStation(stationKey()); user > 0)
        paudit(user, "Salida");
    commit();
}

void puspusu(int& user, QString& userName, QString& station, QString& companyName, int& company)
{
    user = currentUser();
    company = currentCompany();
    station = stationKey();
    if (const auto row = find(USUARI, {user}))
        userName = (*row)[USUARI.UsuaNom];
    if (const auto row = find(EMPRESA, {company}))
        companyName = (*row)[EMPRESA.EmprNom];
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
