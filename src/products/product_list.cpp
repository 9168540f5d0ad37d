/*
 * Shows the products or the auxiliary materials and opens the programs that work on the selected
 * row. An action can be reached by a letter typed in the row or by a button, and both go through
 * the same hooks, so a change in a hook affects both ways. Programs of other areas are called
 * through productLinks(), which is read when the action runs and not when the list is built. Hooks
 * get the selected row and refuse when it lacks what they need.
 */
#include "admin/programs.h"
#include "database/tables/products.h"
#include "forms/list.h"
#include "products/programs.h"
#include "runtime/system/prompts.h"

namespace talmira {

namespace {

// Asks for a vintage and shows its lots, but only for rows followed by vintages. The vintage
// starts at 0, and unless the prompt sets a positive one nothing opens.
void explore(const Row& product)
{
    refuseIf(product[PRODUCTO.ElabElabs] != u"S", "El producto seleccionado no abre por elaboraciones");
    int vintage = 0;
    waskanio("Indique añada a explorar", vintage);
    if (vintage > 0)
        productLinks().vintageLots(product[PRODUCTO.ElabNro], vintage, u'P');
}

/// Without a specification the buttons say so, and the letters say nothing.
List::RowHook onSpecification(void (*editor)(int&), const QString& refusal = {})
{
    // The hook outlives this call, so it copies the editor and the text. The editor gets a local
    // copy of the number, and a change it makes there does not reach the row.
    return [=](const Row& product) {
        int specification = product[PRODUCTO.SpecNro];
        refuseIf(specification == 0, refusal);
        editor(specification);
    };
}

void stages(int& specification)
{
    productLinks().stages(specification);
}

// The link also wants a stage to fill in; the list has no use for it and drops it.
void stageOperations(int& specification)
{
    QString stage;
    productLinks().stageOperations(specification, stage);
}

} // namespace

void wproductos(QChar kind)
{
    // Anything but 'M' counts as 'P', so the query, the title and the editors below see one of two
    // kinds.
    kind = kind == u'M' ? u'M' : u'P';
    List list({.name = "WProductos",
               .title = kind == u'M' ? "Trabajar con Materias Auxiliares" : "Trabajar con Productos",
               .helpTopic = 262363,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda",
               .folder = Folder::Hidden},
              from(PRODUCTO).where(PRODUCTO.ElabTipo == QString(kind)));
    list.filter("Producto >=", atLeast(PRODUCTO.ElabNro));
    list.filter("Descripción ::", startsWith(PRODUCTO.ElabNom));
    list.filter("Tipo", equalOrAll(PRODUCTO.FamiCod1)).promptAfresh(wseltipo).beside(false);
    list.filter("Subtipo", equalOrAll(PRODUCTO.SFamCod1))
        .prompt([&](QString& subtype) {
            // The subtype picker may move to another type, so the type filter goes in with it and
            // is set again afterwards. The subtype is emptied first, and leaving the picker
            // without a choice therefore clears that filter.
            QString type = list[PRODUCTO.FamiCod1];
            wselsubt(type, subtype = {});
            list.set(PRODUCTO.FamiCod1, type);
        })
        .beside();
    list.statusFilter("Ver", PRODUCTO.ElabBaja).beside();

    // Captures the kind by value and serves both the letter 1 and the button. The letter reloads
    // the list from the top, while the button keeps the position.
    const auto modify = [kind](const Row& row) { pproducto(row[PRODUCTO.ElabNro], kind); };
    list.letterColumn(" Op ",
                      {{u'1', modify},
                       {u'E', onSpecification(stages)},
                       {u'A', onSpecification(stageOperations)},
                       {u'X', explore}},
                      Reload::FromTop);
    list.column(" Producto ", PRODUCTO.ElabNro);
    list.column(" Descripción ", PRODUCTO.ElabNom);
    list.column(" Tipo ", PRODUCTO.FamiCod1);
    list.column(" Subtipo ", PRODUCTO.SFamCod1);
    list.column(" Informar ", PRODUCTO.IncETess);
    // The hooks read these two fields from the row although no column shows them, so the query has
    // to bring them along.
    list.carry({PRODUCTO.SpecNro, PRODUCTO.ElabElabs});

    const QString noSpecification = "El producto no tiene especificación asignada";
    // The cost report is not installed: asking first where it should go would lead nowhere.
    const auto print = [] { notInstalled("rcostoprod"); };
    list.withoutRow("Debe seleccionar un producto");
    list.action(Actions::confirm).tip("Modifica el producto seleccionado (1)");
    list.action(Actions::prompt).entry("seleccionar");
    list.addAction([kind] { pproducto({}, kind); }, "Ingresar Datos ->F6", Reload::FromTop);
    list.rowAction("análisis", onSpecification(stageOperations, noSpecification), Reload::No)
        .button("analisis.bmp", "Análisis y correcciones de la especificación del producto (A)");
    list.rowAction("etapas", onSpecification(stages, noSpecification), Reload::No)
        .button("etapas.bmp", "Etapas de la especificación del producto (E)");
    list.rowAction("modificar", modify, Reload::KeepingPosition).button("modifica.bmp", "Modificar");
    list.rowAction(
            "visualizar",
            [](const Row& row) {
                // pverproducto takes a reference it could change, so it gets a copy of the code.
                QString code = row[PRODUCTO.ElabNro];
                pverproducto(code);
            },
            Reload::No)
        .button("Ver.bmp", "Ver Información");
    list.rowAction("explorar", explore, Reload::No)
        .button("explorar.bmp", "Explorar elaboración del producto indicado (X)");
    list.rowAction(
            "ver lotes", [](const Row& row) { productLinks().lots(row[PRODUCTO.ElabNro]); }, Reload::No)
        .button("verlotes.bmp", "Ver Lotes");
    list.listAction("imprimir", print, Reload::No).button("Imprimir.bmp", "Emite Reportes ->F3").key("F3");
    list.idleAction("eliminar", "Eliminar.bmp", "Eliminar producto seleccionado");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");
    list.run();
}

} // namespace talmira
