#include "cellar/books.h"
#include "database/tables/orders.h"
#include "database/tables/stock.h"

namespace talmira {

namespace {

// An undone move leaves TMOVIM, so whatever is found there after a move still stands.

/// The lot as a move left it.
Lot untouchedLot(qint64 number, qint64 move)
{
    const bool racked =
        from(TMOVIM)
            .where((TMOVIM.movLoteOri == number || TMOVIM.movLoteDes == number) && TMOVIM.movNro > move)
            .exists();
    const bool booked = from(STOCK)
                            .where(STOCK.stkmLote == number && STOCK.stkmNro > move
                                   && isOneOf(STOCK.stkmTipo, {StockEntry::intake, StockEntry::sale,
                                                               StockEntry::loss, StockEntry::consumption}))
                            .exists();
    const auto lot = findLot(number);
    if (!lot || racked || booked)
        throw CellarRefusal(ErrorCode::LaterMoves,
                            QString("El lote %1 tiene movimientos posteriores.").arg(number));
    return *lot;
}

void undoRacking(const Row& move, const StockEntry& entry)
{
    Container origin = lockContainers(move[TMOVIM.movObjOri], move[TMOVIM.movObjDes]).first;
    if (!origin.multiLot)
        origin.capacity = {}; // It gets back only what it held, even if that was too much.
    Lot giver = untouchedLot(move[TMOVIM.movLoteOri], move[TMOVIM.movNro]);
    Lot receiver = untouchedLot(move[TMOVIM.movLoteDes], move[TMOVIM.movNro]);
    draw(receiver, move[TMOVIM.movCantDes], entry);
    pour(giver.number == receiver.number ? receiver : giver, move[TMOVIM.movCant], origin, entry);
}

void undoTransfer(const Row& move, const StockEntry& entry)
{
    const Container vessel = lockContainer(move[TMOVIM.movVasija]);
    if (from(TMOVIM).where(TMOVIM.movVasija == vessel.object && TMOVIM.movNro > move[TMOVIM.movNro]).exists())
        throw CellarRefusal(
            ErrorCode::LaterMoves,
            QString("La vasija de %1 tiene traslados posteriores.").arg(placeName(vessel.object)));
    const qint64 origin = move[TMOVIM.movObjOri];
    if (kindOf(origin) != "B")
        requireFreeLocation(origin);
    standVessel(vessel, origin, entry);
}

/// A material is only ever added back, so later moves of its lot do not stand in the way: only a lot that has
/// gone on to another container does.
void undoConsumption(const Row& move, const StockEntry& entry)
{
    const qint64 number = move[TMOVIM.movLoteOri];
    auto lot = findLot(number);
    if (!lot || (lot->container && lot->container != move[TMOVIM.movObjOri]))
        throw CellarRefusal(
            ErrorCode::LaterMoves,
            QString("El lote %1 ya no está en %2.").arg(number).arg(placeName(move[TMOVIM.movObjOri])));
    Container container = lockContainer(move[TMOVIM.movObjOri]);
    container.capacity = {}; // It gets back what it held.
    pour(*lot, move[TMOVIM.movCant], container, entry);
}

} // namespace

bool hasMoves(int order)
{
    return from(TMOVIM).where(TMOVIM.trabNro == order).exists();
}

void forgetMoves(int order, int subOrder)
{
    removeWhere(TMOVIM, TMOVIM.trabNro == order && TMOVIM.trabSNro == subOrder);
}

void undoMoves(int order, const QString& reference)
{
    Booking booking;
    const StockEntry entry{StockEntry::reversal, today(), reference};
    for (const Row& move :
         from(TMOVIM).where(TMOVIM.trabNro == order).orderBy({descending(TMOVIM.movNro)}).all()) {
        if (move[TMOVIM.movTipo] == "T")
            undoTransfer(move, entry);
        else if (move[TMOVIM.movTipo] == "C")
            undoConsumption(move, entry);
        else
            undoRacking(move, entry);
        removeWhere(TMOVIM, hasKey(TMOVIM, keyOf(TMOVIM, move)));
    }
    booking.keep();
}

} // namespace talmira
