// Samples: looking at them, scheduling analyses and entering results.

#include "mapconsole/console.h"
#include "mapconsole/container_lot.h"
#include "mapconsole/standins/not_installed.h"
#include "runtime/map_objects/map_clipboard.h"
#include "samples/programs.h"

namespace talmira {

namespace {

/// A place that is sampled, with the product of the container by which the user pointed at it.
SampleSubject subjectAt(qint64 place, const MapObject& container, int first = 0, int last = 0)
{
    return {.object = place,
            .first = first,
            .last = last,
            .product = firstLotIn(container.code).elaboration.product};
}

// A lot is described by its number alone; any other object is both the place sampled and the
// source of the product.
SampleSubject subjectOf(const MapObject& object)
{
    return object.kind == MapKind::Lot ? SampleSubject{.lot = object.code} : subjectAt(object.code, object);
}

// Sets are found by location, so the barrel's parent is looked up and not its own code. The caller
// supplies the refusal, as each command words it differently.
qint64 setOf(const MapObject& barrel, const char* refusal)
{
    qint64 set = 0;
    pgetpermanente(barrel.parent, set);
    refuseIf(set == 0, refusal);
    return set;
}

// Both conditions count: containers on another map are not in the locations of a leg, and on a leg
// other objects can be selected too.
bool isOnBarrels(const Call& c)
{
    return c.console.maps.activeIsLeg() && commonKindOf(c.objects) == "D";
}

/// The selected barrels as one range of a level, if they are one.
std::optional<SampleSubject> rangeOf(const Call& c)
{
    if (!isOnBarrels(c))
        return {};
    // A range is made of locations, so each barrel is replaced by the location it stands in.
    std::vector<qint64> locations;
    std::ranges::transform(c.objects, std::back_inserter(locations), &MapObject::parent);
    // Stays 0 when the locations do not form one range. The empty result then tells onSeveral to
    // treat the objects one by one.
    qint64 level = 0;
    int first = 0;
    int last = 0;
    c.console.setStatus("Reconociendo rango de ubicaciones...");
    preconocerango(locations, level, first, last);
    c.console.setStatus({});
    if (level == 0)
        return {};

    // The product comes from the active container, not from the first one selected. This is tested
    // only once a range is found, so separate barrels need no active one.
    const auto active = toDeposito(c.console.maps.control().getActive());
    refuseIf(!active, "Se esperaba un depósito activo para tomar producto y etapa.");
    // subjectAt reads the product from the first lot only, which could not stand for a container
    // with several.
    refuseIf(active->multiLot, "No puede seleccionar un depósito multilote para ordenar muestras.");
    return subjectAt(level, *active, first, last);
}

/// A lot is sampled in its container.
std::vector<qint64> sampledObjects(const Call& c)
{
    std::vector<qint64> codes;
    for (const MapObjectPtr& object : c.objects)
        codes.push_back(object->kind == MapKind::Lot ? object->parent : object->code);
    return codes;
}

// Pairs two programs for one command: one for a range treated as a single subject, the other for a
// list of codes.
Command onSeveral(const char* name, void (*ofRange)(const SampleSubject&),
                  void (*ofEach)(const std::vector<qint64>&))
{
    return {.onSelection = {name}, .run = [=](const Call& c) {
                // Worked out once and then reused, because recognizing the range also sets the
                // status line and may refuse the selection.
                const auto range = rangeOf(c);
                range ? ofRange(*range) : ofEach(sampledObjects(c));
            }};
}

// A group or a level is passed by its own code, while a barrel first has to be traced to its
// permanent set. The kinds are tested here because the table entry lists none.
void showSamplesOfSet(const Call& c)
{
    if (c.is(MapKind::Group) || c.is(MapKind::Level))
        return wmuesconjunto(c.code());
    refuseIf(!isOnBarrels(c), "Se esperaba una vasija, una escala o un grupo.");
    wmuesconjunto(setOf(c.object(), "La vasija indicada no pertenece a ningún conjunto permanente."));
}

// The analysis is scheduled for the whole set, but the product is that of the barrel pointed at.
void scheduleSet(const Call& c)
{
    refuseIf(!isOnBarrels(c), "El objeto indicado debe ser una bota de una pierna");
    wagenda(subjectAt(setOf(c.object(), "El Recipiente indicado no pertenece a ningún conjunto permanente"),
                      c.object()));
}

// The same barrel now stands for the whole leg, whose code is that of the active map. The test
// before it ensures that the active map is a leg.
void scheduleLeg(const Call& c)
{
    if (!isOnBarrels(c))
        Objection::noted("El Recipiente no se encuentra en una pierna").raise();
    wagenda(subjectAt(c.console.maps.active()->code, c.object()));
}

} // namespace

// The selection commands pair a range program with a list program, and both of a pair must belong
// to the same task: wagenda with wagendamultiple, pingresaranalisi with pingresaranamult.
Commands sampleCommands()
{
    return {
        {.onObject = {"I_MUE"},
         .missing = noObjectNoted,
         .kinds = "LD",
         .wrongKind = "Debe seleccionar un depósito o un lote.",
         .run = [](const Call& c) { c.is(MapKind::Lot) ? wmueslote(c.code()) : wmuesdeposito(c.code()); }},
        {.onObject = {"I_ANP"}, .missing = noObject, .run = showSamplesOfSet},
        {.onObject = {"U_AGE"},
         .onMap = {"U_AGE_FR"},
         .missing = noObjectNoted,
         .kinds = "LDB",
         .wrongKind = "Debe seleccionarse un depósito, un lote o una bodega.",
         .run =
             [](const Call& c) {
                 // A winery has a program of its own that takes just the code; lots and containers
                 // are first turned into a subject.
                 c.is(MapKind::Winery) ? wagendabodega(c.code()) : wagenda(subjectOf(c.object()));
             }},
        {.onObject = {"U_AGP"}, .missing = noObject, .run = scheduleSet},
        {.onObject = {"U_AGPI"},
         .missing = noObjectNoted,
         .kinds = "D",
         .wrongKind = Objection::noted("El objeto indicado debe ser un Recipiente"),
         .run = scheduleLeg},
        {.onObject = {"U_INGANA"},
         .missing = noObjectNoted,
         .kinds = "LD",
         .wrongKind = "Debe seleccionarse un depósito o un lote.",
         .run = [](const Call& c) { pingresaranalisi(subjectOf(c.object())); }},
        onSeveral("U_AGESEL", wagenda, wagendamultiple),
        onSeveral("U_INGSEL", pingresaranalisi, pingresaranamult),
        {.onObject = {"U_AGG"},
         .missing = noObject,
         .kinds = "G",
         .wrongKind = "El objeto seleccionado debe ser un Grupo",
         .run = [](const Call& c) { wagendagrupo(c.keys()); }},
        {.onSelection = {"U_AGGSEL"}, .run = [](const Call& c) { wagendagrupo(c.keys()); }},
    };
}

} // namespace talmira
