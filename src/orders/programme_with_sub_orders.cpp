#include "orders/order_records.h"

namespace talmira {

namespace {

const DaxProgram self("PprogOrden", "Programa orden/suborden");

bool isCorrection(const Row& line)
{
    return line[OPERA.OperTipo] == "C";
}

/// An order made of corrections may be programmed again.
int checkProgrammable(OrderKey order, const std::vector<Row>& lines)
{
    const auto header = findOrder(order);
    if (!header)
        return recordError(ErrorCode::OrderNotFound, self, orderContext(order));
    const int status = (*header)[TRABAJOS.trabStat];
    if (isDraft(status) || (isProgrammed(status) && std::ranges::all_of(lines, isCorrection)))
        return 0;
    return recordError(ErrorCode::OrderNotProgrammable, self, "Orden " + designation(*header));
}

bool needsDialog(const std::vector<Row>& lines)
{
    return !lines.empty() && (lines.back()[TLINEAS.trabOper] == "ENVASA" || isCorrection(lines.back()));
}

} // namespace

void pprogorden(OrderKey order, SubOrders subOrders, CheckMode mode, OrderDiagnostics& diagnostics,
                int& error)
{
    const std::vector<Row> lines = linesOf(order).all();
    error = checkProgrammable(order, lines);
    if (error) {
        diagnostics = {{{order}, xgetError()}};
        return;
    }
    if (needsDialog(lines)) {
        // Whatever became of the dialog, even when it was left, the drafts among the sub-orders are
        // programmed: the code that it left stands only when none is.
        diagnostics.clear();
        wvelbruno3(order.number, OrderTask::Programme, error);
    } else {
        pprogramar(order, mode, diagnostics, error);
        if (error)
            return;
    }
    if (subOrders == SubOrders::LeftAlone)
        return;

    std::vector<SubOrder> descendants;
    penumorden(order, descendants);
    for (const auto& [key, status] : descendants) {
        if (!isDraft(status))
            continue;
        pprogramar(key, mode, diagnostics, error);
        if (error)
            return;
    }
}

} // namespace talmira
