#pragma once

#include "mapconsole/command.h"

namespace talmira {

/// Shows the menu of an object, of the active map or of a selection, and runs what the user chooses.
void showContextMenu(MapConsole& console, Target target, const MapObjectList& objects);

/// Whether an object's menu has "Abrir".
bool offersOpening(const MapObject& object);

} // namespace talmira
