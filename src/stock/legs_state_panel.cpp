/*
 * Asks for wineries, products, a range of legs and a unit, then hands them to `pesbopie` with the
 * chosen destination.
 */
#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wesbopie()
{
    ParameterPanel panel({.name = "WEsBoPie", .title = "Estado de Bodega por Piernas", .helpTopic = 262610});
    // Must live until `panel.run()` returns, since the callbacks registered below refer to it.
    QueryChoices choices;
    const Variable<int> firstLeg(digits(3), "Dpier"), lastLeg(digits(3), "Hpier");
    const Variable<QString> empty(chars(1), "Incvac");
    choices.wineryChoice(panel);
    choices.productChoice(panel);
    panel.field("Piernas entre", firstLeg).byDefault(0);
    panel.field("-", lastLeg).byDefault(999).beside();
    choices.unitList(panel);
    // The box is never enabled, so leaving the unit list confirms nothing.
    panel.field("Incluir vacías y espacio a ocupar", empty).checkBox().byDefault("N").enabledWhen([] {
        return false;
    });
    panel.confirmOnlyOnLeaving(empty);
    panel.offers({Output::Workbook, Output::File}, OtherOutputs::Nothing);
    panel.withoutPickers();
    panel.pickerEntryLast();
    // Equal bounds are accepted and select a single leg.
    panel.check([&] { refuseIf(panel[firstLeg] > panel[lastLeg], "Revise el rango de piernas"); });
    choices.buildFiltersBeforeEachRun(panel);
    panel.calls(
        [&](int& first, int& last, int& unit, QString& withEmpty, const Destination& destination) {
            // The filter numbers are read from `choices` at the moment of the call, so they are
            // those of the last selection; the other values come from the panel in the order
            // listed after the lambda.
            pesbopie(choices.wineries, choices.products, first, last, unit, withEmpty, destination);
        },
        firstLeg, lastLeg, choices.unit, empty);
    panel.run();
}

} // namespace talmira
