/*
 * Gives the gallery the screens that list, show, schedule and fulfil orders, with sample orders
 * found by their description. The lookups sit inside the callables, so they query the database
 * when a screen opens and not while the list is built in static initialisation.
 */
#include "admin/programs.h"
#include "database/tables/orders.h"
#include "gallery/gallery.h"
#include "orders/programs.h"

namespace talmira {

namespace {

OrderKey orderCalled(const QString& description)
{
    return {from(TRABAJOS).where(TRABAJOS.trabDes == description).value(TRABAJOS.trabNro)};
}

OrderKey filling()
{
    return orderCalled("LLENADO DE BARRICAS");
}

void progress()
{
    // The failure is made by hand, keyed by the order and 1, so that the progress window has an
    // error to show without an order having to fail.
    const OrderKey order = orderCalled("TRASIEGO PARA CLARIFICAR");
    const DaxError error{.code = 274, .text = "Se supera la capacidad del recipiente"};
    OrderDiagnostics diagnostics{{{order, 1}, std::make_shared<DaxError>(error)}};
    wavanceorden(order, diagnostics);
}

const Exhibits orderConsole{
    {"wordenes", wordenes,
     [](ScreenDriver& screen) {
         screen.choose("Estado", "Programadas");
         screen.press("F5");
     }},
    {"wavanceorden", progress},
    {"wverorden",
     [] {
         qint64 lot = 0;
         wverorden(filling(), lot);
     }},
    {"wvelbruno3",
     [] {
         int error = 0;
         wvelbruno3(filling().number, OrderTask::Programme, error);
     }},
    {"waskfechahora",
     [] {
         int error = 0;
         pcumpleorden(filling(), now(), PendingLines::Fulfil, error);
     }},
    {"rpliego4", [] { rpliego4(filling(), {.output = "SCR"}); }},
};

} // namespace

} // namespace talmira
