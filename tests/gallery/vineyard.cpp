/*
 * Gives the gallery the screens of varieties, soils, growers and plots, and the pickers for them.
 */
#include "gallery/gallery.h"
#include "vineyard/programs.h"

namespace talmira {

// Two exhibits reach their picture by a click: tcuadros-bancales brings the terraces to the front,
// and tgrpviti opens the picker wselgrpviti and presses Modificar there to get its form.
static const Exhibits vineyard{
    {"tvaried", [mode = Mode::Update]() mutable { tvaried(1, mode); }},
    {"tsuelos", tsuelos},
    {"tdepart", tdepart},
    {"tviticu", [] { tviticu(2); }},
    {"wviticu", wviticu},
    {"tcuadros", [] { tcuadros(1, 1); }},
    {"tcuadros-bancales", [] { tcuadros(1, 1); }, [](ScreenDriver& screen) { screen.click("Bancales"); }},
    {"wcuadros", [] { wcuadros(0); }},
    {"wselvari", picking(wselvari)},
    {"wselviti", picking(wselviti)},
    {"wselcuad", picking(wselcuad)},
    {"wselvipa", [plot = 0]() mutable { wselvipa(1, plot); }},
    {"wselvacu", [variety = 0]() mutable { wselvacu(1, 1, variety); }},
    {"wselgrpviti", picking(wselgrpviti)},
    {"tgrpviti", picking(wselgrpviti), [](ScreenDriver& screen) { screen.click("Modificar"); }},
    {"wseldep", picking(wseldep)},
    {"wselsuelo", picking(wselsuelo)},
    {"wselicono", picking(wselicono)},
};

} // namespace talmira
