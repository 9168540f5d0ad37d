/*
 * Gives the gallery the screens of specifications, their stages and their analyses. The programs
 * take their keys as variables, so most lambdas declare locals, which live until the program
 * returns and start afresh at each opening.
 */
#include "database/connection.h"
#include "gallery/gallery.h"
#include "specifications/programs.h"

namespace talmira {

namespace {

const Exhibits specifications{
    {"wespecificacion", [] { wespecificacion(u'P'); }},
    {"wespecificacion-campo", [] { wespecificacion(u'C'); }},
    {"tespetap",
     [] {
         // 902 serves the cellar's exhibits throughout, with the stage ESTABIL where one is named;
         // 903 is the one shown for the field.
         int number = 902;
         tespetap(number);
     }},
    {"tespanco",
     [] {
         int number = 902;
         QString stage = "ESTABIL";
         tespanco(number, stage);
     }},
    {"tespanco-campo",
     [] {
         int number = 903;
         QString stage;
         tespanco(number, stage);
     },
     [](ScreenDriver& screen) { screen.keys("\t"); }},
    {"tespecificacion",
     [] {
         int number = 902;
         QChar type = u'P';
         tespecificacion(number, type, "UPD");
     }},
    {"wetapas", [] { wetapas(u'P'); }},
    {"tespanra",
     [] {
         // The three keys together name one analysis of one stage, the row that tespanra edits.
         int number = 902;
         QString stage = "ESTABIL";
         QString analysis = "SO2LIB";
         tespanra(number, stage, analysis);
         commit(); // as its caller does, which holds the transaction
     }},
    {"wcopiarspec",
     [] {
         int number = 902;
         QString stage = "ESTABIL";
         wcopiarspec(number, stage);
     }},
    {"wseletapa",
     [] {
         QString type = "P";
         QString stage;
         wseletapa(type, stage);
     }},
    {"wseleset",
     [] {
         int number = 902;
         QString stage;
         wseleset(number, stage);
     }},
};

} // namespace

} // namespace talmira
