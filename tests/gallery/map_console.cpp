/*
 * Builds the gallery's pictures of the map console and of the dialogs that it opens. Every exhibit
 * goes through inWinery, which opens dare3, sizes its window, opens the maps down to the winery
 * and then hands over to the pose, so a pose can rely on the tanks being there to click or drag.
 */
#include "gallery/gallery.h"
#include "mapconsole/programs.h"
#include "support/map_user.h"

namespace talmira {

namespace {

using Pose = std::function<void(ScreenDriver&, MapUser&)>;

/// The console with the maps down to the main winery's open, on a laptop's screen.
Exhibit inWinery(const QString& name, const Pose& pose, QSize size = {1120, 700})
{
    // Captured by value: the pose and the size are the caller's temporaries, and this lambda runs
    // after inWinery has returned.
    return {name, dare3, [=](ScreenDriver& screen) {
                // showNormal comes first, so that the size is given to a window that is neither
                // maximized nor full-screen.
                screen.run([&window = screen.window(), size] {
                    window.showNormal();
                    window.resize(size);
                });
                MapUser map(screen);
                screen.menu({"Mapa", "Abrir el núcleo actual"});
                map.open("Bodega Central");
                pose(screen, map);
            }};
}

// One order is dragged from TK01 to TK05 before the key is pressed, since the dialog pictured
// belongs to an order: F3 for waskotdat, F7 for wauxigmov.
Exhibit withOrder(const QString& name, const QString& key)
{
    return inWinery(name, [key](ScreenDriver& screen, MapUser& map) {
        map.drag("TK01", "TK05");
        screen.press(key);
    });
}

const Exhibits mapConsole{
    inWinery("dare3", [](ScreenDriver&, MapUser& map) { map.click("TK01"); }),
    inWinery("dare3-orden",
             [](ScreenDriver& screen, MapUser& map) {
                 // The keys go to what the gesture before them has opened, so each pair must stay
                 // together. The Tab after SULFIT moves on to the amount, and the last one leaves
                 // the amount.
                 map.drag("TK06", "TK10");
                 screen.keys("6000");
                 map.choose("TK03", {"Corregir..."});
                 screen.keys("SULFIT\t2,5\t");
                 map.drag("TK01", "TK05");
                 screen.keys("8000");
             },
             {1580, 700}),
    inWinery("dare3-sistema",
             [](ScreenDriver& screen, MapUser&) {
                 screen.menu({"Mapa", "Abrir el mapa general"});
             }),
    inWinery("dare3-pierna",
             [](ScreenDriver&, MapUser& map) {
                 map.open("PNA 1");
                 map.click("B104");
             }),
    inWinery("dare3-menu", [](ScreenDriver&, MapUser& map) { map.rightClick("TK01"); }),
    inWinery("dare3-teclas",
             [](ScreenDriver& screen, MapUser&) {
                 // Pressed one by one, as each key starts from where the one before it left the
                 // focus.
                 for (const char* key : {"Home", "Down", "Left", "Left", "F6", "Right", "Right", "Right"})
                     screen.press(key);
             }),
    inWinery("dare3-menu-teclas",
             [](ScreenDriver& screen, MapUser&) {
                 for (const char* key : {"Home", "Down", "Right", "Menu"})
                     screen.press(key);
             }),
    inWinery("wpropiedades", [](ScreenDriver&, MapUser& map) { map.choose("TK01", {"Propiedades"}); }),
    inWinery("pauxigcorr",
             [](ScreenDriver& screen, MapUser& map) {
                 map.choose("TK01", {"Corregir..."});
                 screen.keys("SULFIT\t2,5");
             }),
    inWinery("waskescper",
             [](ScreenDriver& screen, MapUser&) {
                 screen.menu({"Ver", "Escala", "Personalizada..."});
             }),
    withOrder("waskotdat", "F3"),
    withOrder("wauxigmov", "F7"),
};

} // namespace

} // namespace talmira
