#include "cellar/objects.h"
#include "database/tables/companies.h"
#include "forms/list.h"
#include "forms/next_free_number.h"
#include "forms/transaction.h"
#include "runtime/session/session.h"

namespace talmira {

void tbodegas(int winery, qint64 companyNode)
{
    const int company = companyNode != 0 ? mapcode::companyNumber(companyNode) : currentCompany();
    const Alias<Wineries> centre("cr");

    Transaction form({.name = "TBodegas", .title = "Bodega"}, BODEGAS);
    form.key("Número", BODEGAS.bodeNro).mask(BODEGAS.bodeNro.mask().blankWhenZero());
    form.field("Nombre", BODEGAS.bodeNom).required("Debe indicar un nombre.");
    form.field("Nombre corto", BODEGAS.bodeAbrv)
        .tip("Encabeza el nombre de sus depósitos y piernas")
        .rule([&] {
            if (isBlank(form[BODEGAS.bodeAbrv]))
                form.set(BODEGAS.bodeAbrv, form[BODEGAS.bodeNom].section(u' ', -1).left(3).toUpper());
        });
    form.field("Bodega CR", BODEGAS.bodeCTM)
        .mask(BODEGAS.bodeCTM.mask().blankWhenZero())
        .lookUp(centre)
        .rule([&] {
            if (form[BODEGAS.bodeCTM] == 0)
                form.set(BODEGAS.bodeCTM, form[BODEGAS.bodeNro]);
            refuseIf(form[BODEGAS.bodeCTM] != form[BODEGAS.bodeNro]
                         && form[centre.bodeCTM] != form[BODEGAS.bodeCTM],
                     "Debe ser esta misma bodega, u otra que sea su propia CR.");
        });
    form.echo(centre.bodeNom);

    // A new winery is numbered as it is written; until then a CR of 0 is the winery itself, and it follows
    // the number drawn, also when another station took the first.
    bool ownCentre = false;
    form.beforeWrite([&] { ownCentre = false; });
    form.numberedAtWrite(
        [] { return Value(nextFreeNumber(BODEGAS.bodeNro, "No quedan números de bodega libres.")); },
        [&] {
            ownCentre = ownCentre || form[BODEGAS.bodeCTM] == 0;
            if (ownCentre)
                form.set(BODEGAS.bodeCTM, form[BODEGAS.bodeNro]);
        });
    form.onNew([&] { form.set(BODEGAS.bodeCTM, form[BODEGAS.bodeNro]); });
    form.beforeWrite([&] {
        if (form.mode() == Mode::Insert)
            form.set(BODEGAS.ObjCod, createWineryObject(company, form[BODEGAS.bodeNom]));
    });
    // The map object takes the name once the winery is known to be unchanged: written before, it would meet
    // another station's hold on the winery as a hold on the map.
    form.afterWrite([&] {
        if (form.mode() == Mode::Update)
            update(OBJETOS, {{OBJETOS.objDesV, form[BODEGAS.bodeNom]}},
                   OBJETOS.ObjCod == form[BODEGAS.ObjCod]);
    });
    form.neverDelete("No se pueden eliminar las bodegas");
    form.forOneRecord();
    form.withoutMoves();

    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(winery);
}

void wselbodobj(qint64& winery)
{
    Picker picker({.name = "WSelBodObj", .title = "Seleccionar Bodega"},
                  from(BODEGAS)
                      .join(OBJETOS, OBJETOS.ObjCod == BODEGAS.ObjCod)
                      .leftJoin(EMPRESA, EMPRESA.EmprNro == OBJETOS.objEmpr));
    picker.column("Bodega", BODEGAS.bodeNro);
    picker.column("Nombre", BODEGAS.bodeNom);
    picker.column("Núcleo", EMPRESA.EmprNom);
    picker.choose(BODEGAS.ObjCod, winery);
}

} // namespace talmira
