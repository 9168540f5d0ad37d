#include "database/query.h"
#include "database/tables/orders.h"
#include "fieldwork/programs.h"
#include "gallery/gallery.h"

namespace talmira {

/// The sample's field part in a status.
static int fieldPart(int status)
{
    return from(TRABAJOS)
        .where(TRABAJOS.trabClas == "C" && TRABAJOS.trabStat == status)
        .value(TRABAJOS.trabNro);
}

static const Exhibits fieldwork{
    {"wmaquinas", wmaquinas},
    {"woperarios", woperarios},
    {"tmaquinas", [] { tmaquinas(1, Mode::Update); }},
    {"toperarios", [] { toperarios(1, Mode::Update); }},
    {"wcentrodecoste", [] { wcentrodecoste(u'C'); }},
    {"wcuadrillas", [] { wcuadrillas(u'C'); }},
    {"wpartescampo", wpartescampo,
     [](ScreenDriver& screen) {
         screen.press("Tab");
         screen.press("Tab");
     }},
    {"wverpartecampo", [] { wverpartecampo({fieldPart(2)}); }},
    {"wvelbruncampo", [] { wvelbruncampo(0, "P", 0); }},
    {"wvelbruncampo-parte", [] { wvelbruncampo(0, "P", fieldPart(-1)); }},
};

} // namespace talmira
