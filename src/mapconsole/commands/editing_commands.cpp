// Changing, arranging and deleting what is on the map.

#include "companies/programs.h"
#include "mapconsole/console.h"
#include "mapconsole/standins/not_installed.h"

namespace talmira {

namespace {

// The values must stand in the order of MapProperties::Index, because applyProperties reads them
// back by that index. An object without a picture is given picture number 0.
MapProperties propertiesOf(const MapObject& object)
{
    return {{object.x, object.y, object.width, object.height, object.shape,
             object.picture ? object.picture->number : 0}};
}

// Folds the objects into one set of values. It starts from the first object, so the list must not
// be empty, and keeps a value as long as the next object has the same. Widths of 40, 40 and 60 go
// 40, 40, Mixed; once Mixed, a value stays Mixed.
MapProperties commonProperties(const MapObjectList& objects)
{
    MapProperties common = propertiesOf(*objects.front());
    for (const MapObjectPtr& object : objects) {
        std::ranges::transform(common, propertiesOf(*object), common.begin(),
                               [](int so, int own) { return so == own ? so : MapProperties::Mixed; });
    }
    return common;
}

// Writes back the values from 0 up and leaves the object's own value where the property is
// negative. An x of 0 is therefore a real position, not a sign for no change.
void applyProperties(const MapProperties& properties, MapObject& object)
{
    using enum MapProperties::Index;
    // Pairs each index with the member it belongs to, so a new numeric property needs a line here
    // as well as a place in propertiesOf.
    for (const auto& [index, member] : {std::pair(X, &object.x),
                                        {Y, &object.y},
                                        {Width, &object.width},
                                        {Height, &object.height},
                                        {Shape, &object.shape}}) {
        if (properties[index] >= 0)
            *member = properties[index];
    }
    // Kept out of the loop because the object holds a picture and not its number, which has to be
    // looked up.
    if (properties[Picture] >= 0)
        object.picture = storedPicture(properties[Picture]);
}

// Edits the shared values of one or more objects in a single dialog, then applies the result to
// each of them.
void editProperties(const Call& c)
{
    MapProperties properties = commonProperties(c.objects);
    // Fills the entries before Shape, which are x, y, width and height, so on the map of a leg
    // only shape and picture stay open to change. This relies on Shape coming directly after those
    // four.
    if (c.console.maps.activeIsLeg())
        std::fill_n(properties.begin(), int(MapProperties::Shape), MapProperties::Locked);
    bool confirmed = false;
    // The dialog changes the values in place. They reach the objects only if it was confirmed, so
    // leaving it has no effect on them.
    wpropiedades(confirmed, properties);
    if (!confirmed)
        return;
    for (const MapObjectPtr& object : c.objects) {
        // Each object is changed in memory first and stored from there; the control is refreshed
        // once, after the last one.
        applyProperties(properties, *object);
        psetprop(*object);
    }
    c.console.maps.control().refresh();
}

/// Even while the automatic refresh is off.
void showNewCode(const Call& c)
{
    pgetobjalt(c.code(), c.object().tip);
    c.console.maps.control().refresh();
}

void modify(const Call& c)
{
    using enum MapKind;
    // Changing a container asks for a right of its own instead of the general one, which is why
    // the U_MOD entry names none.
    c.is(Container) ? c.console.requireContainerRight() : c.console.require(Right::Update);
    if (c.is(Container)) {
        precipiente(c.code(), 0, {});
        showNewCode(c);
    } else if (c.is(Winery)) {
        // The winery program goes by the winery's number, not by its map code, so the code is
        // translated first.
        int number = 0;
        pgetbnro(c.code(), number);
        tbodegas(number, 0);
    } else if (c.is(Company)) {
        // A company is edited by the company number that the object carries, not by its code.
        tempresa(c.object().company);
    } else if (c.is(Leg)) {
        wpiernas(c.code(), 0);
    } else if (c.is(Group)) {
        wgrupos(c.code(), 0);
    } else {
        // Takes whatever kinds are left over. A letter added to the U_MOD entry without a branch
        // of its own would end up here.
        wetiquetas(c.code(), 0, {});
    }
}

void rename(const Call& c)
{
    c.console.requireContainerRight();
    wsetcoddep(c.code());
    showNewCode(c);
}

// Deletes a group or a label. The map object goes last, after the result has been checked and the
// user told.
void erase(const Call& c)
{
    // Only deleting a group reports an error; for a label this stays 0.
    int error = 0;
    c.is(MapKind::Group) ? pborragrupo(c.code(), error) : pborraetiqueta(c.code());
    c.console.check(error);
    xwait(c.is(MapKind::Group) ? "El grupo ha sido eliminado" : "La etiqueta ha sido eliminada");
    c.console.maps.control().removeObject(c.object().key());
}

/// The control reports each object that it moves, which is then stored like a dragged one.
Command arranging(const char* name, void (MapControl::*arrange)())
{
    // The member pointer names the arrangement and is applied to the control as it is when the
    // command runs, not when the table is built.
    return {.onMap = {name},
            .right = Right::Update,
            .missing = "Debe seleccionar un mapa",
            .run = [arrange](const Call& c) { (c.console.maps.control().*arrange)(); }};
}

} // namespace

// U_MOD asks for the maps to be renewed, while properties, renaming and deleting bring the control
// up to date themselves. U_MOD and RENOMBRAR show no right because their functions ask for it.
Commands editingCommands()
{
    // The x and y of a level or a location are its place in the leg.
    const char* const drawnFreely = "NBPDRGTH";
    return {
        {.onObject = {"ID_PROPIEDADES"},
         .right = Right::Update,
         .missing = Objection::noted(noSelection.text),
         .kinds = drawnFreely,
         .run = editProperties},
        {.onSelection = {"ID_PROPMULT"}, .right = Right::Update, .kinds = drawnFreely, .run = editProperties},
        {.onObject = {"U_MOD"},
         .onMap = {"U_MOD_FR"},
         .missing = noObjectNoted,
         .kinds = "DBNPGTH",
         .run = modify,
         .renewsMaps = true},
        {.onObject = {"RENOMBRAR"},
         .missing = noObject,
         .kinds = "D",
         .wrongKind = "No puede renombrarse este tipo de objeto",
         .run = rename},
        {.onObject = {"U_POS"},
         .right = Right::Update,
         .missing = noObjectNoted,
         .kinds = "U",
         .wrongKind = Objection::noted("El objeto indicado debe ser una ubicación"),
         .run = [](const Call& c) { wsetposicion(c.code()); }},
        arranging("ID_ALINEAR_SUP", &MapControl::alinearHorizontal),
        arranging("ID_ALINEAR_IZQ", &MapControl::alinearVertical),
        arranging("ID_IGUALAR", &MapControl::igualarDimension),
        arranging("ID_DIST_HORIZ", &MapControl::distribuirHorizontal),
        arranging("ID_DIST_VERT", &MapControl::distribuirVertical),
        {.onObject = {"U_DEL"},
         .right = Right::Delete,
         .missing = "Debe seleccionar un objeto",
         .kinds = "THG",
         .run = erase},
    };
}

} // namespace talmira
