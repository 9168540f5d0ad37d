#include "gallery/gallery.h"

#include "database/tables/security.h"
#include "mapconsole/programs.h"
#include "support/screen_fixture.h"

#include <set>

namespace talmira {

std::vector<Exhibit>& exhibits()
{
    static std::vector<Exhibit> all;
    return all;
}

using Gallery = SampleWineryTest;

// GALLERY=tcuadros takes only the pictures whose name holds that text.
TEST_F(Gallery, EveryScreenOpensOnTheSampleWinery)
{
    // The screens whose own rules keep a row held while the user is in them: docs/architecture.md says why.
    const ScreenDriver::IdleWaits holdNothing({"TCuadros", "TEspEtap", "TEspAnCo", "TEspAnRa", "TPlantilla",
                                               "TMenus2", "TMenus3", "TOrden", "TFamilias"});
    int opened = 0;
    for (const Exhibit& exhibit : exhibits()) {
        if (!exhibit.name.contains(qEnvironmentVariable("GALLERY")))
            continue;
        ++opened;
        SCOPED_TRACE(exhibit.name.toStdString());
        EXPECT_NO_THROW({
            auto screen = open(exhibit.open);
            if (exhibit.pose)
                exhibit.pose(screen);
            screen.window();
            if (onSqlite())
                savePicture(screen, exhibit.name);
        });
        EXPECT_FALSE(database().hasPendingWrites());
    }
    EXPECT_GT(opened, 0) << "No screen's name holds \"" << qEnvironmentVariable("GALLERY").toStdString()
                         << '"';
}

// The map console's menus name its own commands, whose screens the map's pictures show. These procedures open
// no window of their own: they ask, work and tell, and their tests see what they say.
TEST_F(Gallery, EveryProgramOfTheMainMenusHasAPicture)
{
    std::set<QString> pictured = {"pdefaults", "pmprodobj", "pmermasautomatic"};
    for (const Exhibit& exhibit : exhibits())
        pictured.insert(exhibit.name.toLower());
    std::set<int> mapMenus;
    for (const DefaultMenu& menu : mapConsoleMenus())
        mapMenus.insert(menu.code);

    for (const Row& option : from(OPCION).all()) {
        const QString program = option[OPCION.MenuOptPrg];
        const bool opensAMenu = program.startsWith(u'M') && program.mid(1).toInt() > 0;
        if (!mapMenus.contains(option[OPCION.MenuCod]) && !program.isEmpty() && !opensAMenu) {
            EXPECT_TRUE(pictured.contains(program.toLower())) << program.toStdString();
        }
    }
}

} // namespace talmira
