/*
 * Asks for the period, grower, plot and variety of the report of maturation samples per day and
 * passes them to the report. The fields are bound to typed variables, which the prompts and checks
 * read through the panel. Once the checks pass, the panel calls runPerDay with the values and the
 * chosen destination, and runPerDay adapts these to what the report takes.
 */
#include "database/tables/samples.h"
#include "forms/parameter_panel.h"
#include "samples/programs.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

// The first day accepted is 1 January 1997; a period that starts on 31 December 1996 is refused.
constexpr int firstYearRecorded = 1997;

/// The report's own arguments, before where it goes.
void runPerDay(QDate& from, QDate& to, int& grower, int& plot, int& variety, QString& onePerPlot,
               const Destination& destination)
{
    // Only an export takes the choice of one line per plot.
    const QString perPlot = destination.output == u"FIL" ? onePerPlot : QString(" ");
    // The format MSE goes with an empty file name; other formats pass on the destination's file.
    rmumxdia(from, to, grower, plot, variety, destination.format == u"MSE" ? QString() : destination.file,
             destination.format, destination.output, perPlot);
}

} // namespace

void wmumxdia()
{
    const Variable<QDate> from(date().twoDigitYear(), "Dfch"), to(date().twoDigitYear(), "Hfch");
    const Variable<int> grower(digits(9), "Viti"), plot(digits(6), "Cuad"), variety(digits(3), "Vari");
    const Variable<QString> onePerPlot(chars(1), "Op");

    ParameterPanel panel({.name = "WMuMxDia",
                          .title = "Muestras de maduración por día",
                          .helpTopic = 262223,
                          .band = Band::None});
    // Both ends default to today, so confirming at once reports a single day.
    panel.field("Período", from).byDefaultFrom([] { return Value(today()); });
    panel.field("-", to).byDefaultFrom([] { return Value(today()); }).beside();
    panel.field("Viticultor", grower).promptAfresh(wselviti);
    // With a grower given, only its plots are offered; without one, the choice of a plot also
    // fills in the grower. The lambda captures the variables by value and the panel by reference.
    panel.field("Parcela", plot).prompt([&panel, grower, plot] {
        int chosenGrower = panel[grower];
        int chosenPlot = 0;
        if (chosenGrower > 0) {
            wselvipa(chosenGrower, chosenPlot);
        } else {
            chosenPlot = panel[plot];
            wselcuad(chosenGrower, chosenPlot);
        }
        panel.set(grower, chosenGrower);
        panel.set(plot, chosenPlot);
    });
    // Offers the plot's varieties only when both grower and plot are known, and all varieties
    // otherwise.
    panel.field("Variedad", variety).prompt([&panel, grower, plot, variety] {
        int chosen = 0;
        if (panel[grower] > 0 && panel[plot] > 0)
            wselvacu(panel[grower], panel[plot], chosen);
        else
            wselvari(chosen);
        panel.set(variety, chosen);
    });
    panel.field(" Exportar sólo una línea por Parcela", onePerPlot).checkBox("", "S");
    panel.confirmOnlyOnLeaving(onePerPlot);
    // Declared ahead of the check on the last day, which compares with this date.
    panel.check([&panel, from] {
        const QDate first = panel[from];
        refuseIf(!first.isValid() || first.year() < firstYearRecorded, "Revise el período indicado.");
    });
    // The last day may equal the first, but not come before it.
    panel.check([&panel, from, to] {
        const QDate last = panel[to];
        refuseIf(!last.isValid() || last < panel[from], "Verificar el período indicado.");
    });
    // The order has to match runPerDay's parameters, with the destination coming last. Grower,
    // plot and variety are all integers, so swapping two of them would still compile and report on
    // the wrong rows.
    panel.calls(runPerDay, from, to, grower, plot, variety, onePerPlot);
    panel.run();
}

} // namespace talmira
