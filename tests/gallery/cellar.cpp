/*
 * Adds this area's screens to the gallery's shared list while the program starts, through the
 * constructor of a static object. The sample's containers and lots are looked up inside the
 * lambdas, so only when a screen opens.
 */
#include "gallery/gallery.h"
#include "support/sample_places.h"

namespace talmira {

static const Exhibits cellar{
    {"tbodegas", [] { tbodegas(1, sample::company); }},
    {"wselbodobj", picking(wselbodobj)},
    {"precipiente", [] { precipiente(sample::container("TK01"), 0, u'D'); }},
    {"wsetcoddep", [] { wsetcoddep(sample::container("TK01")); }},
    {"wpiernas", [] { wpiernas(0, sample::winery); }},
    {"wgrupos", [] { wgrupos(0, sample::winery); }},
    {"wcrearndepositos", [] { wcrearndepositos(sample::winery, sample::container("TK01")); }},
    {"wentrar", [] { wentrar(sample::container("TK02")); }},
    {"wdarsalida", [] { wdarsalida(sample::lotIn("TK02")); }},
    {"wajustemultiple", [] { wajustemultiple({sample::leg(2)}, u'O'); }},
    {"wselcaus", picking(wselcaus)},
    {"wseldepo",
     [] {
         // Called by hand because picking starts every argument empty, and this picker needs its
         // first one given.
         qint64 container = 0;
         wseldepo("S", container);
     }},
    {"wverlote",
     [] {
         qint64 lot = sample::lotIn("TK02");
         wverlote(lot);
     }},
    {"wlotedep", [] { wlotedep(sample::container("ALM1")); }},
    {"wstockp", [] { wstockp(sample::winery); }},
    {"wstockv", [] { wstockv(sample::winery); }},
};

} // namespace talmira
