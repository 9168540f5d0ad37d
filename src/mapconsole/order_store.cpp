/*
 * Turns the order put together beside the map into a stored one, under a single
 * `commitOrRollBack`. The header comes first, because the key it yields is what the lines, the
 * programming and the fulfilment work on. The first step to return a nonzero error ends the run,
 * and that error reaches the caller through `error`.
 */
#include "mapconsole/console_programs.h"
#include "runtime/errors/errors.h"

namespace talmira {

namespace {

const DaxProgram self("PAuxIGTrab", "Guarda la orden de la interfaz gráfica");

int wineryOf(const LineWork& work)
{
    // The origin is preferred: origin 0 with destination 7 looks up the holder of 7.
    int winery = 0;
    pgetbnro(wineryHolding(work.origin ? work.origin : work.destination), winery);
    return winery;
}

int store(const PanelOrder& order, int status)
{
    if (order.lines.empty() && !isDraft(status))
        return recordError(ErrorCode::LineIncomplete, self, "La orden no tiene ninguna línea.");
    NewOrder header = order.header;
    if (header.winery == 0 && !order.lines.empty())
        header.winery = wineryOf(order.lines.front().work);

    OrderKey key;
    if (const int error = createOrder(header, key))
        return error;
    for (const PanelLine& line : order.lines) {
        if (const int error = addLine(key, line.operation, line.work))
            return error;
    }
    // A draft ends here, stored but not programmed.
    if (isDraft(status))
        return 0;
    OrderDiagnostics diagnostics;
    if (const int error = programmeOrder(key, diagnostics))
        return error;
    return isFinished(status) ? fulfilOrder(key, now()) : 0;
}

} // namespace

void pauxigtrab(const PanelOrder& order, int status, int& error)
{
    error = commitOrRollBack([&] { return store(order, status); });
}

} // namespace talmira
