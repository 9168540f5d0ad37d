/*
 * A parameter panel collects wineries, products, a container range and a unit, then hands them to
 * rexpdbx with the chosen destination.
 */
#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wexpdbo()
{
    ParameterPanel panel({.name = "WExPDBo", .title = "Exist. Prod. en Dep. x Bodega", .helpTopic = 262598});
    QueryChoices choices;
    const Variable<QString> first(chars(6), "Dcod"), last(chars(6), "Hcod");
    choices.wineryChoice(panel);
    choices.productChoice(panel);
    panel.field("Depósitos entre", first).upperCase();
    panel.field("-", last).upperCase().beside();
    choices.unitList(panel);
    panel.confirmOnlyOnLeaving(choices.unit);
    panel.withoutPickers();
    // The bounds are compared as text, not as numbers: T2 to T10 is refused because "T10" sorts
    // before "T2". Equal bounds pass and ask for one container.
    panel.check([&] { refuseIf(panel[first] > panel[last], "Revise el rango de depósitos"); });
    choices.buildFiltersBeforeEachRun(panel);
    panel.calls(
        [&](QString& from, QString& to, int& unit, const Destination& destination) {
            rexpdbx(choices.wineries, choices.products, from, to, unit, destination);
        },
        first, last, choices.unit);
    panel.run();
}

} // namespace talmira
