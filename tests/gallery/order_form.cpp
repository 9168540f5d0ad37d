/*
 * Gives the gallery the order form, the dialogs of its lines and the tasks panel, on orders picked
 * by status when the screen opens.
 */
#include "database/query.h"
#include "database/tables/orders.h"
#include "gallery/gallery.h"
#include "orders/programs.h"

namespace talmira {

namespace {

// The lowest number of that status, so that the same order is shown however the rows come.
OrderKey orderThatIs(int status)
{
    return {from(TRABAJOS).where(TRABAJOS.trabStat == status).value(minimumOf(TRABAJOS.trabNro))};
}

OrderKey draft()
{
    return orderThatIs(OrderStatus::Draft);
}

/// The dialog of one of the draft's lines, through the program that commits what it stores.
std::function<void()> editing(int line)
{
    return [line, error = 0]() mutable { puporlin({draft(), line}, error); };
}

void pickDestination(ScreenDriver& screen)
{
    screen.click("Destino");
    screen.press("F4");
}

// The line's number decides which dialog puporlin shows: 1 for puporm, 2 for puporc, 3 for puport.
const Exhibits orderForm{
    {"torden", [] { torden(draft()); }},
    {"torden-terminada", [] { torden(orderThatIs(OrderStatus::Finished)); }},
    {"puporm", editing(1)},
    {"puporm-destino", editing(1), pickDestination},
    {"puport", editing(3)},
    {"puport-destino", editing(3), pickDestination},
    {"puporc", editing(2)},
    {"ttfaenas", [] { ttfaenas(draft()); }},
};

} // namespace

} // namespace talmira
