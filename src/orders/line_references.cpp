/*
 * Lists the tables whose rows can point to an order line, so that a deletion can ask them whether
 * the line is in use. reference() makes an entry from a table's key columns, and refersTo() looks
 * for a row with the line's key.
 */
#include "orders/line_references.h"

#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/fieldwork.h"
#include "database/tables/orders.h"
#include "database/tables/stock.h"

namespace talmira {

namespace {

template <typename T>
LineReference reference(const T& table, const char* label)
{
    // The order of the columns matters: refersTo reads them by position as order, sub-order and
    // line.
    return {{table.trabNro, table.trabSNro, table.TrabLin}, label};
}

} // namespace

bool LineReference::refersTo(LineKey line) const
{
    return from(table())
        .where(compare(columns[0], "=", line.order.number) && compare(columns[1], "=", line.order.sub)
               && compare(columns[2], "=", line.line))
        .exists();
}

const std::vector<LineReference>& lineReferences()
{
    // Built once, at the first call. When several tables hold the line, the earliest entry gives
    // the message: with rows in STOCKV and LOTRES, the user reads the STOCKV label.
    static const std::vector<LineReference> references = {
        reference(STOCKV, "Registro de movimiento de vasi"),
        reference(STOCKP, "Registro de movimiento de prod"),
        reference(REGCOSTE, "Registro de costes"),
        reference(LOTRES, "Reserva de lote"),
        reference(TRABOBJC, "Objeto para costos de trabajo"),
        reference(TRABOPEH, "Horas de operario en orden/par"),
        reference(TRABCONS, "Consumo de materia auxiliar en"),
        reference(TRABMAQH, "Horas de máquina en orden/part"),
        reference(TRABLIOB, "Objeto en línea de trabajo de"),
        reference(TTRANSF, "Transformación de objeto"),
        reference(TTRASLA, "Movimiento de vasija"),
        reference(TMOVIM, "Movimiento en Orden de Trabajo"),
        reference(TOBJETOS, "Objetos de la Orden de Trabajo"),
    };
    return references;
}

} // namespace talmira
