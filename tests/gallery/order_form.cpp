#include "database/query.h"
#include "database/tables/orders.h"
#include "gallery/gallery.h"
#include "orders/programs.h"

namespace talmira {

namespace {

OrderKey orderThatIs(int status)
{
    return {from(TRABAJOS).where(TRABAJOS.trabStat == status).value(minimumOf(TRABAJOS.trabNro))};
}

OrderKey draft()
{
    return orderThatIs(OrderStatus::Draft);
}

void racking()
{
    puporm({draft(), 1}, "MOVLOT");
}

void transfer()
{
    puport({draft(), 3}, "MOVVAS");
}

void pickDestination(ScreenDriver& screen)
{
    screen.click("Destino");
    screen.press("F4");
}

const Exhibits orderForm{
    {"torden", [] { torden(draft()); }},
    {"torden-terminada", [] { torden(orderThatIs(OrderStatus::Finished)); }},
    {"puporm", racking},
    {"puporm-destino", racking, pickDestination},
    {"puport", transfer},
    {"puport-destino", transfer, pickDestination},
    {"puporc",
     [] {
         puporc({draft(), 2}, "SULFIT");
     }},
    {"ttfaenas", [] { ttfaenas(draft()); }},
};

} // namespace

} // namespace talmira
