/*
 * Gives the gallery the screens of samples, laboratories and ripeness. Where a screen opens empty
 * or waiting for a filter, a pose fills it in after the opening and before the picture is taken;
 * places and lots come from the sample cellar's helpers.
 */
#include "gallery/gallery.h"
#include "samples/programs.h"
#include "support/sample_places.h"

namespace talmira {

static const Exhibits samples{
    {"tpreflab", tpreflab},
    {"tprefetiq", tprefetiq},
    {"wmuestras", wmuestras, [](ScreenDriver& screen) { screen.press("F5"); }},
    {"wmuesrap", wmuesrap,
     [](ScreenDriver& screen) {
         // The analysis is chosen before the cell is clicked. 28 goes into the first row's first
         // measurement and, after the Tab, 29 goes where the focus moves.
         screen.enter("Análisis", "SO2LIB");
         screen.clickCell(0, "Medición 1");
         screen.keys("28\t29");
     }},
    {"tlaboratorios", tlaboratorios, [](ScreenDriver& screen) { screen.enter("Número", "2"); }},
    {"wsellab", picking(wsellab)},
    {"wagenda", [] { wagenda({.object = sample::container("TK02")}); },
     [](ScreenDriver& screen) { screen.clickCell(1, "Pedir"); }},
    {"tmuesmed", [] { tmuesmed(3); }},
    {"wvermuestra", [] { wvermuestra(1); }},
    {"wmueslote", [] { wmueslote(sample::lotIn("TK01")); }},
    {"wmuesdeposito", [] { wmuesdeposito(sample::container("TK01")); }},
    {"wmuesconjunto", [] { wmuesconjunto(mapcode::ofLocation(sample::leg(1), 1, 0)); }},
    {"wverhistoriaanal", [] { wverhistoriaanal(sample::lotIn("TK01")); }},
    {"wveranra", [] { wveranra(901, "CRIANZA", "SO2LIB"); }},
    {"wmadura", wmadura,
     [](ScreenDriver& screen) {
         // The date has to be in the field before F5 runs the query.
         screen.enter("Fecha >=", "20/02/24");
         screen.press("F5");
     }},
    {"tmadura",
     [] {
         // The count agrees with the set, two terraces of the same plot; both must change
         // together.
         TerraceSet terraces{{1, 1, 1}, {1, 1, 2}};
         int count = 2;
         tmadura(0, terraces, count);
     },
     [](ScreenDriver& screen) {
         screen.enter("Granos pesados", "200");
         screen.enter("Peso medido", "250");
         screen.enter("Temperatura", "25");
         screen.enter("Grado Medido", "12");
         screen.enter("Acidez", "6,4");
     }},
    {"wmumxdia", wmumxdia},
    {"pcrearmaduraui", pcrearmaduraui,
     [](ScreenDriver& screen) {
         // The plot is picked before the click, since the terrace belongs to it.
         screen.press("Alt+C"); // the first plot
         screen.click("Bancal 1  TANNAT");
     }},
    {"wmadparc", [] { wmadparc(1, 1); }},
    {"rimpnmuestras",
     [] {
         rimpnmuestras({9, 8, 7, 6, 10}, "SCR");
     }},
};

} // namespace talmira
