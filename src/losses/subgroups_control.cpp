/*
 * Asks for a group, a day and a unit, and passes them with a fixed option to `pcoansu`. The
 * group's number is looked up in the check and read by the call afterwards.
 */
#include "losses/must_panel.h"
#include "losses/programs.h"
#include "losses/standins/must_controls.h"
#include "values/dates.h"

namespace talmira {

void wcoansu()
{
    ParameterPanel panel({.name = "WCoAnSu", .title = "Control de Subgrupos", .helpTopic = 262659});
    GroupChoice group;
    const Variable<QDate> upTo(date().twoDigitYear(), "Hasta");
    const Variable<int> unit(digits(3), "Med");
    int option = 1; // The control's own choice, which this panel always makes the same.
    panel.offers({Output::Workbook, Output::File});
    group.field(panel);
    panel.field("Hasta la fecha", upTo).byDefault(today());
    measuredUnitList(panel, unit);
    panel.confirmOnlyOnLeaving(unit);
    panel.check([&] {
        group.lookUp(panel);
        // An empty date is refused here too, since the year of an invalid QDate is 0. With both a
        // bad date and no group number, the date is reported first.
        refuseIf(panel[upTo].year() < 2000, "Verificar Fecha");
        refuseIf(group.number == 0, "No existe el grupo indicado");
    });
    callsControl(
        panel,
        [&](QDate& day, int& measuredIn, QString& file, QString& format, const QString& device) {
            pcoansu(group.number, day, option, measuredIn, file, format, device);
        },
        upTo, unit);
    panel.run();
}

} // namespace talmira
