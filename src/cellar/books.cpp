/*
 * Gives the cellar's operations their common locks and writes the rows of STOCK. A change opens a
 * Booking first, then locks its containers, and only then records movements. recordStock writes
 * just the movement and leaves the lot's own quantity to its caller.
 */
#include "cellar/books.h"

#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/stock.h"

namespace talmira {

Booking::Booking()
{
    // The savepoint member is already open when this body runs, so the lock is taken inside it.
    lockNumerator(Numerator::ProductMovement);
}

Container lockContainer(qint64 object)
{
    const auto place = findForUpdate(OBJETOS, {object});
    // An unknown object, one of another kind and one without its DEPOSITO row all end in the same
    // refusal below.
    const auto details = place && (*place)[OBJETOS.objTipo] == "D"
                             ? findForUpdate(DEPOSITO, {(*place)[OBJETOS.PileNro]})
                             : std::nullopt;
    if (!details)
        throw CellarRefusal(ErrorCode::WrongPlace, QString("El objeto %1 no es un recipiente.").arg(object));
    // A blank type is padded to "D", so front() has a letter to read.
    return {.object = object,
            .parent = (*place)[OBJETOS.objPadre],
            .number = (*place)[OBJETOS.PileNro],
            .company = (*place)[OBJETOS.objEmpr],
            .type = ContainerType((*details)[DEPOSITO.PileTipo].leftJustified(1, u'D').front().toLatin1()),
            .capacity = {(*details)[DEPOSITO.PileCap], (*details)[DEPOSITO.PileMed]},
            .multiLot = (*details)[DEPOSITO.PileMulti] == "S"};
}

std::pair<Container, Container> lockContainers(qint64 first, qint64 second)
{
    const Container lower = lockContainer(std::min(first, second));
    const Container higher = lockContainer(std::max(first, second));
    // The caller's order is restored: for 9 and 4, container 4 is locked first, yet the pair
    // returned is 9, 4.
    return first < second ? std::pair(lower, higher) : std::pair(higher, lower);
}

qint64 recordStock(const StockEntry& entry, const Lot& lot, qint64 container, Decimal amount)
{
    const qint64 number = nextNumber(Numerator::ProductMovement);
    insert(STOCK, {{STOCK.stkmNro, number},
                   {STOCK.stkmFech, entry.date.isValid() ? entry.date : today()},
                   {STOCK.stkmTipo, entry.type},
                   {STOCK.stkmProd, lot.elaboration.product},
                   {STOCK.stkmRef, entry.reference},
                   {STOCK.stkmDepo, container},
                   {STOCK.stkmCant, amount},
                   {STOCK.stkmMed, lot.quantity.unit},
                   {STOCK.stkmLote, lot.number}});
    return number;
}

} // namespace talmira
