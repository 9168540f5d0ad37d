/*
 * Asks for a period, a stage, an analysis and a unit, and hands them to pcomoev.
 */
#include "losses/must_panel.h"
#include "losses/programs.h"
#include "losses/standins/must_controls.h"
#include "operations/programs.h"
#include "templates/programs.h"

namespace talmira {

void wcomoev()
{
    ParameterPanel panel({.name = "WCoMoEv", .title = "Evolución de Análisis de Mosto", .helpTopic = 262664});
    MustPeriod period;
    const Variable<QString> stage(chars(8), "Etap");
    const Variable<QString> operation(chars(6), "Oper");
    const Variable<int> unit(digits(3), "Med");
    panel.offers({Output::Workbook, Output::File});
    period.fields(panel);
    panel.field("Etapa", stage).upperCase().byDefault("FERMENT").promptAfresh(wseletapold);
    panel.field("Análisis", operation).upperCase().prompt([&] {
        // The picker starts from an empty text, not from what the field holds, and whatever it
        // leaves there goes into the field.
        QString chosen;
        wseloper("A", chosen);
        panel.set(operation, chosen);
    });
    measuredUnitList(panel, unit);
    panel.confirmOnlyOnLeaving(unit);
    panel.check([&] { period.check(panel); });
    // The operation goes before the stage, unlike on the panel; both are text variables, so the
    // compiler would not notice a swap.
    callsControl(panel, pcomoev, period.from, period.to, operation, stage, unit);
    panel.run();
}

} // namespace talmira
