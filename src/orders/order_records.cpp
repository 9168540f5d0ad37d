/*
 * Reads and locks orders and their lines, decides whether they may change, and writes their
 * status. A caller normally locks through one of the checks, which return 0 or an error that they
 * have already recorded, and then marks the rows. Nothing here commits, so the locks and the
 * updates belong to the caller's transaction.
 */
#include "orders/order_records.h"

namespace talmira {

std::optional<Row> findOrder(OrderKey order)
{
    return find(TRABAJOS, {order.number, order.sub});
}

std::optional<Row> lockOrder(OrderKey order)
{
    return findForUpdate(TRABAJOS, {order.number, order.sub});
}

std::optional<Row> lockLine(LineKey line)
{
    return findForUpdate(TLINEAS, {line.order.number, line.order.sub, line.line});
}

std::vector<Row> lockFamily(int order)
{
    // Sorting by sub-order makes two stations that lock the same family take its rows in the same
    // sequence, so that neither holds a row the other needs first.
    return from(TRABAJOS).where(TRABAJOS.trabNro == order).orderBy({TRABAJOS.trabSNro}).forUpdate().all();
}

Query linesOf(OrderKey order)
{
    // The left join keeps a line whose operation code has no row in OPERA; its description is then
    // empty and the screens fall back to the code.
    return from(TLINEAS)
        .leftJoin(OPERA, OPERA.OperCod == TLINEAS.trabOper)
        .where(ofOrder(TLINEAS, order))
        .orderBy({TLINEAS.TrabLin});
}

RowsAsSeen orderAsSeen(OrderKey order)
{
    return RowsAsSeen({{TRABAJOS, ofOrder(TRABAJOS, order)},
                       {TLINEAS, ofOrder(TLINEAS, order)},
                       {TOBJETOS, ofOrder(TOBJETOS, order)}});
}

RowsAsSeen familyAsSeen(int order)
{
    return RowsAsSeen({{TRABAJOS, TRABAJOS.trabNro == order},
                       {TLINEAS, TLINEAS.trabNro == order},
                       {TOBJETOS, TOBJETOS.trabNro == order}});
}

RowsAsSeen lineAsSeen(LineKey line)
{
    return RowsAsSeen({{TLINEAS, ofLine(TLINEAS, line)}, {TOBJETOS, ofLine(TOBJETOS, line)}});
}

QString shownNumber(const Row& header)
{
    const int sub = header[TRABAJOS.trabSNro];
    return QString::number(header[TRABAJOS.trabAbrv]) + (sub > 0 ? QString("/%1").arg(sub) : QString());
}

QString designation(const Row& header)
{
    return QString("%1 (campaña %2)").arg(shownNumber(header)).arg(header[TRABAJOS.trabCamp]);
}

QString orderContext(OrderKey order)
{
    // The last six digits are kept: number 3000812 with sub-order 0 gives "Orden = 812/0".
    return QString("Orden = %1/%2").arg(order.number % 1'000'000).arg(order.sub);
}

QString lineContext(LineKey line)
{
    return QString("%1, línea %2").arg(orderContext(line.order)).arg(line.line);
}

QString stockReference(const Row& header)
{
    return "OT " + shownNumber(header);
}

int checkActive(const std::optional<Row>& header, OrderKey order, const DaxProgram& program)
{
    if (!header)
        return recordError(ErrorCode::OrderNotFound, program, orderContext(order));
    return isPending((*header)[TRABAJOS.trabStat]) ? 0 : recordError(ErrorCode::OrderNotActive, program);
}

int checkNotFuture(DateTime moment, OrderKey order, const DaxProgram& program)
{
    // A moment equal to the current time passes. The description is read after the check fails, to
    // name the order in the error.
    if (moment <= now())
        return 0;
    QString description;
    pgettrabdes(order, description);
    return recordError(ErrorCode::FulfilmentInFuture, program, "En orden de trabajo: " + description);
}

int lockPendingLine(LineKey line, const DaxProgram& program)
{
    // The header comes first, as the locking order demands. The line is not touched when the order
    // is missing or not active.
    if (const int error = checkActive(lockOrder(line.order), line.order, program))
        return error;
    const auto row = lockLine(line);
    if (row && isPending((*row)[TLINEAS.trabLiStat]))
        return 0;
    return recordError(row ? ErrorCode::LineNotPending : ErrorCode::LineNotFound, program, lineContext(line));
}

int lockDraftLine(LineKey line, const DaxProgram& program)
{
    const auto row = lockLine(line);
    // A cancelled line, -2, passes like a draft, -1, because neither is above Draft. The header is
    // not locked here, so the caller has to hold it already.
    if (row && !isPastDraft((*row)[TLINEAS.trabLiStat]))
        return 0;
    return recordError(row ? ErrorCode::LineNotDraft : ErrorCode::LineNotFound, program, lineContext(line));
}

int lockAsSeen(const RowsAsSeen& seen, const std::function<void()>& lock, const DaxProgram& program)
{
    const auto changed = seen.lockUnchanged(lock);
    return changed ? recordError(ErrorCode::ChangedElsewhere, program, *changed) : 0;
}

void markStarted(const Row& header, DateTime moment)
{
    // Any other status is left alone, so a call for a second line of the same order changes
    // nothing.
    if (!isProgrammed(header[TRABAJOS.trabStat]))
        return;
    const DateTime start = header[TRABAJOS.trabFHIniR];
    // With no real start, `moment` is stored. With 10:00 stored and 09:30 given, the start moves
    // back to 09:30; with 11:00 given it stays at 10:00.
    update(TRABAJOS,
           {{TRABAJOS.trabStat, OrderStatus::InProgress},
            {TRABAJOS.trabFHIniR, start.isEmpty() ? moment : std::min(start, moment)}},
           hasKey(TRABAJOS, keyOf(TRABAJOS, header)));
}

void markFinished(OrderKey order, DateTime moment)
{
    // The present status is not tested and an earlier real end is overwritten, so the caller
    // checks the order first.
    update(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Finished}, {TRABAJOS.trabFHFinR, moment}},
           ofOrder(TRABAJOS, order));
}

void setLineStatus(const Condition& lines, int status)
{
    // The new status goes to whatever rows the condition matches. Which changes of status are
    // allowed is for the caller to put into that condition.
    update(TLINEAS, {{TLINEAS.trabLiStat, status}}, lines);
}

} // namespace talmira
