/*
 * Reads lots together with the container they lie in, and changes their quantity by drawing and
 * pouring. Both operations make their checks first, then change the caller's Lot, store it and
 * record a signed stock movement, so the Lot in memory keeps step with its row. A lot's place is a
 * separate link row in LOTDEP, which goes away when the lot is emptied.
 */
#include "cellar/books.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "runtime/session/session.h"

namespace talmira {

namespace {

Lot lotFrom(const Row& row)
{
    // The row must come from a query that joins LOTES with LOTDEP, as the container is taken from
    // the link.
    return {.number = row[LOTES.LoteNro],
            .elaboration = {row[LOTES.EmprNro], row[LOTES.ElabFch], row[LOTES.ElabNro]},
            .quantity = {row[LOTES.LoteCant], row[LOTES.LoteMed]},
            .container = row[LOTDEP.ObjCod]};
}

/// Stores the lot's quantity and its place: a container, or none.
void store(Lot& lot, const Container& container)
{
    // A lot without a container gets status F; one with a container has the status cleared.
    update(LOTES,
           {{LOTES.LoteCant, lot.quantity.amount},
            {LOTES.LotePile, container.number},
            {LOTES.LoteStat, container.object ? "" : "F"}},
           LOTES.LoteNro == lot.number);
    // The exchange records the new place and compares the former one in a single step. When the
    // place is unchanged the link row is left alone; otherwise it is replaced, so a lot has one
    // place at a time.
    if (std::exchange(lot.container, container.object) == container.object)
        return;
    removeWhere(LOTDEP, LOTDEP.LoteNro == lot.number);
    if (container.object)
        insert(LOTDEP, {{LOTDEP.LoteNro, lot.number},
                        {LOTDEP.ObjCod, container.object},
                        {LOTDEP.loteElabNr, lot.elaboration.product},
                        {LOTDEP.loteObjPad, container.parent}});
}

/// What is measured otherwise than the capacity (kilos in a tank of litres) cannot count against it.
void checkCapacity(const Container& container, const std::vector<Lot>& held, const Quantity& added)
{
    // A capacity of zero means no limit.
    if (container.capacity.amount <= 0 || getLocals("chequearcap").toText() == "N")
        return;
    // A container without a unit is measured in the unit of what is added.
    const int unit = container.capacity.unit ? container.capacity.unit : added.unit;
    const auto needed = converted(added, unit);
    Decimal room = container.capacity.amount;
    // The lots held include the one being poured into, still at its former quantity. With a
    // capacity of 1000 and 700 held, room is 300, so adding 400 is refused and adding 300 passes.
    for (const Lot& lot : held)
        room -= converted(lot.quantity, unit).value_or(0);
    if (needed && *needed > room)
        throw CellarRefusal(ErrorCode::OverCapacity,
                            QString("En %1 no caben %2: queda lugar para %3.")
                                .arg(placeName(container.object), quantityText(added),
                                     quantityText({std::max(room, Decimal()), unit})));
}

} // namespace

std::optional<Lot> findLot(qint64 number)
{
    // The left join also finds a lot that lies in no container.
    const auto row =
        from(LOTES).leftJoin(LOTDEP, LOTDEP.LoteNro == LOTES.LoteNro).where(LOTES.LoteNro == number).first();
    return row ? std::optional(lotFrom(*row)) : std::nullopt;
}

std::vector<Lot> lotsIn(qint64 container)
{
    std::vector<Lot> lots;
    // The order by lot number settles which lot comes first: contentsOf takes its unit, and pour
    // names it when it refuses.
    for (const Row& row : from(LOTDEP)
                              .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                              .where(LOTDEP.ObjCod == container)
                              .orderBy({LOTDEP.LoteNro})
                              .all())
        lots.push_back(lotFrom(row));
    return lots;
}

Quantity contentsOf(qint64 container)
{
    const std::vector<Lot> lots = lotsIn(container);
    // An empty container gives amount zero with unit 0; otherwise the total is in the first lot's
    // unit.
    Quantity total{.unit = lots.empty() ? 0 : lots.front().quantity.unit};
    for (const Lot& lot : lots)
        total.amount += amountIn(lot.quantity, total.unit);
    return total;
}

std::optional<Lot> lotToJoin(const Container& container, const Elaboration& elaboration)
{
    const std::vector<Lot> lots = lotsIn(container.object);
    // Company, vintage and product must all match.
    const auto same = std::ranges::find(lots, elaboration, &Lot::elaboration);
    return same == lots.end() ? std::nullopt : std::optional(*same);
}

Lot createLot(const Elaboration& elaboration, int unit, QDate date)
{
    Row row(LOTES, {{LOTES.EmprNro, elaboration.company},
                    {LOTES.ElabFch, elaboration.vintage},
                    {LOTES.ElabNro, elaboration.product},
                    {LOTES.LoteMed, unit},
                    {LOTES.LoteFech, date.isValid() ? date : today()}});
    // A number that is already taken makes the insert fail, and the loop draws the next one.
    do
        row.set(LOTES.LoteNro, nextNumber(Numerator::Lot));
    while (!insertIfNew(LOTES, row));
    // The new lot is empty and has no link row until pour stores it in a container.
    return {.number = row[LOTES.LoteNro], .elaboration = elaboration, .quantity = {0, unit}};
}

qint64 draw(Lot& lot, Decimal amount, const StockEntry& entry)
{
    // Remembered now because storing an emptied lot clears its container, while the movement must
    // still name the place the wine left.
    const qint64 container = lot.container;
    if (amount > lot.quantity.amount)
        throw CellarRefusal(ErrorCode::NotEnoughWine,
                            QString("No se pueden sacar %1 de %2: el lote %3 tiene %4.")
                                .arg(quantityText({amount, lot.quantity.unit}), placeName(container),
                                     QString::number(lot.number), quantityText(lot.quantity)));
    lot.quantity.amount -= amount;
    // Drawing 50 from a lot of 50 also removes it from its container. Drawing 20 leaves 30, and
    // only the quantity is written.
    if (lot.quantity.amount.isZero())
        store(lot, {});
    else
        update(LOTES, {{LOTES.LoteCant, lot.quantity.amount}}, LOTES.LoteNro == lot.number);
    return recordStock(entry, lot, container, -amount);
}

qint64 pour(Lot& lot, Decimal amount, const Container& container, const StockEntry& entry)
{
    const std::vector<Lot> held = lotsIn(container.object);
    // A container that does not admit several lots still takes more of the lot it already holds;
    // only a different lot is refused.
    if (lot.container != container.object && !held.empty() && !container.multiLot) {
        const Lot& other = held.front();
        throw CellarRefusal(ErrorCode::ContainerTaken,
                            QString("%1 contiene el lote %2 (%3 %4) y no admite varios lotes.")
                                .arg(placeName(container.object), QString::number(other.number),
                                     other.elaboration.product, QString::number(other.elaboration.vintage)));
    }
    checkCapacity(container, held, {amount, lot.quantity.unit});
    // The new total must fit the column. This is tested before the Lot or its row changes, so a
    // refusal leaves both as they were.
    if (!LOTES.LoteCant.mask().fits(lot.quantity.amount + amount))
        throw CellarRefusal(ErrorCode::WrongQuantity, "La cantidad es demasiado grande para un lote.");
    lot.quantity.amount += amount;
    store(lot, container);
    return recordStock(entry, lot, container.object, amount);
}

void releaseReservations(int order, int subOrder)
{
    removeWhere(LOTRES, LOTRES.trabNro == order && LOTRES.trabSNro == subOrder);
}

} // namespace talmira
