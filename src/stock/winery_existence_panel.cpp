/*
 * Puts up the parameter panel of the report on products in wineries, where an option picks the
 * kind of summary, and hands the confirmed choices to pexpxfo.
 */
#include "stock/programs.h"
#include "stock/query_panel.h"

namespace talmira {

void wexpbo()
{
    ParameterPanel panel({.name = "WExPBo", .title = "Exist. Prod. en Bodegas", .helpTopic = 262602});
    QueryChoices choices;
    const Variable<int> option(digits(1), "Opcion");
    const Variable<QString> alternative(chars(1), "Alter");
    // Option 0 stands last in the list yet means all the reports; it reaches pexpxfo as the plain
    // number.
    panel.field({}, option)
        .choices({{1, "Resumen por Tipos"},
                  {2, "Resumen de Vinos por Bodega"},
                  {3, "Resumen por Tipo y Subtipo"},
                  {4, "Resumen por Bodega, Tipo y Subtipo"},
                  {0, "Todos los informes"}})
        .byDefault(1);
    choices.wineryChoice(panel);
    choices.productChoice(panel);
    choices.unitList(panel);
    // The box is never enabled, so leaving the unit list confirms nothing.
    panel.field("Devolver tipo y subtipos alternativos", alternative)
        .checkBox()
        .byDefault("N")
        .enabledWhen([] { return false; });
    panel.confirmOnlyOnLeaving(alternative);
    panel.offers({Output::Workbook, Output::File}, OtherOutputs::Check);
    panel.withoutPickers();
    choices.buildFiltersBeforeEachRun(panel);
    // The variables listed after the lambda pair with its leading parameters by position. Option
    // and unit are both int, so exchanging them in one list would compile and mix them up.
    panel.calls(
        [&](QString& alter, int& chosen, int& unit, const Destination& destination) {
            pexpxfo(choices.wineries, choices.products, alter, chosen, unit, destination);
        },
        alternative, option, choices.unit);
    panel.run();
}

} // namespace talmira
