#include "cellar/objects.h"
#include "companies/programs.h"
#include "forms/dialog.h"
#include "forms/transaction.h"
#include "products/programs.h"
#include "runtime/session/login_globals.h"

namespace talmira {

namespace {

/// Two containers of one winery with the same code could not be told apart in a work order.
void requireUnusedCode(const QString& code, qint64 container, qint64 winery)
{
    refuseIf(isBlank(code), "Debe indicar un código.");
    refuseIf(from(DEPOSITO)
                 .join(OBJETOS, OBJETOS.PileNro == DEPOSITO.PileNro)
                 .where(DEPOSITO.PileCod == code && OBJETOS.ObjCod != container
                        && liesIn(OBJETOS.objPadre, winery))
                 .exists(),
             "Ya hay un recipiente con ese código en la bodega.");
}

/// The map names a container by its code.
void renameObject(const Row& container, const QString& code)
{
    update(OBJETOS, {{OBJETOS.ObjAlt, code}, {OBJETOS.objDesV, code}},
           OBJETOS.ObjCod == container[OBJETOS.ObjCod]);
}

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

Row newContainer(QChar type)
{
    const bool isVessel = type == u'V';
    const int usualUnit = isVessel ? UnidxDef().vessel : UnidxDef().tank;
    return Row(DEPOSITO, {{DEPOSITO.PileCod, FreeContainerCodes().after(isVessel       ? "B000"
                                                                        : type == u'A' ? "ALM0"
                                                                                       : "TK00")},
                          {DEPOSITO.PileTipo, QString(type)},
                          {DEPOSITO.PileCap, isVessel ? 225 : 0},
                          {DEPOSITO.PileMed, std::max(usualUnit, 1)},
                          {DEPOSITO.PileMulti, type == u'A' ? "S" : "N"}});
}

/// The fields of a container, new or stored.
void declareFields(Form& form, qint64 container, qint64 winery)
{
    form.field("Código", DEPOSITO.PileCod).rule([&form, container, winery] {
        requireUnusedCode(form[DEPOSITO.PileCod], container, winery);
    });
    form.field("Tipo", DEPOSITO.PileTipo).choices(containerTypes()).readOnly();
    form.field("Capacidad", DEPOSITO.PileCap).tip("0: sin límite");
    form.field({}, DEPOSITO.PileMed).choices(unitChoices(u'C')).beside();
    form.field("Admite varios lotes", DEPOSITO.PileMulti).checkBox();
}

/// A new container is made by the cellar, which numbers it and places it on the map.
void addContainer(qint64 parent, QChar type)
{
    const Row fresh = newContainer(type.isLetter() ? type : u'D');
    Dialog dialog({.name = "PRecipiente", .title = "Nuevo recipiente", .picture = "modifica"});
    declareFields(dialog, 0, wineryHolding(parent));
    for (const Term& column : DEPOSITO.columns())
        dialog.setValue(column, fresh.value(column));
    dialog.onConfirm([&] {
        book([&] {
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

} // namespace

void precipiente(qint64 container, qint64 parent, QChar type)
{
    if (container == 0)
        return addContainer(parent, type);

    const Row stored = containerRow(container);
    // It reads as the dialog that makes a new container: it neither deletes nor shows a mode.
    Transaction form(
        {.name = "PRecipiente", .title = "Recipiente", .band = Band::Company, .picture = "modifica"},
        DEPOSITO);
    form.forOneRecord();
    form.withoutMoves();
    form.showNoMode();
    form.offerNoDelete();
    form.action(Actions::choose).entry({});
    form.action(Actions::refresh).entry("Refrescar").key("F5"); // as every dialog has it, with nothing to do
    declareFields(form, container, wineryHolding(container));
    // Stock movements take this lock before their containers', so a change waits for them rather than
    // crossing them.
    form.beforeWrite([] { lockNumerator(Numerator::ProductMovement); });
    form.afterWrite([&] {
        checkContentsFit(container, {form[DEPOSITO.PileCap], form[DEPOSITO.PileMed]},
                         form[DEPOSITO.PileMulti] == u"S");
        renameObject(stored, form[DEPOSITO.PileCod]);
    });
    // After another station's lock the typed values stay for the next confirm; its change or removal shows
    // the container as stored at once.
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(stored[DEPOSITO.PileNro]);
}

void wsetcoddep(qint64 container)
{
    const Row stored = containerRow(container);
    QString shown = stored[DEPOSITO.PileCod];
    Dialog dialog({.name = "WSetCodDep", .title = "Código del recipiente", .picture = "modifica"});
    dialog.field("Código", DEPOSITO.PileCod).byDefault(stored[DEPOSITO.PileCod]).rule([&] {
        requireUnusedCode(dialog[DEPOSITO.PileCod], container, wineryHolding(container));
    });
    dialog.onConfirm([&] {
        bool removed = false;
        book([&] {
            // Written only over the code that the dialog showed. After another station's change the stored
            // code takes the typed one's place, with the message, and the next confirm writes what is shown.
            const Key key{stored[OBJETOS.PileNro]};
            if (const auto conflict =
                    changedSinceShown(DEPOSITO, key, Row().setValue(DEPOSITO.PileCod, shown))) {
                const auto now = find(DEPOSITO, key);
                removed = !now;
                if (removed)
                    return;
                dialog.set(DEPOSITO.PileCod, shown = (*now)[DEPOSITO.PileCod]);
                refuse(*conflict);
            }
            update(DEPOSITO, {{DEPOSITO.PileCod, dialog[DEPOSITO.PileCod]}},
                   DEPOSITO.PileNro == stored[OBJETOS.PileNro]);
            renameObject(stored, dialog[DEPOSITO.PileCod]);
        });
        // Nothing is left to write the code on: the dialog says so once and closes.
        if (removed) {
            warn("No se guardó el código: otro usuario eliminó el recipiente.");
            dialog.close();
        }
    });
    dialog.run();
}

} // namespace talmira
