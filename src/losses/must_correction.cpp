/*
 * Asks for a period, modules, a unit and whether to split by date, and hands them to pcomopr.
 */
#include "losses/must_panel.h"
#include "losses/programs.h"
#include "losses/standins/must_controls.h"

namespace talmira {

void wcomopr()
{
    ParameterPanel panel(
        {.name = "WCoMoPr", .title = "Corrección de Mostos por Producto", .helpTopic = 262663});
    MustPeriod period;
    const Variable<QString> modules(chars(4), "Modulo");
    const Variable<int> unit(digits(3), "Med");
    const Variable<QString> byDate(chars(1), "Disc");
    panel.offers({Output::Workbook, Output::File});
    panel.withoutPickers();
    period.fields(panel);
    panel.field("Módulos", modules).upperCase();
    measuredUnitList(panel, unit);
    panel.field("Discriminar por fecha", byDate).checkBox().byDefault("N");
    panel.confirmOnlyOnLeaving(byDate);
    // The period's rules live in MustPeriod, shared with the other must panels.
    panel.check([&] { period.check(panel); });
    // The date choice goes before the unit, the reverse of their order on the panel.
    callsControl(panel, pcomopr, period.from, period.to, modules, byDate, unit);
    panel.run();
}

} // namespace talmira
