// Work that begins at an origin and waits for its destination: bottling, drawing off and moves to another
// winery. And taking barrels out of legs.

#include "mapconsole/console.h"
#include "mapconsole/container_lot.h"
#include "mapconsole/standins/not_installed.h"
#include "runtime/map_objects/map_clipboard.h"

namespace talmira {

namespace {

// Bottles one lot out of a container. The lot is resolved before the user is asked for a
// destination, and the bottling itself runs in the callback once a store has been clicked.
void bottle(const Call& c)
{
    // Static, so the callback can still use the text when the click comes, without capturing it.
    static const char* const isEmpty = "El depósito indicado se encuentra vacío.";
    const bool ofLot = c.is(MapKind::Lot);
    // Resolved here for both kinds of origin, with one message for a multi-lot container and one
    // for an empty one. For a container the number only serves as this early check.
    const qint64 lot =
        soleLotOf(c.object(), "Debe seleccionar el lote dentro del depósito multilote.", isEmpty);
    // A lot's parent is the container that holds it, so the program below gets a container code in
    // either case.
    const qint64 origin = ofLot ? c.object().parent : c.code();
    c.console.pointer.awaitClick("Seleccione el almacén destino del envasado.", [=](const MapObject& store) {
        refuseIf(store.kind != MapKind::Container, "Debe seleccionar un recipiente");
        // A container is looked up again at the click, because its content may have changed during
        // the wait; a lot that was pointed at keeps its number. If container 120 held lot 7 at the
        // start and holds lot 9 at the click, lot 9 is bottled.
        const qint64 present = ofLot ? lot : firstLotIn(origin).number;
        refuseIf(present == 0, isEmpty);
        wvelbrune3(origin, store.code, present);
    });
}

void drawOff(const Call& c)
{
    // The origin codes are copied and the console is held by reference, so nothing here depends on
    // the Call still existing when the destinations are chosen.
    const auto complete = [&console = c.console, origins = c.codes()](const MapObjectList& chosen,
                                                                      Target target) {
        // Pointing at the active map ends the command with nothing done. This comes before the
        // kind test, which would otherwise judge a choice that is not used.
        if (target == Target::ActiveMap)
            return;
        refuseIf(commonKindOf(chosen) != "D", "Solo puede indicar depósitos para destinos de descube.");
        wvelbrundescube(origins, codesOf(chosen));
        // The table entries for this command do not set renewsMaps; the maps are renewed here
        // instead, after the program has run.
        console.maps.renew();
    };
    c.console.pointer.awaitDestinations("Seleccione los depósitos destino del descube.", complete);
}

using Mover = void (MoveLines::*)(const std::vector<MapKey>&, qint64);

// Asks for a winery, opens its map and waits there for the destination. The member pointer decides
// whether the move is a transfer or a racking; everything else is the same for both.
void moveToAnotherWinery(Mover move, const Call& c)
{
    // Zero stands for no winery chosen, and the command then ends before any map is opened or the
    // pointer starts waiting.
    qint64 winery = 0;
    wselbodobj(winery);
    if (winery == 0)
        return;
    // The origin keys are copied before openAfresh changes what is open, since they belong to the
    // map the command was started from.
    const auto complete = [move, &moves = c.console.moves, origins = c.keys()](const MapObjectList& chosen,
                                                                               Target) {
        // Only the first chosen object counts, so the list must not be empty. A lot stands for its
        // container: pointing at lot 45 inside container 12 moves to 12.
        const MapObject& destination = *chosen.front();
        (moves.*move)(origins, destination.kind == MapKind::Lot ? destination.parent : destination.code);
    };
    c.console.maps.openAfresh({MapKind::Winery, winery});
    c.console.pointer.awaitDestinations("Seleccione el destino del movimiento en la bodega indicada...",
                                        complete);
}

// One name gives two commands: U_MVBO acts on an object and U_MVBO_FR on the map. bind_front fixes
// the mover, which leaves a function that takes just the Call.
Command movingOne(const QString& name, Mover move)
{
    return {.onObject = {name},
            .onMap = {name + "_FR"},
            .right = Right::Orders,
            .missing = noObjectStop,
            .kinds = "DBPEU",
            .wrongKind = "Se esperaba un depósito o vasija o ubicación o escala o pierna o bodega.",
            .run = std::bind_front(moveToAnotherWinery, move)};
}

Command movingSelection(const QString& name, Mover move)
{
    return {.onSelection = {name}, .right = Right::Orders, .run = std::bind_front(moveToAnotherWinery, move)};
}

} // namespace

Commands cellarWorkCommands()
{
    // Shared by the single and the selection command, as keys() serves both. Only the single one
    // restricts the kind, to legs.
    const auto takeOut = [](const Call& c) { wsacadepiernas(c.keys()); };
    // The fields of each entry must be named in the order in which Command declares them, or the
    // initializer does not compile.
    return {
        {.onObject = {"U_ENV"},
         .missing = noObject,
         .kinds = "LD",
         .wrongKind = "Debe seleccionar un lote o un recipiente.",
         .run = bottle},
        {.onObject = {"U_DESCUBE"},
         .missing = noObjectStop,
         .kinds = "D",
         .wrongKind = "Se esperaba un depósito.",
         .run = drawOff},
        {.onSelection = {"U_DESCSEL"},
         .kinds = "D",
         .wrongKind = "Se esperaba uno o más depósitos.",
         .run = drawOff},
        {.onObject = {"U_SAC"},
         .onMap = {"U_SAC_FR"},
         .missing = noObject,
         .kinds = "P",
         .wrongKind = "Solo puede indicar una pierna.",
         .run = takeOut},
        {.onSelection = {"U_SACSEL"}, .run = takeOut},
        movingOne("U_MVBO", &MoveLines::transfer),
        movingOne("U_MPBO", &MoveLines::rack),
        movingSelection("U_MVBSEL", &MoveLines::transfer),
        movingSelection("U_MPBSEL", &MoveLines::rack),
    };
}

} // namespace talmira
