/*
 * Lists the companies, narrowed by a lowest number and the start of the name, and hands the chosen
 * number back through `company`; the company editor chooses with it.
 */
#include "companies/programs.h"
#include "database/tables/companies.h"
#include "forms/list.h"

namespace talmira {

void wselempresa(int& company)
{
    Picker picker({.name = "WSelEmpresa", .title = "Seleccionar Núcleo", .helpTopic = 262244}, EMPRESA);
    picker.filter("Núcleo >=", atLeast(EMPRESA.EmprNro));
    picker.filter("Nombre ::", startsWith(EMPRESA.EmprNom));
    picker.column(" Núcleo ", EMPRESA.EmprNro);
    picker.column(" Nombre ", EMPRESA.EmprNom);
    picker.disabledAddAction("Ingresar Datos", Reload::FromTop);
    picker.choose(EMPRESA.EmprNro, company);
}

} // namespace talmira
