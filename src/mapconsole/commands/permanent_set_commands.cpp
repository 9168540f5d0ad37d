// Permanent sets: stretches of a leg's locations that are sampled together.

#include "mapconsole/console.h"

namespace talmira {

namespace {

// Accepts a location or a barrel standing in one. Location 40 and a barrel whose parent is 40 both
// give 40.
qint64 locationOf(const MapObject& object)
{
    return object.kind == MapKind::Location ? object.code : object.parent;
}

// Creates a set from two ends: the object the command was given on and the location clicked
// afterwards.
void createSet(const Call& c)
{
    // The first end is worked out now and kept by value, so the wait for the click does not depend
    // on the Call.
    const auto complete = [&console = c.console, first = locationOf(c.object())](const MapObject& last) {
        // A container counts only on the map of a leg, where its parent is the location wanted.
        // Clicking anything else but a location ends the command without a set.
        if (last.kind == MapKind::Container)
            refuseIf(!console.maps.activeIsLeg(), "Debe seleccionar una bota de una pierna");
        else if (last.kind != MapKind::Location)
            return;
        qint64 set = 0;
        pcrearpermanente(first, locationOf(last), set);
        // A set number of 0 means that nothing was created, and is passed on as the error. The
        // renewal and the message of success must follow this check.
        console.check(set == 0);
        console.maps.renew();
        xwait("Conjunto permanente creado con éxito");
    };
    c.console.pointer.awaitClick("Seleccione la ubicación final del conjunto permanente", complete);
}

// Finds the set through any of its locations and deletes the whole set, not just that location.
// Its table entry renews the maps, whereas createSet does so itself after the click.
void deleteSet(const Call& c)
{
    qint64 set = 0;
    pgetpermanente(c.code(), set);
    refuseIf(set == 0, "La ubicación no se encuentra en ningún conjunto permanente");
    int error = 0;
    pborrapermanente(set, error);
    c.console.check(error);
    xwait("Conjunto permanente eliminado con éxito");
}

} // namespace

Commands permanentSetCommands()
{
    return {
        {.onObject = {"U_CRP"},
         .right = Right::Insert,
         .missing = noObject,
         .kinds = "UD",
         .wrongKind = "Para crear un conjunto permanente se debe seleccionar una ubicación o una bota",
         .run = createSet},
        {.onObject = {"U_DEP"},
         .right = Right::Delete,
         .missing = noObject,
         .kinds = "U",
         .wrongKind = "Debe seleccionar una ubicación",
         .run = deleteSet,
         .renewsMaps = true},
    };
}

} // namespace talmira
