/*
 * Reads and writes the work of one order line. Quantity, unit, notes and attention flag live in
 * the line's TLINEAS row; origin with lot, and destination, are stored as separate TOBJETOS rows.
 * Reading folds these into one LineWork, and writing updates the line and replaces its objects as
 * one unit. A new line first takes its number under the order's lock, then goes through the same
 * writing path.
 */
#include "orders/order_records.h"

namespace talmira {

namespace {

const DaxProgram self("PupOrLin", "Modifica una línea de trabajo");

constexpr int highestLine = 999;

// An object of 0 writes no row, so a line without origin or destination simply has fewer rows.
void storeObject(LineKey line, int number, const char* role, qint64 object, qint64 lot)
{
    if (object == 0)
        return;
    insert(TOBJETOS, {{TOBJETOS.trabNro, line.order.number},
                      {TOBJETOS.trabSNro, line.order.sub},
                      {TOBJETOS.TrabLin, line.line},
                      {TOBJETOS.tobjNro, number},
                      {TOBJETOS.tobjRol, role},
                      {TOBJETOS.ObjCod, object},
                      {TOBJETOS.LoteNro, lot}});
}

int appendLine(OrderKey order, const QString& operation, const LineWork& work)
{
    const auto header = lockOrder(order);
    if (!header)
        return recordError(ErrorCode::OrderNotFound, self, orderContext(order));
    if (!isDraft((*header)[TRABAJOS.trabStat]))
        return recordError(ErrorCode::LineNotDraft, self, orderContext(order));
    const int highestStored = from(TLINEAS).where(ofOrder(TLINEAS, order)).value(maximumOf(TLINEAS.TrabLin));
    const int line = std::max((*header)[TRABAJOS.trabUltLin], highestStored) + 1;
    if (line > highestLine)
        return recordError(ErrorCode::TooManyLines, self, orderContext(order));

    update(TRABAJOS, {{TRABAJOS.trabUltLin, line}}, ofOrder(TRABAJOS, order));
    insert(TLINEAS, {{TLINEAS.trabNro, order.number},
                     {TLINEAS.trabSNro, order.sub},
                     {TLINEAS.TrabLin, line},
                     {TLINEAS.trabLiStat, OrderStatus::Draft},
                     {TLINEAS.trabOper, operation}});
    // The draft row must exist by now, because setLineWork locks it and only updates it.
    return setLineWork({order, line}, work);
}

} // namespace

LineWork lineWork(LineKey line)
{
    return lineWork(line, from(TLINEAS).where(ofLine(TLINEAS, line)).first().value_or(Row(TLINEAS)));
}

LineWork lineWork(LineKey line, const Row& row)
{
    LineWork work{.quantity = {row[TLINEAS.trabCant], row[TLINEAS.trabLiMed]},
                  .notes = row[TLINEAS.trabLiInfo],
                  .needsAttention = row[TLINEAS.trabLiAten] == "S"};
    for (const Row& object : from(TOBJETOS).where(ofLine(TOBJETOS, line)).all()) {
        // Every role but "O" is read as the destination, whose lot is ignored; setLineWork stores
        // 0 there.
        if (object[TOBJETOS.tobjRol] == "O") {
            work.origin = object[TOBJETOS.ObjCod];
            work.lot = object[TOBJETOS.LoteNro];
        } else {
            work.destination = object[TOBJETOS.ObjCod];
        }
    }
    return work;
}

int setLineWork(LineKey line, const LineWork& work)
{
    return allOrNothing([&] {
        if (const int error = lockDraftLine(line, self))
            return error;
        update(TLINEAS,
               {{TLINEAS.trabCant, work.quantity.amount},
                {TLINEAS.trabLiMed, work.quantity.unit},
                {TLINEAS.trabLiInfo, work.notes},
                {TLINEAS.trabLiAten, work.needsAttention ? "S" : "N"}},
               ofLine(TLINEAS, line));
        // storeObject only inserts, so the old rows go first; otherwise a cleared origin would
        // still be found by lineWork.
        pborratobjetos(line);
        storeObject(line, 1, "O", work.origin, work.lot);
        storeObject(line, 2, "D", work.destination, 0);
        return 0;
    });
}

int addLine(OrderKey order, const QString& operation, const LineWork& work)
{
    return allOrNothing([&] { return appendLine(order, operation, work); });
}

} // namespace talmira
