#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/companies.h"

namespace talmira {

namespace {

/// The word as the company keeps it, padded to its width, as callers compose their messages with it.
QString wordOf(int company, const Column<QString>& column, const QString& usual)
{
    const QString word = from(EMPRESA).where(EMPRESA.EmprNro == company).value(column);
    return (isBlank(word) ? usual : word).leftJustified(column.mask().width, ' ', true);
}

} // namespace

void pgetvitinden(int company, QString& word)
{
    word = wordOf(company, EMPRESA.EmprDenVitiN, "Viticultor");
}

void pgetgrpvitinden(int company, QString& word)
{
    word = wordOf(company, EMPRESA.EmprDenGrpN, "Grupo");
}

void pgetvnro(int company, int& grower)
{
    grower = from(EMPRESA).where(EMPRESA.EmprNro == company).value(EMPRESA.EmprVitNro);
}

} // namespace talmira
