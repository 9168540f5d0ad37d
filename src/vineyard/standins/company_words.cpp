#include "database/tables/companies.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

QString wordOf(int company, const Column<QString>& column, const QString& usual)
{
    const QString word = from(EMPRESA).where(EMPRESA.EmprNro == company).value(column);
    return isBlank(word) ? usual : word;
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
