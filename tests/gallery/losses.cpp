#include "cellar/programs.h"
#include "gallery/gallery.h"
#include "losses/programs.h"

namespace talmira {

static const Exhibits losses{
    {"wselgrupo", [group = qint64(0), code = QString()]() mutable { wselgrupo(group, code); }},
    {"wcoanpe", wcoanpe},
    {"wcoansu", wcoansu},
    {"wcomode", wcomode},
    {"wcomopr", wcomopr},
    {"wcomoev", wcomoev},
};

} // namespace talmira
