#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "forms/list.h"
#include "templates/programs.h"

namespace talmira {

void wselplan(QString& code)
{
    Picker picker({.name = "WSelPlan", .title = "Seleccionar Plantilla"}, PLANTILL);
    picker.filter("Plantilla >=", atLeast(PLANTILL.TempCod));
    picker.filter("Descripción ::", startsWith(PLANTILL.TempDes));
    picker.reloadOnLeavingFilter();
    picker.column(" Plantilla ", PLANTILL.TempCod);
    picker.column(" Descripción ", PLANTILL.TempDes);
    picker.choose(PLANTILL.TempCod, code);
}

void wseletapold(QString& stage)
{
    Picker picker({.name = "WSelEtapOld", .title = "Seleccionar Etapa"}, ETAPAS);
    picker.filter("Etapa >=", atLeast(ETAPAS.EtapCod));
    picker.filter("Nombre ::", startsWith(ETAPAS.EtapNom));
    picker.reloadOnLeavingFilter();
    picker.column(" Etapa ", ETAPAS.EtapCod);
    picker.column(" Nombre ", ETAPAS.EtapNom);
    picker.choose(ETAPAS.EtapCod, stage);
}

void pselobj(qint64& object)
{
    Picker picker({.name = "PSelObj", .title = "Seleccionar Objeto"}, OBJETOS);
    picker.filter("Objeto >=", atLeast(OBJETOS.ObjCod));
    picker.filter("Nombre ::", startsWith(OBJETOS.objDesV));
    picker.reloadOnLeavingFilter();
    picker.column(" Objeto ", OBJETOS.ObjCod);
    picker.column(" Nombre ", OBJETOS.objDesV);
    picker.choose(OBJETOS.ObjCod, object);
}

void wselmedi(int& unit)
{
    Picker picker({.name = "WSelMedi", .title = "Seleccionar Unidad de Medida"}, MEDIDA);
    picker.filter("Unidad >=", atLeast(MEDIDA.Cod_medida));
    picker.reloadOnLeavingFilter();
    picker.column(" Unidad ", MEDIDA.Cod_medida);
    picker.column(" Símbolo ", MEDIDA.MediSimb);
    picker.column(" Descripción ", MEDIDA.MediDes);
    picker.choose(MEDIDA.Cod_medida, unit);
}

} // namespace talmira
