#pragma once

// What the must panels share: the group, looked up by its code, the period, and the list of units.

#include "forms/parameter_panel.h"

namespace talmira {

class GroupChoice {
public:
    /// "Grupo", whose picker is the group picker.
    void field(ParameterPanel& panel);
    /// Takes the group of the code afresh, as every run does before its checks; refuses a code of no group.
    void lookUp(ParameterPanel& panel);

    qint64 number = 0; ///< Only the code decides: the number is looked up again at every run.
    const Variable<QString> code{chars(8), "Gcod"};
};

/// "Período" from today to today, with its check.
class MustPeriod {
public:
    void fields(ParameterPanel& panel);
    /// A start before 2000, or none, and an end before the start, or none, are refused.
    void check(const ParameterPanel& panel) const;

    const Variable<QDate> from{date().twoDigitYear(), "Desde"};
    const Variable<QDate> to{date().twoDigitYear(), "Hasta"};
};

/// "Unidad de medida": the units with a factor, by code, each shown by its symbol; the first that is not 0
/// chosen. Esc while it is read keeps the units read so far.
Field& measuredUnitList(ParameterPanel& panel, const Variable<int>& unit);

/// Runs a control with the values of `terms`, then the tail that the controls take: the file and its format,
/// or the title and "MSE", and the device.
template <typename Control, typename... T>
void callsControl(ParameterPanel& panel, Control control, const Expression<T>&... terms)
{
    panel.calls(
        [control](T&... values, const Destination& destination) {
            QString file = destination.file;
            QString format = destination.format;
            control(values..., file, format, destination.output);
        },
        terms...);
}

} // namespace talmira
