#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wesbodep()
{
    ParameterPanel panel(
        {.name = "WEsBoDep", .title = "Estado de Bodega por Depósitos", .helpTopic = 262609});
    QueryChoices choices;
    const Variable<QString> first(chars(6), "Dcod"), last(chars(6), "Hcod");
    const Variable<QString> tanks(chars(1), "Incdepo"), barrels(chars(1), "Incvasi"),
        third(chars(1), "Incfra");
    choices.wineryChoice(panel);
    choices.productChoice(panel);
    // The last container takes the cursor before the first, though it stands at its right.
    panel.field("-", last).upperCase();
    panel.field("Depósitos entre", first).upperCase().besideAtLeft();
    choices.unitList(panel);
    panel.field(" Incluye Depósitos", tanks).checkBox().byDefault("S");
    panel.field(" Incluye Barricas", barrels).checkBox().byDefault("N");
    panel.confirmOnlyOnLeaving(barrels);
    panel.offers({Output::Workbook, Output::File}, OtherOutputs::Nothing);
    panel.withoutPickers();
    panel.pickerEntryLast();
    panel.check([&] { refuseIf(panel[first] > panel[last], "Revise el rango de depósitos"); });
    choices.buildFiltersBeforeEachRun(panel);
    // A file takes every kind of container; only the workbook heeds the two boxes. The third flag has no box
    // and stays "N".
    panel.calls(
        [&](QString& from, QString& to, int& unit, QString& withTanks, QString& withBarrels, QString& third,
            const Destination& destination) {
            if (destination.format != u"MSE")
                return pesbodep(choices.wineries, choices.products, from, to, unit, destination);
            pesbode2(choices.wineries, choices.products, from, to, unit, withTanks, withBarrels, third,
                     destination);
        },
        first, last, choices.unit, tanks, barrels, third);
    panel.run();
}

} // namespace talmira
