// The order panel, the lines that go into it, and the other ways to a work order.

#include "mapconsole/console.h"
#include "mapconsole/container_lot.h"
#include "mapconsole/standins/not_installed.h"
#include "orders/programs.h"
#include "templates/programs.h"

namespace talmira {

namespace {

// Gives access to the panel only while an order is open, so closing and storing are refused with a
// message when there is none. Commands that need an open order can chain directly onto the result.
OrderPanel& openOrder(const Call& c)
{
    refuseIf(!c.console.panel.isOpen(), "No hay ninguna orden de trabajo abierta.");
    return c.console.panel;
}

// Stores the open order under a fixed status. The order is looked up when the command runs, so the
// entry can be built while none is open.
Command storing(const char* name, int status)
{
    return {.names = {name}, .right = Right::Orders, .run = [status](const Call& c) {
                openOrder(c).store(status);
            }};
}

// Takes a plain function pointer, to which a lambda converts only if it captures nothing. Whatever
// a wizard needs must therefore be written inside the lambda.
Command wizard(const char* name, void (*program)())
{
    return {.names = {name},
            .remembersMap = true,
            .right = Right::Orders,
            .run = [program](const Call&) { program(); },
            .renewsMaps = true};
}

// Passes keys and not bare codes, so each object keeps its kind along with its number.
void correct(const Call& c)
{
    c.console.moves.correct(c.keys());
}

// Applies the template whose code comes with the menu entry, not with the object. An empty code
// ends the command without a message.
void takeTemplate(const Call& c)
{
    const QString code = c.console.menuextrainfo();
    if (code.isEmpty())
        return;
    // Only a container supplies a product, that of its first lot; for any other object the product
    // of a default Lot is passed on.
    const Lot lot = c.is(MapKind::Container) ? firstLotIn(c.code()) : Lot();
    // The place is always an object that can hold wine or more: a lot is replaced by its
    // container, other objects go by their own code.
    wtomarplantilla(code, lot.elaboration.product, c.is(MapKind::Lot) ? c.object().parent : c.code());
}

} // namespace

// Starting a new order does not go through openOrder, as none has to be open yet.
// ID_USAR_ASISTENTES flips its setting with each use, since an exclusive or with true inverts it.
Commands orderCommands()
{
    return {
        {.names = {"ID_NUEVA_OT"},
         .right = Right::Orders,
         .run = [](const Call& c) { c.console.panel.startNew(); }},
        {.names = {"ID_ABRIR_OT"}}, // Nothing chooses a stored order for the panel.
        {.names = {"ID_CERRAR_OT"},
         .right = Right::Orders,
         .run = [](const Call& c) { openOrder(c).close(); }},
        storing("ID_PROG_OT", OrderStatus::Programmed),
        storing("ID_CUMP_OT", OrderStatus::Finished),
        {.names = {"EDITAR CABECERA"}, .run = [](const Call& c) { c.console.panel.editHeader(); }},
        {.names = {"EDITAR LINEA"}, .run = [](const Call& c) { c.console.panel.editLine(); }},
        {.names = {"ID_GRID"},
         .run = [](const Call& c) { c.console.panel.setOperation(c.console.menuextrainfo()); }},

        {.names = {"ID_TRASIEGO"},
         .right = Right::Orders,
         .run = [](const Call& c) { c.console.moves.rackDropped(); }},
        {.names = {"ID_TRASLADO"},
         .right = Right::Orders,
         .run = [](const Call& c) { c.console.moves.transferDropped(); }},
        {.onObject = {"U_COR"},
         .onMap = {"U_COR_FR"},
         .right = Right::Orders,
         .missing = noObject,
         .run = correct},
        {.onSelection = {"U_CORSEL"}, .right = Right::Orders, .run = correct},
        {.onObject = {"U_PLA"},
         .onMap = {"U_PLA_FR"},
         .right = Right::Orders,
         .missing = noObject,
         .run = takeTemplate},

        {.names = {"ID_USAR_ASISTENTES"}, .run = [](const Call& c) { c.console.moves.usesWizards ^= true; }},
        wizard("ID_ASISTCOR", [] { wcrorpre(u'C', {}); }),
        wizard("ID_ASISTMOV", [] { pcrorm(plainRacking, {}, 0); }),
        wizard("ID_ASISTMVAS", [] { pcrort(plainTransfer, {}, 0); }),
        {.names = {"ID_CONSOLA"},
         .remembersMap = true,
         .option = "ordenes",
         .run = [](const Call&) { wordenes(); },
         .renewsMaps = true},
    };
}

} // namespace talmira
