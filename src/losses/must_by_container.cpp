/*
 * Asks for a period, modules, a stage, a unit and whether to include corrections, and hands them
 * to pcomode.
 */
#include "losses/must_panel.h"
#include "losses/programs.h"
#include "losses/standins/must_controls.h"
#include "templates/programs.h"

namespace talmira {

void wcomode()
{
    ParameterPanel panel({.name = "WCoMoDe", .title = "Control de Mostos por Depósito", .helpTopic = 262665});
    MustPeriod period;
    const Variable<QString> modules(chars(4), "Modulo");
    const Variable<QString> stage(chars(8), "Etap");
    const Variable<int> unit(digits(3), "Med");
    const Variable<QString> corrections(chars(1), "Inccor");
    panel.offers({Output::Workbook, Output::File});
    period.fields(panel);
    panel.field("Módulos", modules).upperCase();
    panel.field("Etapa", stage).upperCase().byDefault("CORRMOST").promptAfresh(wseletapold);
    measuredUnitList(panel, unit);
    panel.field("Incluir correcciones", corrections).checkBox().byDefault("S");
    // Names the last field of the panel, so a field added after it has to take its place here.
    panel.confirmOnlyOnLeaving(corrections);
    panel.check([&] { period.check(panel); });
    // The order is pcomode's: the corrections go before the unit, although the panel asks for them
    // after it.
    callsControl(panel, pcomode, period.from, period.to, modules, stage, corrections, unit);
    panel.run();
}

} // namespace talmira
