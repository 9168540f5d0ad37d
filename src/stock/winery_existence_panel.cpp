#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wexpbo()
{
    ParameterPanel panel({.name = "WExPBo", .title = "Exist. Prod. en Bodegas", .helpTopic = 262602});
    QueryChoices choices;
    const Variable<int> option(digits(1), "Opcion");
    const Variable<QString> alternative(chars(1), "Alter");
    choices.wineryChoice(panel);
    choices.productChoice(panel);
    panel.field("Informe", option)
        .choices({{1, "Por tipos"},
                  {2, "Vinos por bodega"},
                  {3, "Por tipo y subtipo"},
                  {4, "Por bodega, tipo y subtipo"},
                  {0, "Todos los informes"}})
        .byDefault(1);
    choices.unitList(panel);
    // The box is never enabled, so leaving the unit list confirms nothing.
    panel.field("Alternativos", alternative).checkBox().byDefault("N").enabledWhen([] { return false; });
    panel.confirmOnlyOnLeaving(alternative);
    panel.offers({Output::Workbook, Output::File}, OtherOutputs::Check);
    panel.withoutPickers();
    choices.buildFiltersBeforeEachRun(panel);
    panel.calls(
        [&](QString& alter, int& chosen, int& unit, const Destination& destination) {
            pexpxfo(choices.wineries, choices.products, alter, chosen, unit, destination);
        },
        alternative, option, choices.unit);
    panel.run();
}

} // namespace talmira
