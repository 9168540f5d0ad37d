/*
 * Builds the panel, checks it and passes the group's number, the product filter and the results
 * per analysis to `pcoanpe`. The number comes from the lookup in the first check, not from a
 * field, so that check has to run before the call.
 */
#include "losses/must_panel.h"
#include "losses/programs.h"
#include "losses/standins/must_controls.h"
#include "stock/programs.h"

namespace talmira {

void wcoanpe()
{
    ParameterPanel panel({.name = "WCoAnPe", .title = "Control de Conj. Permanentes", .helpTopic = 262661});
    GroupChoice group;
    QueryChoices choices;
    const Variable<int> results(digits(1), "Tomas");
    panel.offers({Output::Workbook, Output::File});
    group.field(panel);
    choices.productChoice(panel);
    panel.field("Resultados por análisis", results).byDefault(4);
    panel.confirmOnlyOnLeaving(results);
    // The filter and the group are taken before the checks, which read the group.
    panel.check([&] {
        choices.buildFilters(panel);
        group.lookUp(panel);
        refuseIf(group.number == 0, "No existe el grupo indicado");
    });
    panel.check([&] {
        refuseIf(panel[results] <= 0, "La cantidad de resultados por análisis debe ser mayor que cero");
    });
    // The callback reads `group` and `choices` by reference, so it gets what the latest checks
    // left there; both live until `run` has returned.
    callsControl(
        panel,
        [&](int& resultsPerAnalysis, QString& file, QString& format, const QString& device) {
            pcoanpe(group.number, choices.products, resultsPerAnalysis, file, format, device);
        },
        results);
    panel.run();
}

} // namespace talmira
