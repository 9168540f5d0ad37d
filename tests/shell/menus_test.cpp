/*
 * Walks the options of the seeded menus and checks that none leads nowhere. A program written as
 * "M" and a number must match a code in DAXMEN, and any other must be known to isProgram. The
 * menus of the map console are left out by their codes, which come from mapConsoleMenus.
 */
#include "database/tables/security.h"
#include "mapconsole/programs.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

#include <set>

namespace talmira {

namespace {

using SeededMenus = SeededTest;

/// An option that opens a submenu names it as "M" and its code.
std::optional<int> submenuOf(const QString& program)
{
    // Both conditions count: "M60" gives 60, while a program such as "MAPA" also starts with M but
    // leaves "APA", which is no number, and so is looked up as a program.
    bool isNumber = false;
    const int code = program.mid(1).toInt(&isNumber);
    return program.startsWith(u'M') && isNumber ? std::optional(code) : std::nullopt;
}

} // namespace

// The map console's menus name its own commands, which its tests check.
TEST_F(SeededMenus, EveryOptionOfTheMainMenusRunsAProgramOrOpensAMenuThatExists)
{
    std::set<int> mapMenus, menus;
    for (const DefaultMenu& menu : mapConsoleMenus())
        mapMenus.insert(menu.code);
    for (const Row& menu : from(DAXMEN).all())
        menus.insert(menu[DAXMEN.MenuCod]);

    int checked = 0;
    for (const Row& option : from(OPCION).orderBy({OPCION.MenuCod}).orderBy({OPCION.MenuOpt}).all()) {
        const QString program = option[OPCION.MenuOptPrg];
        if (mapMenus.contains(option[OPCION.MenuCod]) || program.isEmpty())
            continue;
        // Names the menu, option and program in a failure, since the expectations below run for
        // many rows.
        SCOPED_TRACE(QString("%1/%2 %3")
                         .arg(option[OPCION.MenuCod])
                         .arg(option[OPCION.MenuOpt])
                         .arg(program)
                         .toStdString());
        if (const auto submenu = submenuOf(program))
            EXPECT_TRUE(menus.contains(*submenu));
        else
            EXPECT_TRUE(isProgram(program));
        ++checked;
    }
    // Without this the test would pass on an empty OPCION, or if the filter above skipped every
    // row.
    EXPECT_GT(checked, 0);
}

} // namespace talmira
