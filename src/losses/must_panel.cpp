/*
 * Supplies the fields that the must panels share: a group, a period and a unit of measure.
 */
#include "losses/must_panel.h"

#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/products.h"
#include "forms/messages.h"
#include "values/dates.h"

namespace talmira {

void GroupChoice::field(ParameterPanel& panel)
{
    // The prompt keeps references to this object and the panel, so both must live as long as the
    // field can be used.
    panel.field("Grupo", code).upperCase().prompt([this, &panel] {
        QString chosen = panel[code];
        wselgrupo(number, chosen);
        panel.set(code, chosen);
    });
}

void GroupChoice::lookUp(ParameterPanel& panel)
{
    QString looked = panel[code];
    // Resets the number before the call and passes the member itself, so that no earlier group's
    // number lingers.
    pgetgrupo(looked, number = 0);
    panel.set(code, looked);
}

void MustPeriod::fields(ParameterPanel& panel)
{
    panel.field("Período", from).byDefault(today());
    panel.field("-", to).byDefault(today()).beside();
}

void MustPeriod::check(const ParameterPanel& panel) const
{
    // An empty date has the year 0 and is refused here too, which is why the next test checks the
    // validity of `to` alone. A period of a single day passes.
    refuseIf(panel[from].year() < 2000, "Revise el período indicado.");
    refuseIf(!panel[to].isValid() || panel[from] > panel[to], "Revise el período indicado");
}

Field& measuredUnitList(ParameterPanel& panel, const Variable<int>& unit)
{
    std::vector<Choice> units;
    Value chosen = 0;
    for (const Row& row : from(MEDIDA)
                              .select({MEDIDA.Cod_medida, MEDIDA.MediSimb})
                              .where(MEDIDA.MediFact > Decimal(0))
                              .orderBy({MEDIDA.Cod_medida})
                              .all()) {
        const int code = row[MEDIDA.Cod_medida];
        units.push_back({code, row[MEDIDA.MediSimb]});
        // The first code other than 0 becomes the default: codes 0, 3 and 5 give 3. With none, it
        // stays 0.
        if (code != 0 && chosen == Value(0))
            chosen = code;
        if (cancelRequested())
            break;
    }
    return panel.field("Unidad de medida", unit).choices(std::move(units)).byDefault(chosen);
}

} // namespace talmira
