// New objects on the map.

#include "companies/programs.h"
#include "mapconsole/console.h"

namespace talmira {

namespace {

using Work = std::function<void(const Call&)>;

/// Opens the editor of a new object under a parent of one of the kinds.
Command adding(QStringList onObject, const char* onMap, const char* kinds, const char* refusal, Work editor)
{
    // The names in `onObject` act on the active object and the one in `onMap` on the active map,
    // with the same rules for both. The objection keeps the pointer to `refusal` without copying
    // the text, so it has to be a literal or live as long as the command does.
    return {.onObject = std::move(onObject),
            .onMap = {onMap},
            .right = Right::Insert,
            .missing = noObjectNoted,
            .kinds = kinds,
            .wrongKind = Objection::noted(refusal),
            .run = std::move(editor),
            .renewsMaps = true};
}

// The container commands differ in their names and the type letter. The letter is fixed when the
// table is built, while the parent's code is read when the command runs.
Command addingContainer(QStringList onObject, const char* onMap, QChar type)
{
    return adding(std::move(onObject), onMap, "BU",
                  "El objeto seleccionado debe ser una bodega o una ubicación",
                  [type](const Call& c) { precipiente(0, c.code(), type); });
}

// Asks for a click on a model and does the copying in the callback. The maps are renewed here
// because `renewsMaps` goes by the end of the command's `run`, which only starts the wait; the
// commands that come through here leave it unset.
void awaitModel(MapConsole& console, MapKind kind, std::function<void(qint64 model)> copy)
{
    // Two wordings are enough while the callers ask for legs and containers only; another kind
    // would be announced as a container.
    const bool isLeg = kind == MapKind::Leg;
    console.pointer.awaitClick(isLeg ? "Seleccione una pierna modelo" : "Seleccione un Recipiente modelo",
                               [=, &console](const MapObject& model) {
                                   // Refuses a click on another kind before anything is copied, so
                                   // `copy` receives only codes of the kind awaited.
                                   refuseIf(model.kind != kind, isLeg ? "Debe seleccionar una pierna"
                                                                      : "Debe seleccionar un Recipiente");
                                   copy(model.code);
                                   console.maps.renew();
                               });
}

void copyContainers(const Call& c)
{
    // A winery has its own program, and the other kinds accepted share the second one. Both must
    // have the same signature, as the choice yields a single function pointer.
    const auto copy = c.is(MapKind::Winery) ? wcrearndepositos : wocupapierna;
    // The target's code is bound now, as the first argument, and the model's follows at the click.
    // A different object becoming active in between does not change the target.
    awaitModel(c.console, MapKind::Container, std::bind_front(copy, c.code()));
}

} // namespace

Commands addingCommands()
{
    // Shared by the commands that accept only a winery.
    const char* const notWinery = "El objeto seleccionado debe ser una bodega";
    // A map name is the short form of the object name with "_FR" added, as "ID_AGREGAR_NU" gives
    // "ID_AGREGAR_NU_FR". A change to one of them has to be made in the short names too.
    return {
        adding({"ID_AGREGAR_NUCLEO"}, "ID_AGREGAR_NU_FR", "M",
               "El objeto seleccionado debe ser Orvenda Selvar", [](const Call&) { tempresa(0); }),
        adding({"ID_AGREGAR_BODEGA"}, "ID_AGREGAR_BO_FR", "N", "El objeto seleccionado debe ser un núcleo",
               [](const Call& c) { tbodegas(0, c.code()); }),
        adding({"ID_AGREGAR_PIERNA"}, "ID_AGREGAR_PI_FR", "B", notWinery,
               [](const Call& c) { wpiernas(0, c.code()); }),
        adding({"ID_AGREGAR_PRENSA"}, "ID_AGREGAR_PR_FR", "B", notWinery,
               [](const Call& c) { wprensas(c.code()); }),
        adding({"ID_AGREGAR_GRUPO"}, "ID_AGREGAR_GR_FR", "MNB",
               "El objeto seleccionado el mapa de Orvenda o un núcleo o una bodega",
               [](const Call& c) { wgrupos(0, c.code()); }),
        addingContainer({"ID_AGREGAR_DEPOSITO"}, "ID_AGREGAR_DE_FR", u'D'),
        addingContainer({}, "ID_AGREGAR_AL_FR", u'A'),
        addingContainer({}, "ID_AGREGAR_VA_FR", u'V'),
        {.onMap = {"ID_ETIQUETA"},
         .right = Right::Insert,
         .missing = "Debe seleccionar un mapa",
         .kinds = "MNB",
         .wrongKind = "Sólo se pueden insertar etiquetas en el mapa de Orvenda, núcleos y bodegas",
         .run =
             [](const Call& c) {
                 // The letter follows the view of the map that receives the label: 'T' for the
                 // normal view and 'H' for any other.
                 wetiquetas(0, c.code(), c.object().view() == MapViews::Normal ? u'T' : u'H');
             },
         .renewsMaps = true},

        {.onObject = {"U_AND"},
         .onMap = {"U_AND_FR", "ID_AGREGAR_ND_FR"},
         .right = Right::Insert,
         .missing = noObjectNoted,
         .kinds = "BPEU",
         .wrongKind = "El objeto seleccionado debe ser una bodega, una pierna, una escala o una ubicación",
         .run = copyContainers},
        {.onSelection = {"U_ANDSEL"},
         .right = Right::Insert,
         .missing = noSelection,
         .kinds = "P",
         .wrongKind = "Esta operación solo puede aplicarse a una selección de piernas",
         .run =
             [](const Call& c) {
                 // Takes the codes of the whole selection as it is now; one click on a model then
                 // serves all these legs in a single call.
                 awaitModel(c.console, MapKind::Container, std::bind_front(wocupanpiernas, c.codes()));
             }},
        {.onObject = {"ID_AGREGAR_NPIE"},
         .onMap = {"ID_AGREGAR_NP_FR"},
         .right = Right::Insert,
         .missing = noObjectNoted,
         .kinds = "B",
         .wrongKind = notWinery,
         .run =
             [](const Call& c) {
                 // The model here is a leg, not a container, and the copies go to the winery whose
                 // code is bound now.
                 awaitModel(c.console, MapKind::Leg, std::bind_front(wcrearnpiernas, c.code()));
             }},
    };
}

} // namespace talmira
