/*
 * Offers products for selection, either of both kinds with a filter by super type, or the active
 * ones of a single kind. Both pickers start from productsWithUnits, so that the unit's symbol can
 * be shown, and hand the chosen code back through the caller's reference. Either can also open the
 * editor for a new row: the general picker has to ask for the kind first, while the other already
 * knows it.
 */
#include "database/tables/products.h"
#include "forms/list.h"
#include "products/programs.h"

#include <QMenu>

namespace talmira {

namespace {

// Stands for no filter. It is a number apart from 0, which therefore still selects the rows whose
// super type is 0.
constexpr int anySuperType = -1;

std::vector<Choice> superTypeChoices()
{
    std::vector<Choice> choices;
    for (const Row& row : from(SUPERTIP).orderBy({SUPERTIP.STipoDes}).all())
        choices.push_back({row[SUPERTIP.STipoNro], row[SUPERTIP.STipoDes]});
    // Added after the sorted rows, so it comes last in the list although it is the default.
    choices.push_back({anySuperType, "No filtrar"});
    return choices;
}

void offerToAdd()
{
    QMenu menu(frontWindow());
    menu.setObjectName("AgregarProducto");
    menu.addAction("Agregar producto...")->setData(QChar(u'P'));
    menu.addAction("Agregar materia auxiliar...")->setData(QChar(u'M'));
    // exec() waits for the user and returns null when the menu is closed without a choice. The
    // refusal then has no text, and no editor opens.
    const QAction* chosen = menu.exec(QCursor::pos());
    refuseIf(!chosen, {});
    pproducto({}, chosen->data().toChar());
}

Query productsWithUnits()
{
    // A left join keeps a product whose unit has no row in MEDIDA; an inner join would drop it
    // from the pickers.
    return from(PRODUCTO).leftJoin(MEDIDA, MEDIDA.Cod_medida == PRODUCTO.Cod_medida);
}

} // namespace

void wselprod(QString& code)
{
    Picker picker({.name = "WSelProd", .title = "Seleccionar Producto", .helpTopic = 262356},
                  productsWithUnits().leftJoin(SUPERTIP, SUPERTIP.STipoNro == PRODUCTO.STipoNro));
    // Choosing -1 gives an empty condition, and 4 gives PRODUCTO.STipoNro == 4.
    const auto ofSuperType = [](const Value& chosen) {
        return chosen == anySuperType ? Condition() : PRODUCTO.STipoNro == chosen.toInteger();
    };
    picker.filter("Código >=", atLeast(PRODUCTO.ElabNro));
    picker.filter("Desc. ::", startsWith(PRODUCTO.ElabNom));
    picker.filter("Tipo", equalOrAll(PRODUCTO.FamiCod1)).beside(false);
    picker.filter("Subtipo", equalOrAll(PRODUCTO.SFamCod1)).beside();
    picker.filter("Súper", Filter{PRODUCTO.STipoNro, ofSuperType})
        .choices(superTypeChoices())
        .byDefault(anySuperType)
        .beside();
    picker.statusFilter({}, PRODUCTO.ElabBaja).beside();
    picker.column("Código", PRODUCTO.ElabNro);
    picker.column("Descripción", PRODUCTO.ElabNom);
    picker.column("Súper tipo", SUPERTIP.STipoAbrv);
    picker.column("Tipo", PRODUCTO.FamiCod1);
    picker.column("Subtipo", PRODUCTO.SFamCod1);
    picker.column("Se mide en", MEDIDA.MediSimb);
    picker.addAction(offerToAdd, "Ingresar Datos", Reload::KeepingPosition);
    picker.choose(PRODUCTO.ElabNro, code);
}

void wselprodxtipo(QChar kind, QString& code)
{
    Picker picker({.name = "WSelProdxTipo",
                   .title = kind == u'M' ? "Seleccionar Materia Auxiliar" : "Seleccionar Producto"},
                  productsWithUnits().where(PRODUCTO.ElabTipo == QString(kind) && PRODUCTO.ElabBaja != "S"));
    picker.filter("Código >=", atLeast(PRODUCTO.ElabNro));
    picker.filter("Desc. ::", startsWith(PRODUCTO.ElabNom));
    picker.column("Código", PRODUCTO.ElabNro);
    picker.column("Descripción", PRODUCTO.ElabNom);
    picker.column("Se mide en", MEDIDA.MediSimb);
    // A new row is opened in the same kind that the picker lists.
    picker.addAction([kind] { pproducto({}, kind); }, "Ingresar Datos", Reload::FromTop);
    picker.choose(PRODUCTO.ElabNro, code);
}

} // namespace talmira
