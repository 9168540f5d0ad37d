/*
 * Moves wine between containers and moves vessels between places, writing both to the stock and to
 * TMOVIM. rack() locks the two containers, picks the lots and passes each to rackLot(), which
 * draws, pours and records; transferVessel() leaves the wine where it is and changes only the
 * vessel's place. In both, booking.keep() is the last step, so a refusal at any earlier point
 * leaves without reaching it.
 */
#include "cellar/books.h"
#include "database/tables/cellar.h"
#include "database/tables/orders.h"

namespace talmira {

namespace {

/// A move takes the number of its last row of STOCK, so that both tables tell the same order of events.
void recordMove(const MoveCause& cause, qint64 number, std::initializer_list<Assignment> details)
{
    insert(TMOVIM, Row(TMOVIM, details)
                       .set(TMOVIM.trabNro, cause.order)
                       .set(TMOVIM.trabSNro, cause.subOrder)
                       .set(TMOVIM.TrabLin, cause.line)
                       .set(TMOVIM.movNro, number)
                       .set(TMOVIM.movFecha, cause.moment));
}

/// Rounding here would make wine appear or vanish.
Decimal exactAmountIn(const Quantity& quantity, int unit)
{
    // Converts to the precision of a lot and back again, and accepts only an unchanged amount.
    // With two decimals, 1.2 l would become 0.01 hl, which is 1 l on the way back, so it is
    // refused.
    const Decimal amount = lotAmount(quantity, unit);
    if (amountIn({amount, unit}, quantity.unit) != quantity.amount)
        throw CellarRefusal(ErrorCode::UnitsDoNotConvert,
                            QString("No se puede expresar %1 con exactitud en la unidad del lote de destino.")
                                .arg(quantityText(quantity)));
    return amount;
}

void rackLot(Lot lot, Decimal amount, const Container& destination, const MoveCause& cause)
{
    const StockEntry entry{StockEntry::racking, cause.moment.date(), cause.reference};
    // Taken before the draw, because lot.container is tested again after it and may be zero by
    // then.
    const qint64 origin = lot.container;
    draw(lot, amount, entry);

    auto receiver = lotToJoin(destination, lot.elaboration);
    // With no lot to join, a lot that still has wine in its container stays there and a new one of
    // the same elaboration and unit is created. A lot that has left its container goes on under
    // its own number.
    if (!receiver)
        receiver = lot.container ? createLot(lot.elaboration, lot.quantity.unit, entry.date) : lot;
    const Decimal received = exactAmountIn({amount, lot.quantity.unit}, receiver->quantity.unit);
    // movCant is in the unit of the giving lot and movCantDes in that of the receiving one;
    // undoing the move draws the second and pours back the first.
    recordMove(cause, pour(*receiver, received, destination, entry),
               {{TMOVIM.movTipo, "M"},
                {TMOVIM.movObjOri, origin},
                {TMOVIM.movObjDes, destination.object},
                {TMOVIM.movLoteOri, lot.number},
                {TMOVIM.movLoteDes, receiver->number},
                {TMOVIM.movCant, amount},
                {TMOVIM.movCantDes, received}});
}

std::vector<Lot> lotsToRack(qint64 origin, const Racking& racking)
{
    std::vector<Lot> lots = lotsIn(origin);
    if (racking.lot)
        std::erase_if(lots, [&](const Lot& lot) { return lot.number != racking.lot; });
    if (lots.empty() && racking.lot)
        throw CellarRefusal(ErrorCode::LotNotThere,
                            QString("El lote %1 no está en %2.").arg(racking.lot).arg(placeName(origin)));
    if (lots.empty())
        throw CellarRefusal(ErrorCode::NotEnoughWine, placeName(origin) + " se encuentra vacío.");
    // Without a lot number, wine from several lots can only be moved as a whole: if the container
    // holds 300 in two lots, asking for 300 passes and 200 is refused.
    if (lots.size() > 1) {
        const Quantity contents = contentsOf(origin);
        if (lotAmount(racking.quantity, contents.unit) != contents.amount)
            throw CellarRefusal(ErrorCode::WrongQuantity,
                                QString("%1 contiene varios lotes: indique uno, o mueva el total de %2.")
                                    .arg(placeName(origin), quantityText(contents)));
    }
    return lots;
}

} // namespace

void rack(const Racking& racking, const MoveCause& cause)
{
    Booking booking;
    const auto [origin, destination] =
        lockContainers(soleContainerIn(racking.origin), soleContainerIn(racking.destination));
    if (origin.object == destination.object)
        throw CellarRefusal(ErrorCode::WrongPlace, "El origen y el destino son el mismo recipiente.");

    // The lots are read after the containers are locked, so the amounts checked are those that get
    // moved.
    const std::vector<Lot> lots = lotsToRack(origin.object, racking);
    for (const Lot& lot : lots) {
        // Several lots at this point mean that the total was asked for, so each goes with its full
        // amount. A single lot gives the quantity requested, converted to its own unit.
        const Decimal amount =
            lots.size() > 1 ? lot.quantity.amount : lotAmount(racking.quantity, lot.quantity.unit);
        rackLot(lot, amount, destination, cause);
    }
    booking.keep();
}

qint64 standVessel(const Container& vessel, qint64 place, const StockEntry& entry)
{
    // The place is held both by the vessel's object and by the LOTDEP rows of its lots, so the two
    // change together.
    update(OBJETOS, {{OBJETOS.objPadre, place}, {OBJETOS.objEmpr, mapcode::companyNumber(place)}},
           OBJETOS.ObjCod == vessel.object);
    update(LOTDEP, {{LOTDEP.loteObjPad, place}}, LOTDEP.ObjCod == vessel.object);
    const std::vector<Lot> lots = lotsIn(vessel.object);
    // The amount is 0 because no wine enters or leaves. The row names the first lot, or an empty
    // one for an empty vessel, and its number becomes that of the move.
    return recordStock(entry, lots.empty() ? Lot() : lots.front(), vessel.object, 0);
}

void transferVessel(qint64 vessel, qint64 destination, const MoveCause& cause)
{
    Booking booking;
    const Container moved = lockContainer(soleContainerIn(vessel));
    if (moved.type != ContainerType::Vessel)
        throw CellarRefusal(ErrorCode::WrongPlace, placeName(moved.object) + " no es una vasija.");
    const std::vector<qint64> free = freeLocationsIn(destination);
    if (free.empty())
        throw CellarRefusal(ErrorCode::LocationTaken,
                            QString("No hay una ubicación libre en %1.").arg(placeName(destination)));

    // The moved container was read before standVessel() changes its place, so moved.parent still
    // gives the origin.
    recordMove(cause,
               standVessel(moved, free.front(), {StockEntry::transfer, cause.moment.date(), cause.reference}),
               {{TMOVIM.movTipo, "T"},
                {TMOVIM.movVasija, moved.object},
                {TMOVIM.movObjOri, moved.parent},
                {TMOVIM.movObjDes, free.front()}});
    booking.keep();
}

} // namespace talmira
