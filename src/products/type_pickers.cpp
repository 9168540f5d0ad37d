/*
 * Builds two pickers, one over product families and one over the subfamilies of a given family,
 * each with two filters, two columns and an action that calls tfamilias. The caller's variables go
 * in by reference, and choose gets them together with the code column.
 */
#include "database/tables/products.h"
#include "forms/list.h"
#include "products/programs.h"

namespace talmira {

void wseltipo(QString& type)
{
    Picker picker({.name = "WSelTipo", .title = "Seleccionar Tipo", .helpTopic = 262364}, FAMILIAS);
    picker.filter("Tipo >=", atLeast(FAMILIAS.FamiCod));
    picker.filter("Descripción ::", startsWith(FAMILIAS.FamiDes));
    picker.column(" Tipo ", FAMILIAS.FamiCod);
    picker.column(" Descripción ", FAMILIAS.FamiDes);
    picker.addAction(
        [] {
            // The code from tfamilias ends in this local, so entering data leaves the caller's
            // type alone.
            QString added;
            tfamilias(added);
        },
        "Ingresar Datos", Reload::FromTop);
    picker.choose(FAMILIAS.FamiCod, type);
}

void wselsubt(QString& type, QString& subtype)
{
    Picker picker({.name = "WSelSubt", .title = "Seleccionar Subtipo", .helpTopic = 262366}, SUBFAM);
    picker.field("Tipo", SUBFAM.FamiCod).byDefault(type).readOnly().lookUp(FAMILIAS);
    picker.echo(FAMILIAS.FamiDes);
    // Captured by reference: if the action below changes type, the condition then compares with
    // the new family.
    picker.where([&] { return SUBFAM.FamiCod == type; });
    picker.filter("Subtipo >=", atLeast(SUBFAM.SFamCod));
    picker.filter("Descripción ::", startsWith(SUBFAM.SFamDes));
    picker.column(" Código ", SUBFAM.SFamCod);
    picker.column(" Descripción ", SUBFAM.SFamDes);
    picker.addAction(
        [&] {
            tfamilias(type);
            picker.set(SUBFAM.FamiCod, type);
        },
        "Ingresar Datos", Reload::FromTop);
    picker.choose(SUBFAM.SFamCod, subtype);
}

} // namespace talmira
