#include "fieldwork/programs.h"
#include "gallery/gallery.h"

namespace talmira {

static const Exhibits fieldwork{
    {"wmaquinas", wmaquinas},
    {"woperarios", woperarios},
    {"tmaquinas", [] { tmaquinas(1, Mode::Update); }},
    {"toperarios", [] { toperarios(1, Mode::Update); }},
    {"wcentrodecoste", [] { wcentrodecoste(u'C'); }},
    {"wcuadrillas", [] { wcuadrillas(u'C'); }},
};

} // namespace talmira
