/*
 * Makes the lines of an order from objects of the map: rackings of containers or lots, transfers
 * of vessels, and corrections. Each program resolves the codes it is given to containers or
 * vessels, checks them, and adds to the caller's list without touching what it holds already.
 * Nothing is written to the database here.
 */
#include "database/tables/cellar.h"
#include "database/tables/operations.h"
#include "forms/dialog.h"
#include "mapconsole/console_programs.h"
#include "operations/programs.h"
#include "products/programs.h"

namespace talmira {

namespace {

void addRacking(PanelLines& lines, const LineWork& work)
{
    refuseIf(work.origin == work.destination, "El origen y el destino son el mismo recipiente.");
    lines.push_back({PanelLine::Kind::Racking, plainRacking, work});
}

// Refuses a lot that no longer exists as well as one with container 0, so callers can use the
// container without testing it.
Lot standingLot(qint64 number)
{
    const auto lot = findLot(number);
    refuseIf(!lot || lot->container == 0, QString("El lote %1 ya no está en ningún recipiente.").arg(number));
    return *lot;
}

bool isVessel(qint64 container)
{
    return from(OBJETOS)
        .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
        .where(OBJETOS.ObjCod == container && DEPOSITO.PileTipo == "V")
        .exists();
}

} // namespace

// An origin may be a container or a place with many, and each container in it gives a line of its
// own. The destination must resolve to a single container, found once for all of them.
void pauxigmov(PanelLines& lines, const std::vector<qint64>& origins, qint64 destination)
{
    const qint64 target = soleContainerIn(destination);
    for (const qint64 origin : origins) {
        for (const qint64 container : containersIn(origin)) {
            Quantity contents = contentsOf(container);
            // A container named by itself may be empty now, and filled by an earlier line.
            if (container != origin && (contents.amount.isZero() || container == target))
                continue;
            // A container without a unit gets the default one for tanks, so that the quantity
            // typed later has a unit.
            if (contents.unit == 0)
                contents.unit = UnidxDef().tank;
            addRacking(lines, {.origin = container, .destination = target, .quantity = contents});
        }
    }
}

// Takes the whole lot from the container where it stands now. The lot's number also goes into the
// notes, for the line itself shows the container.
void pauxigmol(PanelLines& lines, const std::vector<qint64>& lots, qint64 destination)
{
    const qint64 target = soleContainerIn(destination);
    for (const qint64 number : lots) {
        const Lot lot = standingLot(number);
        addRacking(lines, {.origin = lot.container,
                           .lot = number,
                           .destination = target,
                           .quantity = lot.quantity,
                           .notes = QString("Lote %1").arg(number)});
    }
}

// Origins are narrowed to containers of type V, so tanks and stores in a place are left out
// without a message.
void pauxigmovvas(PanelLines& lines, const std::vector<qint64>& origins, qint64 destination)
{
    std::vector<qint64> vessels;
    for (const qint64 origin : origins)
        std::ranges::copy_if(containersIn(origin), std::back_inserter(vessels), isVessel);
    refuseIf(vessels.empty(), "No hay vasijas para mover en el origen indicado.");
    // One location may be taken now, and freed by an earlier line.
    const bool isLocation = destination >= mapcode::companyStep && mapcode::position(destination) != 0;
    // A location counts as one free place, whatever stands there. A leg counts its free locations:
    // with 2 free, 3 vessels are refused before a line is added.
    const size_t room = isLocation ? 1 : freeLocationsIn(destination).size();
    refuseIf(
        vessels.size() > room,
        QString("En %1 no hay ubicaciones libres para %2. Indique una pierna, una escala o una ubicación "
                "con lugar.")
            .arg(placeName(destination),
                 vessels.size() == 1 ? "la vasija" : QString("%1 vasijas").arg(vessels.size())));
    // Each line keeps the destination as it was given, not a location chosen within it. The
    // quantity is one vessel.
    for (const qint64 vessel : vessels)
        lines.push_back({PanelLine::Kind::Transfer,
                         plainTransfer,
                         {.origin = vessel, .destination = destination, .quantity = {1}}});
}

void pauxigcorr(PanelLines& lines, const std::vector<MapKey>& objects)
{
    const Variable<QString> operation(OPERA.OperCod.mask());
    const Variable<Decimal> dose(panelQuantityMask());
    const Variable<QString> symbol(chars(7));
    Dialog dialog({.name = "PAuxIGCorr", .title = "Corrección", .picture = "materia"});
    dialog.field("Corrección", operation)
        .required("Indique la corrección.")
        .lookUp(OPERA, "No existe esa corrección.")
        .rule([&] {
            // Runs on the OPERA row found by the lookup, whose type must be C. It also shows the
            // symbol of the operation's unit beside the dose.
            refuseIf(dialog[OPERA.OperTipo] != "C", "Esa operación no es una corrección.");
            QString text;
            pgetsimbolo(dialog[OPERA.OperMedCod], text);
            dialog.set(symbol, text);
        })
        .prompt([](QString& code) { wseloperxtipo(u'C', code); });
    dialog.echo(OPERA.OperDesc);
    dialog.field("Dosis", dose);
    dialog.echo(symbol);
    // Leaving the dialog adds no lines, and the panel ignores an empty list.
    if (!dialog.run())
        return;

    for (const auto& [kind, code] : objects) {
        // The same dose and unit go to every object. A correction has no origin: the object is the
        // destination, or for a lot, the container that holds it.
        LineWork work{.destination = code, .quantity = {dialog[dose], dialog[OPERA.OperMedCod]}};
        if (kind == MapKind::Lot) {
            work.destination = standingLot(code).container;
            work.notes = QString("Lote %1").arg(code);
        }
        lines.push_back({PanelLine::Kind::Correction, dialog[operation], work});
    }
}

} // namespace talmira
