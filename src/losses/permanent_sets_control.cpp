#include "cellar/programs.h"
#include "losses/programs.h"
#include "losses/standins/must_controls.h"
#include "stock/programs.h"

namespace talmira {

void wcoanpe()
{
    ParameterPanel panel({.name = "WCoAnPe", .title = "Control de Conj. Permanentes", .helpTopic = 262661});
    QueryChoices choices;
    const Variable<QString> code(chars(8), "Gcod");
    const Variable<int> results(digits(1), "Tomas");
    qint64 group = 0; // Only the code decides: it is looked up again at every run.
    panel.offers({Output::Workbook, Output::File});
    panel.field("Grupo", code).upperCase().prompt([&] {
        QString chosen = panel[code];
        wselgrupo(group, chosen);
        panel.set(code, chosen);
    });
    choices.productChoice(panel);
    panel.field("Resultados por análisis", results).byDefault(4);
    panel.confirmOnlyOnLeaving(results);
    // The filter and the group are taken before the checks, which read the group.
    panel.check([&] {
        choices.buildFilters(panel);
        QString looked = panel[code];
        pgetgrupo(looked, group = 0);
        panel.set(code, looked);
        refuseIf(group == 0, "No existe el grupo indicado");
    });
    panel.check([&] {
        refuseIf(panel[results] <= 0, "La cantidad de resultados por análisis debe ser mayor que cero");
    });
    panel.calls(
        [&](int& resultsPerAnalysis, const Destination& destination) {
            QString file = destination.file;
            QString format = destination.format;
            pcoanpe(group, choices.products, resultsPerAnalysis, file, format, destination.output);
        },
        results);
    panel.run();
}

} // namespace talmira
