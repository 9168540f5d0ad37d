/*
 * Starts maturation samples from a plot and keeps the link between a sample and its terraces. The
 * user picks a plot and ticks terraces, which go to the sample's screen as a set with its count;
 * pguardabancales writes such a set and pgetmuesbanc reads it back. A further list shows the
 * samples of one plot.
 */
#include "database/query.h"
#include "database/tables/vineyard.h"
#include "forms/dialog.h"
#include "forms/rules/conversation.h"
#include "samples/maturation_rows.h"
#include "samples/programs.h"
#include "vineyard/programs.h"

#include <ranges>

namespace talmira {

void pcrearmaduraui()
{
    int grower = 0;
    int plot = 0;
    // Both numbers start at 0, so leaving the selection without a choice ends here quietly.
    wselcuad(grower, plot);
    if (grower == 0 || plot == 0)
        return;
    // Terraces marked S in CuaVBaja are out of use and are not offered. The left join keeps a
    // terrace whose variety is not on file.
    const std::vector<Row> active =
        from(CUAVAR)
            .leftJoin(VARIED, VARIED.VariNro == CUAVAR.VariNro)
            .where(CUAVAR.VitiNro == grower && CUAVAR.CuadNro == plot && CUAVAR.CuaVBaja != "S")
            .orderBy({CUAVAR.CuadLin})
            .all();
    if (active.empty()) {
        // A sample is taken of terraces; a plot just made has none until its Bancales page gets one.
        warn("La parcela no tiene bancales activos: agregue uno en la página Bancales de la parcela.");
        return;
    }

    Dialog dialog({.name = "PCrearMaduraUI", .title = "Bancales de la muestra de maduración"});
    // One tick for each active terrace, in the same order; the loop after the dialog relies on
    // equal positions to get from a tick back to its terrace.
    std::vector<Variable<QString>> ticks;
    ticks.reserve(active.size());
    for (const Row& terrace : active) {
        const Variable<QString>& tick = ticks.emplace_back(chars(1));
        dialog.field(QString("Bancal %1  %2").arg(terrace[CUAVAR.CuadLin]).arg(terrace[VARIED.VariNom]), tick)
            .checkBox();
    }
    if (!dialog.run())
        return;
    TerraceSet chosen;
    for (size_t place = 0; place < active.size(); ++place) {
        if (dialog[ticks[place]] == "S")
            chosen.push_back({grower, plot, active[place][CUAVAR.CuadLin]});
    }
    if (chosen.empty())
        return;
    int count = int(chosen.size());
    // Sample number 0 asks for a new sample, as it does in the maturation panel.
    tmadura(0, chosen, count);
}

// Reads only rows with AnaNro 0, the value pguardabancales writes. The set is cleared first, so a
// sample without terraces gives an empty set and a count of 0, whatever the caller passed in.
void pgetmuesbanc(qint64 sample, TerraceSet& terraces, int& count)
{
    terraces.clear();
    for (const Row& row : from(MUESMAD)
                              .where(MUESMAD.muesNro == sample && MUESMAD.AnaNro == 0)
                              .orderBy({MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin})
                              .all())
        terraces.push_back({row[MUESMAD.VitiNro], row[MUESMAD.CuadNro], row[MUESMAD.CuadLin]});
    count = int(terraces.size());
}

void pguardabancales(qint64 sample, TerraceSet& terraces, int& count)
{
    // Only the first `count` terraces are stored, and a count beyond the set's size stores them
    // all; it must not be negative. Nothing stored earlier is removed here, and the commit is left
    // to the caller.
    for (const SampledTerrace& terrace : terraces | std::views::take(count)) {
        insert(MUESMAD, {{MUESMAD.muesNro, sample},
                         {MUESMAD.VitiNro, terrace.grower},
                         {MUESMAD.CuadNro, terrace.plot},
                         {MUESMAD.CuadLin, terrace.line},
                         {MUESMAD.AnaNro, 0}});
    }
}

void wmadparc(int grower, int plot)
{
    // The plot number alone is not enough, because different growers can have plots with the same
    // number.
    List list({.name = "WMadParc", .title = "Muestras de Maduración de la parcela", .band = Band::Company},
              maturationRowsInOrder().where(MUESMAD.VitiNro == grower && MUESMAD.CuadNro == plot));
    addMaturationColumns(list);
    list.run();
}

} // namespace talmira
