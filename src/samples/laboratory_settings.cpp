/*
 * Declares two settings screens, one for the laboratory's parameters and one for the layout of
 * sample labels. Each binds its fields to the columns of one settings table, gives the defaults,
 * and sets how a new row starts and how a conflict with another station is handled before it runs.
 * Both refuse to delete their settings, with a message of their own.
 */
#include "database/tables/settings.h"
#include "forms/settings_screen.h"
#include "samples/programs.h"

namespace talmira {

void tpreflab()
{
    // The screen is held by reference and not as a local object, unlike the one in tprefetiq, and
    // the onNew hook below keeps that reference.
    auto& screen = Screen::modeless<SettingsScreen>(
        ScreenInfo{
            .name = "TPrefLab", .title = "Parámetros de Laboratorio", .helpTopic = 20, .picture = "analisis"},
        PREFLABO, "No se pueden eliminar las preferencias de laboratorio.");
    screen.field("Factor de acidez", PREFLABO.LaboFact).helpTopic(327750);
    screen.field("Publicar automáticamente las muestras fuera de rango", PREFLABO.LPrfPubAut)
        .checkBox()
        .byDefault("S");
    screen.field("Disparar trabajos por valores fuera de rango", PREFLABO.LPrfTrabAu)
        .checkBox()
        .helpTopic(328906);
    screen.field("Ordenar muestras directas a conjunto fuera de rango", PREFLABO.LPrfMuesAu)
        .checkBox()
        .helpTopic(328907);
    // A stored value other than B or X is shown as Baumé, the first choice, and leaving the field
    // takes what is shown.
    screen.field("Grado Medido en Muestras de Uva", PREFLABO.LPrfGrado)
        .choices({{"B", "Baumé"}, {"X", "Brix"}})
        .showingFirstChoiceForOthers()
        .takingWhatItShowsOnLeaving()
        .byDefault("B");
    // P1, P2 and P3 of the note below, side by side in that order.
    screen.field("Parámetros para Obtener/Ajustar Grado ", PREFLABO.LPrfCoef1);
    screen.field({}, PREFLABO.LPrfCoef2).beside();
    screen.field({}, PREFLABO.LPrfCoef3).beside();
    // The same formula as MaturationMeasurements::adjustedDegree, so a change to one has to be
    // made in both. With P1 = 1, P2 = 0 and P3 = 0.05, a measured 12 at 25 degrees gives 12 + 5 x
    // 0.05 = 12.25.
    screen.note("Grado Ajustado = (P1 x Grado Medido - P2 ) + (Temperatura - 20 ) x P3");
    screen.field("Coeficiente Grado Alcohol", PREFLABO.LPrfGrAlc);
    screen.field("Coeficiente Grado | Tenor Declarado", PREFLABO.LPrfTenAzu);
    screen.note("Grado Declarado = Grado Ajustado x P4");
    screen.field("Calidad Subjetiva 1", PREFLABO.LPrfTxtCS1);
    screen.field("Calidad Subjetiva 2", PREFLABO.LPrfTxtCS2).beside();
    screen.newRowFromLowestStored();
    // AgendaAuto has no field on this screen, so the user could not fill it in; a new row gets S
    // here unless it already holds a value.
    screen.onNew([&screen] {
        if (screen[PREFLABO.AgendaAuto].isEmpty())
            screen.set(PREFLABO.AgendaAuto, "S");
    });
    // After another station's lock the typed values stay for the next confirm; its change, removal or row
    // stored first is shown at once, so that the next confirm stores what is on the screen.
    screen.onConflict(AfterConflict::keepTypedShowStored());
    screen.run();
}

void tprefetiq()
{
    SettingsScreen screen(
        {.name = "TPrefEtiq", .title = "Etiquetas de Muestras", .helpTopic = 106, .picture = "reporte"},
        PREFETIQ, "No se pueden eliminar las preferencias de etiquetas.");
    // Declares a whole-number field together with its usual value, so that no layout field is left
    // without a default.
    const auto distance = [&screen](const QString& label, const Column<int>& column, int usual) {
        screen.field(label, column).byDefault(usual);
    };
    screen.heading("Etiquetas por hoja");
    // The defaults give 2 across by 2 down, four labels to a sheet.
    distance("Cantidad horizontal", PREFETIQ.PrfEtCantH, 2);
    distance("Cantidad vertical", PREFETIQ.PrfEtCantV, 2);
    screen.heading("Espacio entre etiquetas");
    distance("Horizontal (en caracteres)", PREFETIQ.PrfEtEspH, 2);
    distance("Vertical (en caracteres)", PREFETIQ.PrfEtEspV, 2);
    screen.heading("Márgenes de la hoja");
    distance("Izquierdo (en caracteres)", PREFETIQ.PrfEtMarH, 2);
    distance("Superior (en caracteres)", PREFETIQ.PrfEtMarV, 2);
    screen.heading("Tamaño de etiqueta");
    distance("Cantidad de análisis", PREFETIQ.PrfEtMaxL, 4);
    screen.newRowFromLowestStored();
    // As for the laboratory's parameters.
    screen.onConflict(AfterConflict::keepTypedShowStored());
    screen.run();
}

} // namespace talmira
