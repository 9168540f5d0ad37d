/*
 * Lets the user pick a winery from a list and gives its number back through the caller's
 * reference; both pickers share the filters, columns and action of pickWinery and differ in their
 * rows and headings.
 */
#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "forms/list.h"
#include "runtime/session/session.h"
#include "stock/programs.h"

namespace talmira {

namespace {

void pickWinery(Picker& picker, const QString& numberFilter, const QString& numberHeading, int& winery)
{
    picker.filter(numberFilter, atLeast(BODEGAS.bodeNro));
    picker.filter("Nombre ::", startsWith(BODEGAS.bodeNom));
    picker.reloadOnLeavingFilter();
    picker.column(numberHeading, BODEGAS.bodeNro);
    picker.column(" Nombre ", BODEGAS.bodeNom);
    picker.addAction([] { tbodegas(0, mapcode::ofCompany(currentCompany())); }, "Ingresar Datos",
                     Reload::FromTop);
    picker.choose(BODEGAS.bodeNro, winery);
}

} // namespace

void wselbodega(int& winery)
{
    Picker picker({.name = "WselBodega", .title = "Seleccionar Bodega", .helpTopic = 262358}, BODEGAS);
    pickWinery(picker, "Bodega >=", " Número de bodega ", winery);
}

void wselctm(int& winery)
{
    // Lists the rows that name themselves as their CTM: one with bodeNro 5 and bodeCTM 5 is shown,
    // one with bodeNro 5 and bodeCTM 2 is not.
    Picker picker({.name = "WselCTM", .title = "Seleccionar CR", .helpTopic = 262502},
                  from(BODEGAS).where(BODEGAS.bodeCTM == BODEGAS.bodeNro));
    pickWinery(picker, "CTM >=", " CR ", winery);
}

} // namespace talmira
