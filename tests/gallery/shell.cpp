#include "gallery/gallery.h"
#include "runtime/errors/errors.h"
#include "shell/programs.h"

namespace talmira {

static const Exhibits shell{
    {"wloginx", picking(wloginx)},
    {"udaxx", picking(Udaxx), [](ScreenDriver& screen) { screen.keys("\tsecreto\n"); }},
    {"wpidepwd", [result = 0]() mutable { wpidepwd(1, result); }},
    {"wadministrador", askForAdministrator},
    {"werror", [] { perrorx(ErrorCode::OrderNotDraft, "PBorraOrden", "Borra una orden", "Orden 12"); }},
};

} // namespace talmira
