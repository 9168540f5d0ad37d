/*
 * Gives the gallery the product, operation and output screens in three lists. A program without
 * arguments stands as it is, one with fixed arguments is wrapped in a lambda, and one that writes
 * to its arguments gets captured variables or goes through picking.
 */
#include "admin/programs.h"
#include "cellar/programs.h"
#include "gallery/gallery.h"
#include "operations/programs.h"
#include "products/programs.h"
#include "runtime/system/prompts.h"

namespace talmira {

// picking takes the bare program; a picker that needs a value to start from, such as wselsubt with
// type VI, has a lambda of its own, mutable so that the program can write to the captures.
static const Exhibits products{
    {"wproductos", [] { wproductos(u'P'); }},
    {"tproductos", [] { tproductos("TANNAT"); }},
    {"tmataux", [] { tmataux({}); }},
    {"wverproducto", [] { wverproducto("MERLOT"); }},
    {"wvermataux", [] { wvermataux("BENTONITA"); }},
    {"tfamilias", [type = QString("VI")]() mutable { tfamilias(type); }},
    {"tmedidas", tmedidas},
    {"wpllapresent", wpllapresent},
    {"tpllapresent", [] { tpllapresent(901); }},
    {"wloteprod", [] { wloteprod("TANNAT"); }},
    {"wexplorar", [] { wexplorar("TANNAT", 2023); }},
    {"wselprod", picking(wselprod)},
    {"wselprodxtipo", [code = QString()]() mutable { wselprodxtipo(u'M', code); }},
    {"wseltipo", picking(wseltipo)},
    {"wselsubt", [type = QString("VI"), subtype = QString()]() mutable { wselsubt(type, subtype); }},
    {"wselsupertipo", picking(wselsupertipo)},
    {"wselespec", picking(wselespec)},
};

// The four forms share poperacion, and the letter in its second argument goes with the kind of
// operation: A, C, M and F. The last is opened for display, the others for update.
static const Exhibits operations{
    {"woperaciones", [] { woperaciones(u'A'); }},
    {"tanalisis", [] { poperacion("PH", u'A', Mode::Update); }},
    {"tcorrecciones", [] { poperacion("SULFIT", u'C', Mode::Update); }},
    {"tmovimientos", [] { poperacion("DESBOR", u'M', Mode::Update); }},
    {"tfaenas", [] { poperacion("LAVADO", u'F', Mode::Display); }},
    {"topvdet", [] { topvdet("PH"); }},
    {"wseloperxtipo", [code = QString()]() mutable { wseloperxtipo(u'A', code); }},
    {"wseloper", [code = QString()]() mutable { wseloper("CMT", code); }},
};

static const Exhibits outputs{
    {"waskanio", [year = 0]() mutable { waskanio("Indique añada a explorar", year); }},
    // A question of three lines, which moves the vintage down a line's height for each line after the first.
    {"waskanio-largo",
     [year = 0]() mutable {
         // The two literals join into one string without a line break, so its three lines come
         // from wrapping.
         waskanio("Indique la añada de las muestras de uva que quiere explorar en el informe de maduración, "
                  "que se abrirá en pantalla con cada parcela",
                  year);
     }},
    {"wexporta", picking(wexporta)},
    {"wexpxls", picking(wexpxls)},
    {"wsalidareporte", [to = Destination()]() mutable { wsalidareporte("Costos de Producto", to); }},
};

} // namespace talmira
