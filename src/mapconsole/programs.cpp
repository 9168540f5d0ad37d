#include "mapconsole/programs.h"

#include "mapconsole/console.h"

namespace talmira {

Programs mapConsolePrograms()
{
    return {{"dare3", dare3}};
}

void dare3()
{
    Screen::modeless<MapConsole>().run();
}

} // namespace talmira
