/*
 * Builds the table of programs that menu options can name from the shell. Most entries pair a name
 * with a panel and a fixed letter, so one panel serves several menu options; the others run a
 * program directly. Building the table opens nothing: each entry holds a callable that runs when
 * the entry does.
 */
#include "admin/programs.h"
#include "fieldwork/programs.h"
#include "operations/programs.h"
#include "products/programs.h"
#include "shell/programs.h"
#include "specifications/programs.h"

namespace talmira {

namespace {

using Panel = std::function<void(QChar)>;

} // namespace

Programs shellPrograms()
{
    // Named as Panel, a std::function, so that launcher takes them and the panels passed by
    // function name through one parameter type.
    const Panel costCentres = wcentrodecoste;
    const Panel crews = wcuadrillas;
    const Panel specifications = wespecificacion;
    const Panel stages = wetapas;
    // The capture is by value because the entry outlives this call: it holds its own copy of the
    // panel and the letter, not a reference to the locals above. Running "pcuadrcampo", for
    // instance, calls wcuadrillas with 'C'.
    const auto launcher = [](const char* name, const Panel& panel, char letter) {
        return Program{name, [=] { panel(QLatin1Char(letter)); }};
    };
    // adefaults needs a lambda: its credentials are a default argument, which is lost when a
    // function is stored as a callable without parameters.
    return {
        {"pdefaults", [] { adefaults(); }},
        launcher("pcentrodebodega", costCentres, 'B'),
        launcher("pcentrodecampo", costCentres, 'C'),
        launcher("pcuadrbodega", crews, 'B'),
        launcher("pcuadrcampo", crews, 'C'),
        launcher("pproductos", wproductos, 'P'),
        launcher("ptrabproductos", wproductos, 'P'),
        launcher("pmateriasauxilia", wproductos, 'M'),
        launcher("ptrabmataux", wproductos, 'M'),
        launcher("panalisis", woperaciones, 'A'),
        launcher("pcorrecciones", woperaciones, 'C'),
        launcher("pfaenasbodega", woperaciones, 'F'),
        launcher("pfaenascampo", woperaciones, 'E'),
        launcher("pmuestrascampo", woperaciones, 'N'),
        launcher("ptratamientos", woperaciones, 'R'),
        launcher("ptrasiegos", woperaciones, 'M'),
        launcher("pespeccampo", specifications, 'C'),
        launcher("pespecmataux", specifications, 'M'),
        launcher("pespecproductos", specifications, 'P'),
        launcher("petapascampo", stages, 'C'),
        launcher("petapasmataux", stages, 'M'),
        launcher("petapasproductos", stages, 'P'),
        // The field's work parts start from their list, from which each part is made or opened.
        {"pvelbruncampo", wpartescampo},
        {"waudgral", waudgral},
        {"wsql", wsql},
        {"wbrowse",
         [] {
             QString none;
             wbrowse(none);
         }},
    };
}

} // namespace talmira
