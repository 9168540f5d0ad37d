/*
 * Shows the maturation samples of a three-month span and lets the user open, delete, report on or
 * repeat them. wmadura owns the list, the base day and a set of terraces; the helpers add filters
 * and actions that refer to them and run later, while the list is open. The day filter and the two
 * day-stepping actions share the base day. Opening, creating and repeating a sample all lead to
 * tmadura, where a number of 0 means a new one.
 */
#include "companies/programs.h"
#include "database/connection.h"
#include "database/tables/vineyard.h"
#include "forms/rules/conversation.h"
#include "runtime/session/session.h"
#include "samples/maturation_rows.h"
#include "samples/sample_records.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

// The tip in filterByDays spells out the 3 in words, so both have to change together.
constexpr int monthsListed = 3;
const QString noSample = "Debe seleccionar una muestra de maduración.";

// The day chosen and every day up to the same one three months on.
void filterByDays(List& list, const Variable<QDate>& baseDay)
{
    list.filter("Fecha >=", baseDay)
        .byDefaultFrom([] { return Value(today()); })
        .tip("Se listarán todas las muestras realizadas durante 3 meses a partir de esta fecha");
    list.where([&list, baseDay] {
        const QDate first = list[baseDay];
        // With no valid day the filter adds an empty condition instead of comparing with an
        // invalid date.
        if (!first.isValid())
            return Condition();
        // The upper bound is the start of the day after the last one, so that samples taken at any
        // hour of that day count. From 10 March the span runs to before 11 June at midnight, which
        // includes the whole of 10 June.
        return MUESTRAS.muesFHOrd >= DateTime(first)
               && MUESTRAS.muesFHOrd < DateTime(first.addDays(1).addMonths(monthsListed));
    });
}

/// The grower, the plot and the variety sampled; each is chosen among those of the one before it.
void filterByPlace(List& list, const QString& growerWord)
{
    list.filter(growerWord.trimmed(), equalOrAll(MUESMAD.VitiNro)).promptAfresh(wselviti);
    // With a grower set, only that grower's plots are offered. Without one, the choice is among
    // all plots and brings the grower with it, which is why both filters are written back.
    list.filter("Parcela", equalOrAll(MUESMAD.CuadNro)).prompt([&list] {
        int grower = list[MUESMAD.VitiNro];
        int plot = 0;
        if (grower > 0) {
            wselvipa(grower, plot);
        } else {
            plot = list[MUESMAD.CuadNro];
            wselcuad(grower, plot);
        }
        list.set(MUESMAD.VitiNro, grower);
        list.set(MUESMAD.CuadNro, plot);
    });
    // The varieties of the plot are offered only when grower and plot are both set, since a plot
    // number means nothing without its grower; otherwise the choice is among all varieties.
    list.filter("Variedad", equalOrAll(CUAVAR.VariNro)).prompt([&list] {
        const int grower = list[MUESMAD.VitiNro];
        const int plot = list[MUESMAD.CuadNro];
        int variety = 0;
        if (grower > 0 && plot > 0)
            wselvacu(grower, plot, variety);
        else
            wselvari(variety);
        list.set(CUAVAR.VariNro, variety);
    });
}

/// Moves the day chosen by `days`, from today when none is.
std::function<void()> stepDay(List& list, const Variable<QDate>& baseDay, int days)
{
    // The action runs long after this function has returned, so the variable and the step are
    // captured by value. The list is captured by reference and has to outlive the action.
    return [&list, baseDay, days] {
        const QDate day = list[baseDay];
        // With no valid day, stepping by -1 gives yesterday and by 1 tomorrow.
        list.set(baseDay, (day.isValid() ? day : today()).addDays(days));
    };
}

// An existing sample is opened by its number, so the terraces handed over are an empty set with a
// count of 0.
void openSample(const Row& row)
{
    TerraceSet none;
    int count = 0;
    tmadura(row[MUESMAD.muesNro], none, count);
}

// Nothing is touched unless the user agrees. The commit follows at once, so the removal does not
// wait for the list to close.
void deleteSample(const Row& row)
{
    if (!ask("¿ Desea eliminar la muestra seleccionada ?", "Maduración"))
        return;
    pborramuestra(row[MUESMAD.muesNro]);
    commit();
}

// The terraces and their count belong to wmadura, and an action keeps references to them, so they
// have to live until the list has finished running.
void declareActions(List& list, const Variable<QDate>& baseDay, TerraceSet& terraces, int& terraceCount)
{
    // Loads the selected sample's terraces over whatever the last use left, then opens a new
    // sample on them; the selected sample itself is not changed.
    const auto sampleTheSameTerraces = [&terraces, &terraceCount](const Row& row) {
        pgetmuesbanc(row[MUESMAD.muesNro], terraces, terraceCount);
        tmadura(0, terraces, terraceCount);
    };

    // The list has no column of letters to process.
    list.action(Actions::confirm)
        .button("Confirma.bmp", "Procesar columna de acceso rápido (Op)")
        .buttonEnabledWhen([] { return false; });
    list.withoutRow(noSample);
    list.addAction(pcrearmaduraui, "Ingresar Datos ->F6", Reload::KeepingPosition);
    // Only the selection is checked: there is no view of a sample besides the sample itself.
    list.rowAction(
            "visualizar", [](const Row&) {}, Reload::No)
        .button("Ver.bmp", "Ver Información")
        .buttonEnabledWhen([] { return false; });
    list.rowAction("eliminar", deleteSample, Reload::KeepingPosition)
        .button("Eliminar.bmp", "Eliminar Información");
    list.listAction("imprimir", wmumxdia, Reload::No).key("F3").button("Imprimir.bmp", "Emite Reportes ->F3");
    list.action(Actions::prompt).entry("elegir").button("elegir.bmp", "Seleccionar ->F4");
    list.rowAction("modificar", openSample, Reload::KeepingPosition)
        .button("modifica.bmp", "Modifica el item seleccionado (1)");
    // The base day moves the whole span, so the list reloads from the top instead of keeping its
    // position.
    list.listAction("anterior", stepDay(list, baseDay, -1), Reload::FromTop)
        .button("anterior", "Ir al Día Anterior");
    list.listAction("siguiente", stepDay(list, baseDay, 1), Reload::FromTop)
        .button("siguiente", "Ir al Día Siguiente");
    list.rowAction("nueva muestra", sampleTheSameTerraces, Reload::KeepingPosition)
        .button("muestra", "Nueva muestra al conjunto de bancales de la muestra seleccionada");
}

} // namespace

void wmadura()
{
    QString word;
    pgetvitinden(currentCompany(), word);
    const Variable<QDate> baseDay(date(), "FechaBase");
    // Declared before the list, so that they outlive the actions that refer to them.
    TerraceSet terraces;
    int terraceCount = 0;

    List list({.name = "WMadura",
               .title = "Maduración",
               .helpTopic = 262195,
               .band = Band::Station,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda"},
              maturationRowsInOrder());
    filterByDays(list, baseDay);
    filterByPlace(list, word);
    list.startEmpty();
    addMaturationColumns(list);
    declareActions(list, baseDay, terraces, terraceCount);
    list.run();
}

} // namespace talmira
