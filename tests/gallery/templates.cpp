#include "gallery/gallery.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const Exhibits templates{
    {"wplantil", picking(wplantil)}, {"tplantilla", picking(tplantilla)},
    {"wselplan", picking(wselplan)}, {"wseletapold", picking(wseletapold)},
    {"pselobj", picking(pselobj)},   {"wselmedi", picking(wselmedi)},
};

} // namespace

} // namespace talmira
