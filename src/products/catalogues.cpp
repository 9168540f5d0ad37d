/*
 * Defines the editors for product types, presentation templates and units of measure, and the
 * pickers for super types and specifications. Each function declares its fields, rules and
 * refusals on a form object and then hands over control with run(), or does it all in one
 * pickFromCatalogue call. The rules are lambdas that refer to the local form, so they read its
 * values at the moment they run. Results go back to the caller through reference parameters.
 */
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/specifications.h"
#include "forms/catalogue.h"
#include "forms/transaction.h"
#include "products/programs.h"

namespace talmira {

void tfamilias(QString& type)
{
    Transaction form({.name = "TFamilias", .title = "Tipos y subtipos"}, FAMILIAS);
    form.key("Tipo", FAMILIAS.FamiCod).required("Debe indicar un código.");
    form.field("Descripción", FAMILIAS.FamiDes).required("Debe indicar una descripción.");
    form.refuseDeleteIfUsedBy(PRODUCTO.FamiCod1, "Producto");
    form.refuseDeleteIfUsedBy(SUBFAM.FamiCod, "Subtipo");

    Grid& subtypes = form.grid(SUBFAM);
    subtypes.key("Subtipo", SUBFAM.SFamCod).required("Debe indicar un código.");
    subtypes.column("Descripción del subtipo", SUBFAM.SFamDes).required("Debe indicar una descripción.");
    // A subtype is identified by its type and its own code together, so both columns are compared;
    // the subtype code alone could match products of another type.
    subtypes.refuseDeleteIfUsedBy({PRODUCTO.FamiCod1, PRODUCTO.SFamCod1}, "Producto");

    // Runs after a store, so the caller gets the type last stored, and its argument stays as it
    // was if nothing is stored.
    form.afterStored([&](Mode) { type = form[FAMILIAS.FamiCod]; });
    form.chooseWith(wseltipo);
    form.showMoveButtons();
    form.onConflict(AfterConflict::keepTypedShowChanges());
    subtypes.onConflict(AfterConflict::keepTypedShowChanges());
    // The form starts from a copy, because afterStored writes to type while the form is still
    // running.
    form.run(QString(type));
}

void tpllapresent(int number)
{
    Transaction form({.name = "TPllaPresent", .title = "Plantilla de presentación"}, PLLAPRES);
    form.key("Código", PLLAPRES.PresNro).mask(digits(5).blankWhenZero());
    form.field("Descripción", PLLAPRES.PresDes).required("Debe indicar una descripción.");
    form.numberedBy([] { return nextNumber(Numerator::PresentationTemplate); });
    form.forOneRecord();
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(number);
}

void tmedidas()
{
    constexpr int lastFixedUnit = 3;
    GridEditor grid({.name = "TMedidas", .title = "Unidades de medida"}, MEDIDA);
    // Units with codes up to 3 keep their base and factor once they exist. A row being inserted is
    // not held back, whatever its code.
    const auto isFixed = [&] {
        return grid.mode() != Mode::Insert && grid[MEDIDA.Cod_medida] <= lastFixedUnit;
    };
    grid.key("Código", MEDIDA.Cod_medida);
    grid.column("Nombre", MEDIDA.MediDes).required("Debe indicar un nombre.");
    grid.column("Símbolo", MEDIDA.MediSimb);
    grid.column("Unidad base", MEDIDA.MediBase).tip("0: es su propia base").skippedWhen(isFixed).rule([&] {
        // Zero is shorthand for the unit itself: unit 7 with base 0 gets base 7. With base 2 it is
        // accepted only if unit 2 is stored with base 2, so a base given here leads straight to a
        // unit that is its own base, with no chain to follow.
        if (grid[MEDIDA.MediBase] == 0)
            grid.set(MEDIDA.MediBase, grid[MEDIDA.Cod_medida]);
        const int base = grid[MEDIDA.MediBase];
        refuseIf(base != grid[MEDIDA.Cod_medida]
                     && !from(MEDIDA).where(MEDIDA.Cod_medida == base && MEDIDA.MediBase == base).exists(),
                 "La unidad base debe ser una unidad que sea su propia base.");
    });
    grid.column("Factor", MEDIDA.MediFact)
        .byDefault(1)
        .tip("Unidades base que hay en una de ésta")
        .skippedWhen(isFixed)
        .rule([&] {
            refuseIf(grid[MEDIDA.MediFact] <= 0, "El factor debe ser mayor que cero.");
            // A base measures itself, so unit 7 with base 7 must have factor 1, while unit 7 with
            // base 2 may have any factor above zero.
            refuseIf(grid[MEDIDA.MediBase] == grid[MEDIDA.Cod_medida] && grid[MEDIDA.MediFact] != 1,
                     "El factor de una unidad base es 1.");
        });
    grid.column("Cantidades", MEDIDA.MediCant).checkBox();
    grid.column("Dosis", MEDIDA.MediDosis).checkBox();
    grid.column("Análisis", MEDIDA.MediAnalis).checkBox();

    grid.deleteRule([&] {
        refuseIf(isFixed(), "Las unidades 0 a 3 no se pueden eliminar.");
        const int unit = grid[MEDIDA.Cod_medida];
        // A base unit refers to itself, so its own row is left out of the search; otherwise no
        // base could ever be deleted.
        refuseIf(from(MEDIDA).where(MEDIDA.MediBase == unit && MEDIDA.Cod_medida != unit).exists(),
                 inUseRefusal("Unidad de medida"));
    });
    grid.refuseDeleteIfUsedBy(PRODUCTO.Cod_medida, "Producto");
    grid.refuseDeleteIfUsedBy(OPERA.OperMedCod, "Operación");
    grid.refuseDeleteIfUsedBy(LOTES.LoteMed, "Lote");
    grid.refuseDeleteIfUsedBy(DEPOSITO.PileMed, "Recipiente");
    grid.onConflict(AfterConflict::keepTypedShowChanges());
    grid.run();
    // The session keeps its own table of units, which must be read again once the grid closes or
    // other screens would go on with the old one.
    reloadUnits();
}

void wselsupertipo(int& superType)
{
    // The picker also carries an editor for the catalogue, which refuses to delete a super type
    // that a product uses. The specification picker below is given none.
    pickFromCatalogue({.name = "WSelSuperTipo", .title = "Seleccionar Súper tipo"}, SUPERTIP.STipoNro,
                      SUPERTIP.STipoDes, superType,
                      CatalogueEditor{.info = {.name = "TSuperTipo", .title = "Súper tipo"},
                                      .usedBy = {{PRODUCTO.STipoNro, "Producto"}},
                                      .moreFields = {{"Abreviatura", SUPERTIP.STipoAbrv}},
                                      .afterConflict = AfterConflict::keepTypedShowChanges()});
}

void wselespec(int& specification)
{
    pickFromCatalogue({.name = "WSelEspec", .title = "Seleccionar Especificación"}, ESPEC.SpecNro,
                      ESPEC.specDes, specification);
}

} // namespace talmira
