/*
 * Adds the fieldwork screens and their dialogs to the gallery's shared list at program start.
 * Entries that need a field part look it up by status when they open, so no query runs during
 * static initialization.
 */
#include "database/query.h"
#include "database/tables/orders.h"
#include "fieldwork/part_dialogs.h"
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
         // Moves the focus two steps on before the picture is taken.
         screen.press("Tab");
         screen.press("Tab");
     }},
    {"wverpartecampo", [] { wverpartecampo({fieldPart(2)}); }},
    {"wvelbruncampo", [] { wvelbruncampo(0, "P", 0); }},
    {"wvelbruncampo-parte", [] { wvelbruncampo(0, "P", fieldPart(-1)); }},
    // The editor's own dialogs, and the printed part.
    {"waskcantidad-dosis",
     [answer = Quantity{6, 2}]() mutable {
         // The closure keeps the quantity, and mutable lets the dialog have it as a variable and
         // not a constant.
         waskcantidad("Indique dosis / cantidad de AZUFRADO.", AskedQuantity::Dose, answer);
     }},
    {"waskcantidad-horas",
     [answer = Quantity{}]() mutable {
         waskcantidad("Indique cantidad de horas de TRACTOR JOHN DEERE 5075E.", AskedQuantity::Hours, answer);
     }},
    {"waskpershoras",
     [] {
         // The sample must hold a part in status -1 with at least one crew: the result is read
         // untested, and at throws on an empty list.
         FieldPart part = *pcargavelbruncamp({fieldPart(-1)});
         waskpershoras(part.crews.at(0).members, part.tasks, part.hours);
     }},
    {"waskdatostrab",
     [] {
         FieldPart part = *pcargavelbruncamp({fieldPart(-1)});
         waskdatostrab(part);
     }},
    {"rimppcampo", [] { rimppcampo({fieldPart(2)}, {.output = "SCR"}); }},
};

} // namespace talmira
