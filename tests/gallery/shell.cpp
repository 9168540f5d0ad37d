/*
 * Gives the gallery two lists: the screens of login, users, stations and auditing, opened by
 * direct calls, and the launchers that a menu option starts by name.
 */
#include "admin/programs.h"
#include "gallery/gallery.h"
#include "runtime/errors/errors.h"
#include "security/programs.h"
#include "shell/programs.h"

namespace talmira {

namespace {

/// What a menu option of that name opens: a panel that a launcher opens with a letter of its own.
Exhibit fromMenu(const char* program)
{
    // Capturing the bare pointer works because callers pass string literals, which last as long as
    // the program; a pointer into a temporary string would dangle by the time the exhibit opens.
    return {program, [program] { runProgram(program); }};
}

} // namespace

// Captures such as user = 1 or the station's name are the record to open, in variables that the
// program may write to.
static const Exhibits shell{
    {"wloginx", picking(wloginx)},
    {"udaxx", picking(Udaxx), [](ScreenDriver& screen) { screen.keys("\tsecreto\n"); }},
    {"wpidepwd", [result = 0]() mutable { wpidepwd(1, result); }},
    {"wadministrador", [] { askForAdministrator(); }},
    {"wusuarios", wusuarios},
    {"wnewusua", [] { wnewusua(0); }},
    {"tusuapa", [user = 1]() mutable { tusuapa(user); }},
    {"pchgpwd", [user = 1]() mutable { pchgpwd(user); }},
    {"wselusua", picking(wselusua)},
    {"wpuestos", picking(wpuestos)},
    {"tlogin", [station = QString("PORTATIL")]() mutable { tlogin(station); }},
    {"waudito", [user = 1]() mutable { waudito(user); }},
    {"waudpue", [station = QString("BODEGA1")]() mutable { waudpue(station); }},
    {"waudgral", waudgral,
     [](ScreenDriver& screen) {
         // The date is emptied first, and the three Tabs then carry the focus on from it.
         screen.enter("Fecha >=", "");
         screen.press("Tab");
         screen.press("Tab");
         screen.press("Tab");
     }},
    {"wrepaudi", wrepaudi},
    {"wbrowse", picking(wbrowse)},
    {"wsql", wsql},
    {"werror", [] { perrorx(ErrorCode::OrderNotDraft, "PBorraOrden", "Borra una orden", "Orden 12"); }},
};

// The name is both the exhibit's and what runProgram looks up at the opening, so a misspelt one
// compiles and shows up when the gallery runs.
static const Exhibits launchers{
    fromMenu("pespeccampo"),      fromMenu("petapascampo"),    fromMenu("pcuadrcampo"),
    fromMenu("pcentrodecampo"),   fromMenu("pvervaried"),      fromMenu("paltavaried"),
    fromMenu("pmodvaried"),       fromMenu("pbajavaried"),     fromMenu("pproductos"),
    fromMenu("pmateriasauxilia"), fromMenu("pespecproductos"), fromMenu("pespecmataux"),
    fromMenu("petapasproductos"), fromMenu("petapasmataux"),   fromMenu("panalisis"),
    fromMenu("pcorrecciones"),    fromMenu("ptrasiegos"),      fromMenu("ptraslados"),
    fromMenu("pfaenasbodega"),    fromMenu("pmuestrascampo"),  fromMenu("ptratamientos"),
    fromMenu("pfaenascampo"),
};

} // namespace talmira
