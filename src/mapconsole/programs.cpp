/*
 * Opens the console modeless and holds the one set of links that its callers share.
 */
#include "mapconsole/programs.h"

#include "mapconsole/console.h"

namespace talmira {

MapConsoleLinks& mapConsoleLinks()
{
    static MapConsoleLinks links;
    return links;
}

Programs mapConsolePrograms()
{
    return {{"dare3", dare3}};
}

void dare3()
{
    Screen::modeless<MapConsole>().run();
}

} // namespace talmira
