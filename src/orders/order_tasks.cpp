#include "forms/transaction.h"
#include "operations/programs.h"
#include "orders/order_records.h"

namespace talmira {

void ttfaenas(OrderKey order)
{
    const Row header = findOrder(order).value_or(Row(TRABAJOS));
    const bool inField = header[TRABAJOS.trabClas] == QChar(char(OrderClass::Field));
    const QString type = inField ? "E" : "F";

    GridEditor grid({.name = "TTFaenas",
                     .title = "Faenas de la orden " + shownNumber(header),
                     .helpTopic = 98,
                     .band = Band::Company,
                     .picture = "faena"},
                    TFAENAS);
    grid.belongTo({order.number, order.sub});
    grid.key("Faena", TFAENAS.trabFaena)
        .prompt([type](QString& code) { wseloper(type, code); })
        .lookUp(OPERA)
        .rule([&] {
            refuseIf(grid[OPERA.OperTipo] != type,
                     QString("Indique una faena de %1, o pulse F4 para elegirla.")
                         .arg(inField ? "campo" : "bodega"));
        });
    grid.column("Descripción", OPERA.OperDesc).readOnly();
    // A row holds only its key, so another station's work meets it only as the same task stored first: the
    // typed task stays, in insert mode.
    grid.onConflict(AfterConflict::keepTypedShowChanges());
    grid.run();
}

} // namespace talmira
