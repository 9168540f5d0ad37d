/*
 * Asks for a date and time in a one-field dialog and prints order sheets through the output
 * chooser. The general prompt reports through an error code that the user left it, and the
 * fulfilment prompt turns that code into an empty optional. The printer hands the chosen
 * destination on to `rpliego4`.
 */
#include "orders/order_prompts.h"

#include "admin/programs.h"
#include "forms/dialog.h"
#include "runtime/system/prompts.h"

namespace talmira {

void waskfechahora(const QString& question, EmptyAnswer empty, DateTime proposed, DateTime& answer,
                   int& error)
{
    const Variable<DateTime> moment(dateTime());
    const QTime time = proposed.time();
    Dialog dialog({.name = "WaskFechaHora",
                   .title = "Pregunta fecha y hora",
                   .helpTopic = 262841,
                   .dialogWord = "Diálogo"});
    dialog.action(Actions::confirm).tip("Confirmar");
    dialog.question(question);
    // The proposal loses its seconds: 10:42:37 is offered as 10:42.
    Field& field = dialog.field("Fecha y hora", moment)
                       .byDefault(DateTime(proposed.date(), QTime(time.hour(), time.minute())));
    if (empty == EmptyAnswer::Refused) {
        const QString missing = "Debe indicar una fecha y hora.";
        field.required(missing).whenUnreadable([missing] { refuse(missing); });
    }
    error = dialog.run() ? 0 : leftByUser;
    // After an error `answer` keeps the value that the caller gave it.
    if (!error)
        answer = dialog[moment];
}

std::optional<DateTime> askFulfilmentMoment(DateTime proposed)
{
    DateTime moment;
    int error = 0;
    waskfechahora("Indique la fecha (y hora) de cumplimiento de la Orden", EmptyAnswer::Refused, proposed,
                  moment, error);
    return error ? std::nullopt : std::optional(moment);
}

void SheetPrinter::print(OrderKey order)
{
    Destination destination{.output = m_output};
    wsalidareporte("Impresión de Orden", destination);
    // A blank output is kept too; `rpliego4` then returns without printing.
    m_output = destination.output;
    rpliego4(order, destination);
}

} // namespace talmira
