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
    {"rimpnmuestras",
     [] {
         rimpnmuestras({9, 8, 7, 6, 10}, "SCR");
     }},
};

} // namespace talmira
