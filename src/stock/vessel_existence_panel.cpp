/*
 * Puts up the parameter panel of the report on products in vessels by winery and hands the
 * confirmed choices to rexppbo.
 */
#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wexppbo()
{
    ParameterPanel panel(
        {.name = "WExPPBo", .title = "Existencia de productos en vasijas por bodega", .helpTopic = 262600});
    QueryChoices choices;
    const Variable<int> firstLeg(digits(3), "Dpier"), lastLeg(digits(3), "Hpier");
    choices.wineryChoice(panel);
    panel.field("Piernas entre", firstLeg).byDefault(1);
    panel.field("-", lastLeg).byDefault(999).beside();
    choices.unitList(panel);
    panel.confirmOnlyOnLeaving(choices.unit);
    panel.withoutPickers();
    // A single leg is a valid range: 5 to 5 passes, while 7 to 3 is refused.
    panel.check([&] { refuseIf(panel[firstLeg] > panel[lastLeg], "Revise el rango de piernas"); });
    choices.buildFiltersBeforeEachRun(panel);
    // The variables named after the lambda fill its int parameters in this order, so swapping two
    // of them would still compile.
    panel.calls(
        [&](int& first, int& last, int& unit, const Destination& destination) {
            rexppbo(choices.wineries, first, last, unit, destination);
        },
        firstLeg, lastLeg, choices.unit);
    panel.run();
}

} // namespace talmira
