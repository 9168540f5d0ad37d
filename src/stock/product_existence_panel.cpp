/*
 * Asks for wineries, a product, a unit and the kind of place, and runs the query that belongs to
 * that kind.
 */
#include "products/programs.h"
#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wexp()
{
    ParameterPanel panel({.name = "WExP", .title = "Existencias de un producto", .helpTopic = 262601});
    QueryChoices choices;
    const Variable<QString> kind(chars(1), "Op"), product(chars(9), "Prod");
    choices.wineryChoice(panel);
    panel.field("Existencias en", kind)
        .choices({{"D", "Depósitos"}, {"V", "Vasijas"}, {"A", "Almacenes"}})
        .byDefault("D");
    // The selection starts blank, so that leaving it with "Salir" empties the field.
    panel.field("Producto", product).upperCase().promptAfresh(wselprod);
    choices.unitList(panel);
    panel.confirmOnlyOnLeaving(choices.unit);
    // Resets the winery filter only, as this panel has no product choice.
    choices.buildFiltersBeforeEachRun(panel);
    panel.calls(
        [&](QString& code, int& unit, const Destination& destination) {
            // The kind picks the query and is not passed on to it. The three queries share one
            // signature, so one call serves them; a kind other than "V" or "A" goes to the tanks.
            const auto query = panel[kind] == u"V" ? rexpp : panel[kind] == u"A" ? rexpa : rexpd;
            query(choices.wineries, code, unit, destination);
        },
        product, choices.unit);
    panel.run();
}

} // namespace talmira
