/*
 * Writes the programmed status first and checks afterwards, all in one transaction: programme
 * collects diagnostics, programmeOrder turns them into an error code that makes allOrNothing undo
 * the writes, and pprogramar commits or rolls back the whole. An order that is missing or no draft
 * is turned away before anything is written.
 */
#include "orders/order_records.h"

namespace talmira {

namespace {

const DaxProgram self("Pprogramar", "Programa una orden de trabajo");

/// What a racking or a transfer lacks; blank when nothing.
QString whatIsMissing(const LineWork& work)
{
    if (!work.origin)
        return work.destination ? "el origen" : "el origen y el destino";
    return work.destination ? "" : "el destino";
}

void programme(OrderKey order, OrderDiagnostics& diagnostics)
{
    // recordError has to come first: xgetError reads back the error that it has just made current.
    const auto diagnose = [&](int line, int code, const QString& context) {
        recordError(code, self, context);
        diagnostics.push_back({{order, line}, xgetError()});
    };
    const auto header = lockOrder(order);
    if (!header)
        return diagnose(0, ErrorCode::OrderNotFound, orderContext(order));
    if (!isDraft((*header)[TRABAJOS.trabStat]))
        return diagnose(0, ErrorCode::OrderNotProgrammable, "Orden " + designation(*header));

    // Written first, so that the lines are locked while they are checked.
    setLineStatus(ofOrder(TLINEAS, order) && isDraft(TLINEAS.trabLiStat), OrderStatus::Programmed);
    update(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Programmed}, {TRABAJOS.trabFHProg, now()}},
           ofOrder(TRABAJOS, order));
    for (const int line : linesOf(order)
                              .where(isPending(TLINEAS.trabLiStat) && isOneOf(OPERA.OperTipo, {"M", "T"}))
                              .values(TLINEAS.TrabLin)) {
        // The loop goes on after a failure, so that one run reports each incomplete line.
        if (const QString missing = whatIsMissing(lineWork({order, line})); !missing.isEmpty())
            diagnose(line, ErrorCode::LineIncomplete,
                     QString("Orden %1, línea %2: debe indicar %3.")
                         .arg(designation(*header))
                         .arg(line)
                         .arg(missing));
    }
}

} // namespace

int programmeOrder(OrderKey order, OrderDiagnostics& diagnostics)
{
    diagnostics.clear();
    return allOrNothing([&] {
        programme(order, diagnostics);
        // With two incomplete lines there are two diagnostics, and the code of the second is the
        // result; the clear above keeps an earlier run from counting.
        return diagnostics.empty() ? 0 : diagnostics.back().error->code;
    });
}

// No check can be relaxed: a line without its places could never be fulfilled.
void pprogramar(OrderKey order, CheckMode, OrderDiagnostics& diagnostics, int& error)
{
    error = commitOrRollBack([&] { return programmeOrder(order, diagnostics); });
}

} // namespace talmira
