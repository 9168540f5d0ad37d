/*
 * Lets the user create a container, edit one or change just its code. Both dialogs check the code
 * against the other containers of the winery while it is typed in, and write inside book() on
 * confirming. Editing goes through change(), which locks the container, compares it with the row
 * read on opening and checks the wine it holds before writing. rename() is shared by both ways of
 * changing a code.
 */
#include "cellar/standins/objects.h"
#include "forms/dialog.h"
#include "products/programs.h"
#include "runtime/session/login_globals.h"

namespace talmira {

namespace {

/// Two containers of one winery with the same code could not be told apart in a work order.
void requireUnusedCode(const QString& code, qint64 container, qint64 winery)
{
    refuseIf(isBlank(code), "Debe indicar un código.");
    // The container itself is left out of the search, so that it can keep its own code.
    refuseIf(from(DEPOSITO)
                 .join(OBJETOS, OBJETOS.PileNro == DEPOSITO.PileNro)
                 .where(DEPOSITO.PileCod == code && OBJETOS.ObjCod != container
                        && liesIn(OBJETOS.objPadre, winery))
                 .exists(),
             "Ya hay un recipiente con ese código en la bodega.");
}

void rename(const Row& container, const QString& code)
{
    // The code is stored with the container and again in two columns of its map object; changing
    // one without the others would show different names for the same container.
    update(DEPOSITO, {{DEPOSITO.PileCod, code}}, DEPOSITO.PileNro == container[OBJETOS.PileNro]);
    update(OBJETOS, {{OBJETOS.ObjAlt, code}, {OBJETOS.objDesV, code}},
           OBJETOS.ObjCod == container[OBJETOS.ObjCod]);
}

// Refuses settings that the present wine would contradict: a single-lot container with several
// lots, or a capacity below what is held. Lots of 150 and 100 in the unit of the capacity add up
// to 250, so 225 is refused, while 0 sets no limit.
void checkContentsFit(qint64 container, const Quantity& capacity, bool multiLot)
{
    const auto lots = lotsIn(container);
    refuseIf(lots.size() > 1 && !multiLot, "El recipiente contiene varios lotes.");
    Decimal held;
    for (const Lot& lot : lots)
        held += converted(lot.quantity, capacity.unit).value_or(0);
    refuseIf(capacity.amount > 0 && held > capacity.amount,
             "El recipiente ya contiene " + quantityText({held, capacity.unit}) + '.');
}

void change(const Row& asRead, const Form& form)
{
    const qint64 container = asRead[OBJETOS.ObjCod];
    lockContainer(container);
    // Compared under the lock, so that a change made while the dialog was open is noticed instead
    // of being overwritten.
    refuseIf(containerRow(container).valuesOf(DEPOSITO.columns()) != asRead.valuesOf(DEPOSITO.columns()),
             "DEPOSITO fue modificada.");
    checkContentsFit(container, {form[DEPOSITO.PileCap], form[DEPOSITO.PileMed]},
                     form[DEPOSITO.PileMulti] == u"S");
    // This writes DEPOSITO only; rename() then carries the code to the map object.
    update(DEPOSITO, form.values());
    rename(asRead, form[DEPOSITO.PileCod]);
}

Row newContainer(QChar type)
{
    const bool isVessel = type == u'V';
    // A usual unit of 0 is raised to 1 below, so a new container starts with a unit.
    const int usualUnit = isVessel ? UnidxDef().vessel : UnidxDef().tank;
    return Row(DEPOSITO, {{DEPOSITO.PileCod, FreeContainerCodes().after(isVessel       ? "B000"
                                                                        : type == u'A' ? "ALM0"
                                                                                       : "TK00")},
                          {DEPOSITO.PileTipo, QString(type)},
                          {DEPOSITO.PileCap, isVessel ? 225 : 0},
                          {DEPOSITO.PileMed, std::max(usualUnit, 1)},
                          {DEPOSITO.PileMulti, type == u'A' ? "S" : "N"}});
}

} // namespace

void precipiente(qint64 container, qint64 parent, QChar type)
{
    // A type that is not a letter becomes D, which takes its code from the TK00 series.
    const Row stored = container != 0 ? containerRow(container) : newContainer(type.isLetter() ? type : u'D');
    // A new container has no place yet, so its winery is found from the parent.
    const qint64 winery = wineryHolding(container != 0 ? container : parent);

    Dialog dialog({.name = "PRecipiente",
                   .title = container != 0 ? "Recipiente" : "Nuevo recipiente",
                   .picture = "modifica"});
    dialog.field("Código", DEPOSITO.PileCod).rule([&] {
        requireUnusedCode(dialog[DEPOSITO.PileCod], container, winery);
    });
    dialog.field("Tipo", DEPOSITO.PileTipo).choices(containerTypes()).readOnly();
    dialog.field("Capacidad", DEPOSITO.PileCap).tip("0: sin límite");
    dialog.field({}, DEPOSITO.PileMed).choices(unitChoices(u'C')).beside();
    dialog.field("Admite varios lotes", DEPOSITO.PileMulti).checkBox();
    // Loads every column, also those without a field such as PileNro, because change() writes the
    // form's values back as a whole.
    for (const Term& column : DEPOSITO.columns())
        dialog.setValue(column, stored.value(column));

    dialog.onConfirm([&] {
        book([&] {
            if (container != 0)
                return change(stored, dialog);
            createContainer({.parent = parent,
                             .type = ContainerType(dialog[DEPOSITO.PileTipo].at(0).toLatin1()),
                             .code = dialog[DEPOSITO.PileCod],
                             .capacity = dialog[DEPOSITO.PileCap],
                             .unit = dialog[DEPOSITO.PileMed],
                             .multiLot = dialog[DEPOSITO.PileMulti] == u"S"});
        });
    });
    dialog.run();
}

void wsetcoddep(qint64 container)
{
    const Row stored = containerRow(container);
    Dialog dialog({.name = "WSetCodDep", .title = "Código del recipiente", .picture = "modifica"});
    dialog.field("Código", DEPOSITO.PileCod).byDefault(stored[DEPOSITO.PileCod]).rule([&] {
        requireUnusedCode(dialog[DEPOSITO.PileCod], container, wineryHolding(container));
    });
    dialog.onConfirm([&] { book([&] { rename(stored, dialog[DEPOSITO.PileCod]); }); });
    dialog.run();
}

} // namespace talmira
