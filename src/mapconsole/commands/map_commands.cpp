// Opening, closing and viewing maps.

#include "companies/programs.h"
#include "mapconsole/console.h"
#include "mapconsole/standins/not_installed.h"
#include "runtime/session/session.h"

namespace talmira {

namespace {

// Its text is also used for the noted form of the same objection in the refresh command, which
// keeps the wording in one place.
const Objection noMap = "No hay ningún mapa activo";

void openChosenCompany(const Call& c)
{
    int company = 0;
    wselempresa(company);
    // A company number is not a map code and must be converted first; the winery below is opened
    // by the code it was chosen with.
    c.console.maps.open(mapcode::ofCompany(company));
}

void openChosenWinery(const Call& c)
{
    qint64 winery = 0;
    wselbodobj(winery);
    c.console.maps.open(winery);
}

// Makes the two opening commands, which differ only in the window that the map goes to.
Command opening(const char* name, OpenMaps::Window window)
{
    return {.onObject = {name}, .missing = noObjectNoted, .run = [window](const Call& c) {
                // Whether the object is a map is looked up when the command runs, instead of being
                // listed as kinds. It starts as false, so an object that is not confirmed as a map
                // is refused before anything opens.
                bool isMap = false;
                pesmapa(c.object().kind, isMap);
                if (!isMap)
                    Objection::noted("El objeto seleccionado no es un mapa").raise();
                c.console.maps.open(c.code(), window);
            }};
}

// Kinds and refusal can be left out, as for the normal view. The others name the maps they apply
// to: groups exclude legs, while locations and permanent sets require one.
Command view(const char* name, int number, const char* kinds = "", const char* refusal = "")
{
    return {.onMap = {name}, .kinds = kinds, .wrongKind = refusal, .run = [number](const Call& c) {
                c.console.maps.showView(number);
            }};
}

Command zoom(int percent)
{
    return {.onMap = {QString("ID_%1").arg(percent)}, .missing = noMap, .run = [percent](const Call& c) {
                c.console.maps.control().setEscala(c.object().key(), percent / 100.0);
            }};
}

// Lets the user describe containers by a filter and selects those on the map.
void selectByFilter(const Call& c)
{
    std::vector<qint64> containers;
    bool adds = false;
    int error = 0;
    pfiltraobjetoui(c.code(), containers, adds, error);
    // Leaves before the selection is touched, so after an error the old one still stands.
    if (error)
        return;
    MapControl& control = c.console.maps.control();
    // Decides between replacing and extending, and must come before the new ones are selected.
    // With 5 selected and 8 and 9 found, adding gives 5, 8 and 9; otherwise only 8 and 9 remain.
    if (!adds)
        control.deseleccionarTodos();
    for (const qint64 code : containers)
        control.seleccionar({MapKind::Container, code});
}

// Reads the present state from the control and inverts it, so no second flag has to be kept in
// step.
void toggleLegend(const Call& c)
{
    MapControl& control = c.console.maps.control();
    control.showReferences(!control.referencesShown());
}

} // namespace

// Two refreshes differ here: RENOVAR and ID_ACTUALIZAR refresh the control, while REFRESHF5 and
// ID_RENOVAR show the map's current view again through showView.
Commands mapCommands()
{
    // Shared by the two views that exist only for legs.
    const char* const notLeg = "El mapa seleccionado debe ser una pierna";
    return {
        {.names = {"ID_ABRIR_SISTEMA"}, .run = [](const Call& c) { c.console.maps.open(mapcode::root); }},
        {.names = {"ID_ABRIR_ACTUAL"},
         .run = [](const Call& c) { c.console.maps.open(mapcode::ofCompany(currentCompany())); }},
        {.names = {"ID_ABRIR_NUCLEO"}, .run = openChosenCompany},
        {.names = {"ID_ABRIR_BODEGA"}, .run = openChosenWinery},
        opening("ID_ABRIR", OpenMaps::Window::Active),
        opening("ID_ABRIR_NUEVA", OpenMaps::Window::New),
        {.onMap = {"ID_CERRAR_MAPA"},
         .missing = Objection::noted("No hay ningún mapa seleccionado"),
         .run = [](const Call& c) { c.console.maps.control().remove(c.object().key()); }},

        {.onMap = {"RENOVAR", "ID_ACTUALIZAR"},
         .missing = Objection::noted(noMap.text),
         .run = [](const Call& c) { c.console.maps.control().refresh(); }},
        {.onMap = {"REFRESHF5", "ID_RENOVAR"},
         .missing = noMap,
         .run = [](const Call& c) { c.console.maps.showView(c.object().view()); }},
        {.names = {"ID_AUTO_REFRESH"}, .run = [](const Call& c) { c.console.maps.refreshesItself ^= true; }},

        view("ID_VER_NORMAL", MapViews::Normal),
        view("ID_VER_GRUPOS", MapViews::Groups, "MNBD", "El mapa seleccionado NO puede ser una pierna"),
        view("ID_VER_UB", MapViews::Locations, "P", notLeg),
        view("ID_VER_PER", MapViews::PermanentSets, "P", notLeg),
        zoom(25),
        zoom(50),
        zoom(75),
        zoom(100),
        zoom(200),
        zoom(400),
        {.onMap = {"ID_ESCALA"},
         .missing = noMap,
         .run = [](const Call& c) { c.console.maps.askForScale(); }},
        {.names = {"ID_REF"}, .run = toggleLegend},
        {.names = {"ID_ORGANIZAR"}, .run = [](const Call& c) { c.console.maps.control().cascade(); }},
        {.onMap = {"ID_SELECCIONAR"},
         .kinds = "PB",
         .wrongKind = "La selección de depósitos/vasijas sólo se aplica a piernas o bodegas.",
         .run = selectByFilter},
    };
}

} // namespace talmira
