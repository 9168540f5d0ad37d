/*
 * Opens the pickers for departments, soil types, grower groups and icons, each given the caller's
 * variable for the choice. The first three go through `pickFromCatalogue` with a code and a name
 * column; icons come from `getIconos`, so their rows are built by hand.
 */
#include "forms/catalogue.h"
#include "ui/icon_list.h"
#include "vineyard/common.h"

namespace talmira {

void wseldep(int& department)
{
    pickFromCatalogue({.name = "WSelDep", .title = "Seleccionar Departamento/Provincia"}, DEPART.DepaCod,
                      DEPART.DepaNom, department);
}

void wselsuelo(int& soil)
{
    pickFromCatalogue({.name = "WSelSuelo", .title = "Seleccionar Tipo de suelo"}, SUELOS.SuelNro,
                      SUELOS.SuelDes, soil);
}

void wselgrpviti(int& group)
{
    const QString word = groupWord();
    // `usedBy` names the grower column that refers to a group, under the company's word for
    // growers.
    pickFromCatalogue({.name = "WSelGrpViti", .title = "Seleccionar " + word}, GRPVITI.GrpVitiNro,
                      GRPVITI.GrpVitiNom, group,
                      CatalogueEditor{.info = {.name = "TGrpViti", .title = word},
                                      .usedBy = {{VITICU.GrpVitiNro, growerWord()}},
                                      .afterConflict = AfterConflict::keepTypedShowChanges()});
}

void wselicono(QString& key)
{
    Picker picker({.name = "WSelIcono", .title = "Seleccionar Icono"}, [] {
        std::vector<Row> rows;
        for (const QString& icon : getIconos()) {
            // A key longer than the column's mask is left out, since the mask would cut it to a
            // different key.
            if (icon.size() <= VARIED.VariIcono.mask().width)
                rows.push_back(Row().set(VARIED.VariIcono, icon));
        }
        return rows;
    });
    picker.column("Icono", VARIED.VariIcono).pictured([](const Value& icon) {
        return getIcono(icon.toText());
    });
    picker.choose(VARIED.VariIcono, key);
}

} // namespace talmira
