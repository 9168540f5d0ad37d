/*
 * Builds four selection lists, over templates, stages, objects and units of measure. Each function
 * sets up a Picker in the same order, filters, then columns, then choose, which is handed the
 * caller's variable by reference. Templates and stages differ only in table and wording, so they
 * share one helper. Objects need joined tables to find a name, and units have three columns and no
 * name filter, so those two are set up by hand.
 */
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/products.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "forms/list.h"
#include "templates/programs.h"

namespace talmira {

namespace {

/// A picker of rows by their code, filtered by the lowest code and the beginning of the name.
template <typename T>
void pickByCode(ScreenInfo info, const QString& noun, const Column<T>& code, const Column<QString>& name,
                const QString& nameLabel, T& chosen)
{
    // The table is reached through the code column, so the name column passed must belong to that
    // same table.
    Picker picker(std::move(info), *code.table());
    picker.filter(noun + " >=", atLeast(code));
    picker.filter(nameLabel + " ::", startsWith(name));
    picker.reloadOnLeavingFilter();
    picker.column(' ' + noun + ' ', code);
    picker.column(' ' + nameLabel + ' ', name);
    picker.choose(code, chosen);
}

} // namespace

void wselplan(QString& code)
{
    pickByCode({.name = "WSelPlan", .title = "Seleccionar Plantilla"}, "Plantilla", PLANTILL.TempCod,
               PLANTILL.TempDes, "Descripción", code);
}

void wseletapold(QString& stage)
{
    pickByCode({.name = "WSelEtapOld", .title = "Seleccionar Etapa"}, "Etapa", ETAPAS.EtapCod, ETAPAS.EtapNom,
               "Nombre", stage);
}

void pselobj(qint64& object)
{
    // The map's own object, a company's and a winery's have their names where the map reads them.
    Picker picker({.name = "PSelObj", .title = "Seleccionar Objeto"},
                  from(OBJETOS)
                      .leftJoin(EMPRESA, EMPRESA.EmprNro == OBJETOS.objEmpr)
                      .leftJoin(BODEGAS, BODEGAS.ObjCod == OBJETOS.ObjCod));
    picker.filter("Objeto >=", atLeast(OBJETOS.ObjCod));
    picker.filter("Nombre ::", startsWith(OBJETOS.objDesV));
    picker.reloadOnLeavingFilter();
    picker.column(" Objeto ", OBJETOS.ObjCod);
    picker.column(" Nombre ", OBJETOS.objDesV.mask(), [](const Row& row) {
        // A row's type decides which table its name comes from: M has a fixed text, N takes the
        // company's, B the winery's, and other types their own description. The left joins above
        // keep objects that have neither company nor winery.
        const QString kind = row[OBJETOS.objTipo];
        return Value(kind == u"M"   ? QString("Orvenda Selvar")
                     : kind == u"N" ? QString(row[EMPRESA.EmprNom])
                     : kind == u"B" ? QString(row[BODEGAS.bodeNom])
                                    : QString(row[OBJETOS.objDesV]));
    });
    // The name column is computed and declares only a mask, so the columns its function reads are
    // named here. A new case in that function that reads another column must add it to this list.
    picker.carry({OBJETOS.objTipo, OBJETOS.objDesV, EMPRESA.EmprNom, BODEGAS.bodeNom});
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
