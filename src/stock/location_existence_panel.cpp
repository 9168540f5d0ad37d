/*
 * Asks for one winery, ranges of legs, levels and locations, a product choice, an order and two
 * flags, and runs `rexubbo` with them. The fields are declared first and tied to the query by
 * position at the end. Only the product filter travels as a number kept in `choices`; the winery
 * is a plain value that the user must give.
 */
#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wexubbo()
{
    ParameterPanel panel(
        {.name = "WExUbBo", .title = "Existencias por ubicaciones de bodega", .helpTopic = 262681});
    QueryChoices choices;
    const Variable<int> winery(digits(3), "Bode");
    const Variable<int> firstLeg(digits(3), "Dpier"), lastLeg(digits(3), "Hpier");
    const Variable<int> firstLevel(digits(1), "Desc"), lastLevel(digits(1), "Hesc");
    const Variable<int> firstLocation(digits(3), "Dubic"), lastLocation(digits(3), "Hubic");
    const Variable<QString> order(chars(1), "Orden"), emptyLocations(chars(1), "Iuv"),
        emptyVessels(chars(1), "Ivv");
    panel.field("Bodega", winery).promptAfresh(wselbodega);
    // Adds the two ends of a range side by side. It runs at once, while the fields are being
    // added, so holding `panel` by reference is enough.
    const auto range = [&](const QString& label, const Variable<int>& first, const Variable<int>& last,
                           int top) {
        // Ranges start at 1, so number 0 is left out unless the user types it.
        panel.field(label, first).byDefault(1);
        panel.field("-", last).byDefault(top).beside();
    };
    // Each top is the largest number that its field's digits can hold: 999 for three, 9 for one.
    range("Piernas entre", firstLeg, lastLeg, 999);
    range("Escalas entre", firstLevel, lastLevel, 9);
    range("Ubicaciones entre", firstLocation, lastLocation, 999);
    choices.productChoice(panel);
    panel.field("Ordenar por", order)
        .choices({{"E", "Escala - Ubicación"}, {"U", "Ubicación - Escala"}})
        .byDefault("E");
    panel.field("Incluir ubicaciones vacías", emptyLocations).checkBox().byDefault("S");
    panel.field("Incluir vasijas vacías", emptyVessels).checkBox().byDefault("S");
    panel.confirmOnlyOnLeaving(emptyVessels);
    panel.check([&] {
        // There is no choice of all wineries here, so zero or less is refused.
        refuseIf(panel[winery] <= 0, "Debe indicar una bodega");
        refuseIf(panel[firstLeg] > panel[lastLeg], "Revise el rango de piernas");
        refuseIf(panel[firstLevel] > panel[lastLevel], "Revise el rango de escalas");
        refuseIf(panel[firstLocation] > panel[lastLocation], "Revise el rango de ubicaciones");
    });
    // Only the product choice was added to this panel, so only that filter is reset.
    choices.buildFiltersBeforeEachRun(panel);
    // The flags go empty vessels first, the reverse of the screen's order.
    panel.calls(
        [&](int& number, int& legFrom, int& legTo, int& levelFrom, int& levelTo, int& from, int& to,
            QString& ordered, QString& vessels, QString& locations, const Destination& destination) {
            // Panel values bind to these parameters by position. Most are integers, so swapping
            // two of them would still compile and would query the wrong range.
            rexubbo(number, choices.products, legFrom, legTo, levelFrom, levelTo, from, to, ordered, vessels,
                    locations, destination);
        },
        winery, firstLeg, lastLeg, firstLevel, lastLevel, firstLocation, lastLocation, order, emptyVessels,
        emptyLocations);
    panel.run();
}

} // namespace talmira
