/*
 * Shows one order in the order browser, with actions to refresh, print and look at its
 * consumptions. A lot chosen among the consumptions closes the window and goes back to the caller
 * through `lot`.
 */
#include "orders/order_browser.h"

namespace talmira {

namespace {

class OrderViewer : public OrderBrowser {
public:
    OrderViewer(OrderKey order, qint64& lot)
        : OrderBrowser({.name = "WVerOrden",
                        .title = "Ver Orden de Trabajo",
                        .helpTopic = 262579,
                        .picture = "ver",
                        .dialogWord = "Diálogo"},
                       order)
    {
        action(Actions::refresh).tip("Renovar");
        action("imprimir", [this] {
            m_printer.print(m_order);
        }).button("imprimir.bmp", "Imprimir Orden de Trabajo");
        // `lot` is held by reference and must outlive the window.
        action("consumos", [this, &lot] {
            wtrabcons(m_order, lot);
            if (lot > 0)
                close();
        }).button("CONSUMOS.BMP", "consumos");
    }
};

} // namespace

void wverorden(OrderKey order, qint64& lot)
{
    // Cleared first, so that an old value is not taken for a choice when the user just leaves.
    lot = 0;
    OrderViewer(order, lot).run();
}

} // namespace talmira
